#include "home/NUV_HomeShortMenuManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "startup/settings/NUV_ConfigManager.h"

namespace {

// A panel that is missing gives an empty list. A write that fails (a value a property list cannot hold) keeps
// the file as it was.
void resetFromPanel(const char* panel, const char* fileName) {
    auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID(panel, NUV_ConfigManager::kOnlineType);
    auto xml = platform::plist::writeXML(entries ? *entries : platform::Value::array());
    if (!xml) return;
    (void)platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName(fileName), *xml);
}

} // namespace

void NUV_HomeShortMenuManager::setDefaultConfigData() {
    resetFromPanel("NUV_HomePage_ShortcutMenu", kAddFileName);
    resetFromPanel("NUV_HomePage_NoAddShortcutMenu", kNoAddFileName);
}

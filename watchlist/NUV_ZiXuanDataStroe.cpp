#include "watchlist/NUV_ZiXuanDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

namespace {

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(NUV_ZiXuanDataStroe::kFileName); }

} // namespace

std::shared_ptr<NUV_ZiXuanDataStroe> NUV_ZiXuanDataStroe::store() {
    return platform::LaunchScope::shared<NUV_ZiXuanDataStroe>();
}

void NUV_ZiXuanDataStroe::init() {
    // A missing file, or one that is not a list, starts an empty list; the file stays until the next change.
    auto stored = platform::plist::readFile(filePath());
    if (stored && stored->isArray()) entries_ = *stored->arrayPtr();
}

std::string NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(bool) { return ""; }

int64_t NUV_ZiXuanDataStroe::getZiXuanCount() {
    APP_ASSERT_MAIN_THREAD();
    return int64_t(store()->entries_.size());
}

void NUV_ZiXuanDataStroe::reSetZiXuan(const platform::ValueArray& entries) {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    self->entries_ = entries;
    if (auto xml = platform::plist::writeXML(platform::Value(self->entries_)))
        (void)platform::files::writeAtomically(filePath(), *xml);
}

#include "startup/AppAssembly.h"

#include "platform/core/AppHome.h"
#include "platform/core/LaunchScope.h"
#include "skin/NUV_Skin.h"
#include "startup/NUV_SettingManager.h"
#include "startup/SettingSeams.h"

#include <memory>

namespace {

// The settings store's numbered skin type is the skin engine's own: the store loads "SKin" into it and
// writes "SKin" from it.
class SkinEngineSkinType : public SkinTypeSeam {
public:
    void setSkinType(int64_t type) override { NUV_Skin::setSkinType(type); }
    int64_t skinType() const override { return NUV_Skin::skinType(); }
};

} // namespace

// The other seams keep their defaults until their owners are part of the app: the settings store's trade data and
// keychain dictionary (the trade subsystem) and the connection manager's push envelope reader (the push service).
void assembleApp() {
    SettingSeams::installSkinType(std::make_shared<SkinEngineSkinType>());
    // The store's first open clears every stored key an older version may have left, so it opens before anything
    // can write a setting (the language manager stores "userLanguage" at the first text lookup). A launch without a
    // chosen home only ends the previous one: it has no settings to open.
    if (!platform::AppHome::chosenRoot().empty()) NUV_SettingManager::shareInstance();
}

void installAppAssembly() { platform::LaunchScope::setAssembly(&assembleApp); }

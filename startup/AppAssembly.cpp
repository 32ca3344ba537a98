#include "startup/AppAssembly.h"

#include "platform/core/LaunchScope.h"
#include "skin/NUV_Skin.h"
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
void assembleApp() { SettingSeams::installSkinType(std::make_shared<SkinEngineSkinType>()); }

void installAppAssembly() { platform::LaunchScope::setAssembly(&assembleApp); }

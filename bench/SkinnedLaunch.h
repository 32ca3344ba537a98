#pragma once

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "skin/UQ_SkinSupport.h"

#include <cstdlib>
#include <string>

// A launch of a drawing benchmark's own: a temporary home (settings live in the user defaults), the app's
// resources and the day skin. The folder name's prefix says which benchmark made it.
class SkinnedLaunch {
public:
    explicit SkinnedLaunch(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + ".XXXXXX";
        if (const char* folder = ::mkdtemp(pattern.data())) home_ = folder;
        if (home_.empty() || !platform::AppHome::setRoot(home_)) return;
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        ok_ = true;
    }
    ~SkinnedLaunch() {
        platform::AppHome::setRoot("");
        if (!home_.empty()) platform::files::removeItem(home_);
    }
    SkinnedLaunch(const SkinnedLaunch&) = delete;
    SkinnedLaunch& operator=(const SkinnedLaunch&) = delete;
    bool ok() const { return ok_; }

private:
    std::string home_;
    bool ok_ = false;
};

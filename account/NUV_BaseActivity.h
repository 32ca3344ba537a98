#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Activity.h"

#include <cstdint>
#include <memory>
#include <string>

class NUV_BaseActivity;

// Told when the share-sheet entry is chosen; only a delegate that answers it hears.
class NUV_BaseActivityDelegate {
public:
    virtual ~NUV_BaseActivityDelegate() = default;
    virtual bool respondsToNUV_BaseActivity() const { return false; }
    virtual void NUV_BaseActivity(::NUV_BaseActivity& /*activity*/) {}
};

// A share-sheet entry with its own title and icon that hands its choice to its delegate. No screen makes one.
class NUV_BaseActivity : public platform::ui::Activity {
    APP_OBJECT(NUV_BaseActivity, platform::ui::Activity)

public:
    std::string buttonName;
    platform::Data buttonImageData;
    // Kept for the caller; nothing reads it.
    int64_t tag = 0;
    std::weak_ptr<NUV_BaseActivityDelegate> delegate;

    static std::shared_ptr<NUV_BaseActivity> FactorybuttonName(const std::string& buttonName,
                                                               const platform::Data& buttonImageData);
    static int64_t activityCategory() { return CategoryShare; }

    // The object's description.
    std::optional<std::string> activityType() const override;
    std::optional<std::string> activityTitle() const override { return buttonName; }
    // Decoded from buttonImageData.
    std::shared_ptr<platform::Image> activityImage() const override;
    bool canPerformWithActivityItems(const platform::ValueArray&) const override { return true; }
    void prepareWithActivityItems(const platform::ValueArray&) override {}
    std::shared_ptr<platform::ui::ViewController> activityViewController() const override { return nullptr; }
    // Hands the activity to the delegate when it answers.
    void performActivity() override;
    void activityDidFinish(bool) override {}

protected:
    NUV_BaseActivity() = default;
};

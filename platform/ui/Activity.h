#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

namespace platform::ui {

class ViewController;

// An entry of the system share sheet, for apps that add their own. No share sheet exists here, so nothing
// presents one; the answers are what a sheet would ask.
class Activity : public Object {
    APP_OBJECT(Activity, Object, "UIActivity")

public:
    enum Category : int64_t { CategoryAction = 0, CategoryShare = 1 };

    static int64_t activityCategory() { return CategoryAction; }
    virtual std::optional<std::string> activityType() const { return std::nullopt; }
    virtual std::optional<std::string> activityTitle() const { return std::nullopt; }
    virtual std::shared_ptr<Image> activityImage() const { return nullptr; }
    virtual bool canPerformWithActivityItems(const ValueArray& /*items*/) const { return false; }
    virtual void prepareWithActivityItems(const ValueArray& /*items*/) {}
    virtual std::shared_ptr<ViewController> activityViewController() const { return nullptr; }
    virtual void performActivity() { activityDidFinish(false); }
    // Tells the sheet the activity ended.
    virtual void activityDidFinish(bool /*completed*/) {}

protected:
    Activity() = default;
};

} // namespace platform::ui

#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A button of the home page's bottom card: an icon, a title and a one-line description stacked and centred. The
// icon comes from the app's resources first and is replaced by the station's picture of the same path when that
// arrives. The layout follows the width at creation. Main thread only.
class TavBottomImageButton : public platform::ui::Button {
    APP_OBJECT(TavBottomImageButton, platform::ui::Button)

public:
    static constexpr double kIconSide = 30;
    static constexpr double kIconTop = 15;
    static constexpr double kTitleTop = 53;
    static constexpr double kTitleHeight = 23;
    static constexpr double kDescriptionTop = 79;
    static constexpr double kDescriptionHeight = 17;

    // Made on first use and kept.
    const std::shared_ptr<platform::ui::ImageView>& iconImageView();
    const std::shared_ptr<platform::ui::Label>& titleLabel1();
    const std::shared_ptr<platform::ui::Label>& titleLabel2();

    // "imageUrl" (a resource name and the picture's path on the station), "functionCode" (the fallback resource),
    // "title" and "description". Nothing changes for an empty dictionary.
    void setBottomButtonInfo(const platform::Value& info);

    // The station's address of the picture of the path, or none while no station is known.
    static std::optional<std::string> iconURL(const std::string& imageUrl);

protected:
    TavBottomImageButton() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void layoutForWidth(double width);

    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel1_;
    std::shared_ptr<platform::ui::Label> titleLabel2_;
    // Only the newest fill's download may set the icon.
    uint64_t fillGeneration_ = 0;
};

#include "home/TavShortcutMenuCell.h"

#include "home/TavShortcutMenuCellModel.h"
#include "home/TavShortcutMenuView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_imgLabelButton.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <limits>

namespace ui = platform::ui;

namespace {
// Two degrees either way.
constexpr double kShakeAngle = 0.03490658503988659;
constexpr double kShakeDuration = 0.2;

std::shared_ptr<ui::Button> badge(const char* image) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, TavShortcutMenuCell::kBadgeSide, TavShortcutMenuCell::kBadgeSide));
    button->setImage(platform::Image::named(image), ui::ControlStateNormal);
    button->setHidden(true);
    return button;
}
} // namespace

double TavShortcutMenuCell::iconSide() {
    const auto m = TavShortcutMenuView::metrics();
    const double width = design_scale::screenWidth();
    return std::trunc((width - 3 * m.columnGap - 2 * m.sideMargin) / 4 + 1);
}

void TavShortcutMenuCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    closeButton = badge(kCloseImage);
    addButton = badge(kAddImage);
    contentView()->addSubview(closeButton);
    contentView()->addSubview(addButton);
}

void TavShortcutMenuCell::setModel(const std::shared_ptr<TavShortcutMenuCellModel>& model) {
    model_ = model;
    if (imageMenuButton) imageMenuButton->removeFromSuperview();
    const double w = iconSide();
    imageMenuButton = NUV_imgLabelButton::create(platform::Rect(0, 0, w, w + 21));
    TavShortcutMenuView::fillButtonWithEntry(*imageMenuButton, model->infoDic);
    imageMenuButton->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7")));
    imageMenuButton->setColor(NUV_Skin::color("Gen_Label_Text_level2"));
    imageMenuButton->setBClip(false);
    imageMenuButton->setUserInteractionEnabled(false);
    const platform::Size content = contentView()->bounds().size;
    imageMenuButton->setCenter(platform::Point(content.width / 2, content.height / 2));
    contentView()->addSubview(imageMenuButton);
    contentView()->sendSubviewToBack(imageMenuButton.get());

    closeButton->setHidden(!model->selected);
    setShaking(model->selected);
    addButton->setHidden(!model->showAdd);
    const platform::Point origin = imageMenuButton->frame().origin;
    const platform::Point centre(origin.x + 0.05 * w + 6, origin.y + 0.05 * w + 8);
    closeButton->setCenter(centre);
    addButton->setCenter(centre);
}

void TavShortcutMenuCell::setShaking(bool shaking) {
    shaking_ = shaking;
    if (!shaking) {
        layer()->removeAllAnimations();
        return;
    }
    auto shake = ui::KeyframeAnimation::animationWithKeyPath("transform.rotation");
    shake->values = {-kShakeAngle, kShakeAngle, -kShakeAngle};
    shake->duration = kShakeDuration;
    shake->repeatCount = std::numeric_limits<float>::max();
    shake->removedOnCompletion = false;
    shake->fillMode = ui::FillMode::Forwards;
    layer()->addAnimation(shake, kShakeKey);
}

void TavShortcutMenuCell::setIsMoving(bool moving) {
    isMoving_ = moving;
    setHidden(moving);
}

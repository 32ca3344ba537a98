#include "account/NUV_ShareBox.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr double kSideInset = 20;
constexpr double kItemSpacing = 10;
constexpr double kIconSide = 40;
constexpr double kTitleGap = 5;
constexpr double kTextSize = 13;
// Six em dashes either side.
constexpr const char* kHeaderText = "—————— 分享至 ——————";
constexpr const char* kCancelText = "取消分享";

} // namespace

std::shared_ptr<NUV_ShareBox> NUV_ShareBox::shareBox() { return create(ui::Screen::main().bounds()); }

int64_t NUV_ShareBox::switchShareBoxTypeToShareSDKType(int64_t type) {
    switch (type) {
    case kTypeQQFriend:
    case kTypeOther: return 3;
    case kTypeWeChatFriend: return kShareWeChatSession;
    case kTypeWeChatMoments: return kShareWeChatTimeline;
    default: return 0;
    }
}

int64_t NUV_ShareBox::panelTypeOfTitle(const std::string& title) {
    if (title == "微信好友") return kTypeWeChatFriend;
    if (title == "微信朋友圈") return kTypeWeChatMoments;
    if (title == "新浪微博") return kTypeWeibo;
    if (title == "QQ好友") return kTypeQQFriend;
    return kTypeOther;
}

void NUV_ShareBox::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    shareTypeArray_ = {{"微信好友", "share_weChat"}, {"微信朋友圈", "shre_weChat_moment"}};
    const double width = frame.size.width;
    const double sheetHeight = frame.size.height * kSheetHeightRatio;

    masView_ = ui::Control::create(Rect{0, 0, width, frame.size.height - sheetHeight});
    masView_->setBackgroundColor(platform::Color::blackColor());
    masView_->setAlpha(0.6);
    masView_->addTarget(sharedAs<NUV_ShareBox>(), &NUV_ShareBox::dismiss, ui::ControlEventTouchUpInside);
    addSubview(masView_);

    sheetView_ = ui::View::create(Rect{0, frame.size.height - sheetHeight, width, sheetHeight});
    sheetView_->setClipsToBounds(true);
    UQ_Skin::setUq_backgroundColorCollector(*sheetView_,
                                            UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
    addSubview(sheetView_);

    auto header = ui::Label::create(Rect{0, 0, width, kHeaderHeight});
    header->setText(kHeaderText);
    header->setTextAlignment(platform::TextAlignment::Center);
    header->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("939393"));
    header->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", kTextSize));
    sheetView_->addSubview(header);

    const double side = width / 4;
    for (size_t i = 0; i < shareTypeArray_.size(); ++i) itemViews_.push_back(makeItem(shareTypeArray_[i], i, side));

    // The cancel button closes the sheet at its bottom edge.
    auto cancel = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cancel->setFrame(Rect{0, sheetHeight - kFooterHeight, width, kFooterHeight});
    cancel->setTitle(std::string(kCancelText), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*cancel, UQ_SkinCollector::colorCollector("FSKLine_ZhiBiaoColor_Nor"),
                                       ui::ControlStateNormal);
    cancel->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", kTextSize));
    cancel->addTarget(sharedAs<NUV_ShareBox>(), &NUV_ShareBox::cancelAction, ui::ControlEventTouchUpInside);
    sheetView_->addSubview(cancel);
    cancelButton_ = cancel;
}

std::shared_ptr<ui::Control> NUV_ShareBox::makeItem(const NUV_ShareItem& item, size_t index, double side) {
    auto cell =
        ui::Control::create(Rect{kSideInset + double(index) * (side + kItemSpacing), kHeaderHeight, side, side});
    cell->setTag(int64_t(index));
    auto icon = ui::ImageView::create(Rect{(side - kIconSide) / 2, 0, kIconSide, kIconSide});
    icon->setImage(platform::Image::named(item.imageName));
    icon->setUserInteractionEnabled(false);
    cell->addSubview(icon);
    auto title = ui::Label::create(Rect{0, kIconSide + kTitleGap, side, 0});
    title->setText(item.title);
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setNumberOfLines(0);
    title->setFont(platform::Font::systemFont(kTextSize));
    UQ_Skin::setUq_textColorCollector(*title, UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_RMHYName"));
    title->sizeToFit();
    title->setFrame(Rect{0, kIconSide + kTitleGap, side, title->frame().size.height});
    title->setUserInteractionEnabled(false);
    cell->addSubview(title);
    cell->addTarget(sharedAs<NUV_ShareBox>(), &NUV_ShareBox::itemAction, ui::ControlEventTouchUpInside);
    sheetView_->addSubview(cell);
    return cell;
}

void NUV_ShareBox::showWithShareBlock(std::function<void(int64_t type)> block) {
    APP_ASSERT_MAIN_THREAD();
    shareBlock_ = std::move(block);
    auto app = ui::Application::shared();
    auto window = app->keyWindow();
    if (!window) {
        auto windows = app->windows();
        if (!windows.empty()) window = windows.front();
    }
    if (!window) return;
    window->addSubview(sharedAs<NUV_ShareBox>());
    setAlpha(0);
    auto self = sharedAs<NUV_ShareBox>();
    View::animateWithDuration(kFadeDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState,
                              [self] { self->setAlpha(1); });
}

void NUV_ShareBox::dismiss() {
    APP_ASSERT_MAIN_THREAD();
    auto self = sharedAs<NUV_ShareBox>();
    View::animateWithDuration(
        kFadeDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState, [self] { self->setAlpha(0); },
        [self](bool) { self->removeFromSuperview(); });
}

void NUV_ShareBox::cancelAction() { dismiss(); }

void NUV_ShareBox::itemAction(ui::Control& sender) {
    const auto index = size_t(sender.tag());
    if (index >= shareTypeArray_.size() || !shareBlock_) return;
    auto keep = sharedAs<NUV_ShareBox>();
    shareBlock_(panelTypeOfTitle(shareTypeArray_[index].title));
    dismiss();
}

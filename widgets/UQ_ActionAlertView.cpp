/*
 * Builds, lays out and closes a pop-up over a dimmed backdrop in one of two forms, picked by the
 * init overload. Each init sets up the backdrop, fills the labels or the picture button through
 * accessors that create them on first use, adds them and forces a layout. The layout then tells
 * the form from displayView_, which only setSubviewsLayout() makes, and from where the picture
 * button sits. Taps on the buttons come to one handler, which goes by the button's tag; the way
 * out leads through close(), which also clears the shared isShowingActionView flag.
 */
#include "widgets/UQ_ActionAlertView.h"

#include "foundation/NSString+UQ_HtmlHandle.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"

#include <algorithm>

using design_scale::scaled;
using platform::Rect;
namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }
std::shared_ptr<UQ_SkinCollector> imageKey(const std::string& key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage);
}

// The fonts of this view come by name straight from the platform; an unknown name leaves the label's own font.
void setNamedFont(ui::Label& label, double size) {
    if (auto font = platform::Font::named("PingFangSC-Regular", size)) label.setFont(*font);
}

// The text form's panel: 50-point margins, 260 high, centred; its rows from the top and the action button from
// the bottom, the content taking what is left between them.
constexpr double kPanelMargin = 50, kPanelHeight = 260;
constexpr double kSideInset = 30, kTitleTop = 24, kTitleHeight = 15, kRowGap = 24, kButtonBottom = 20;
constexpr double kCloseSize = 38;
// The picture form's close button under the picture.
constexpr double kPictureCloseGap = 40;

// A missing key and a value that is not a string both give an empty text, so such a record still
// yields a panel, with empty rows.
std::string textOf(const platform::ValueDictionary& record, const std::string& key) {
    auto it = record.find(key);
    return it != record.end() && it->second.isString() ? it->second.asString() : std::string();
}

} // namespace

void UQ_ActionAlertView::init(const std::optional<platform::ValueDictionary>& record, const Rect& frame) {
    initBackdrop(frame);
    addDisplayViewOnSuperViewWithDic(record);
}

void UQ_ActionAlertView::init(const std::shared_ptr<platform::Image>& picture, const Rect& frame) {
    initBackdrop(frame);
    imageBtn()->setImage(picture, ui::ControlStateNormal);
    // deleteBtn() creates the button with the panel's close icon, so the picture form's own icon
    // has to be set after it, for the same state.
    UQ_Skin::uq_setImageCollector(*deleteBtn(), imageKey("Alert_bottom_deleteBtn"), ui::ControlStateNormal);
    addPicturActionOnSuperView();
}

void UQ_ActionAlertView::initBackdrop(const Rect& frame) {
    initWithFrame(frame);
    setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("000000", 0.5f));
}

void UQ_ActionAlertView::addDisplayViewOnSuperViewWithDic(const std::optional<platform::ValueDictionary>& record) {
    if (!record) return;
    const std::string title = textOf(*record, "title");
    std::string content = removeHTML(textOf(*record, "content"));
    // The entity goes whole; other semicolons are the text's own.
    content = platform::text::replacingOccurrences(content, "&nbsp;", "");
    // Only entities written without the semicolon are left here. Run first, this line would turn
    // "a&nbsp;b" into "a;b".
    content = platform::text::replacingOccurrences(content, "&nbsp", "");
    titleLa()->setText(title);
    contentLa()->setText(content);
    setSubviewsLayout();
}

std::string UQ_ActionAlertView::removeHTML(const std::string& text) { return UQ_HtmlHandle::uq_filterHTML(text); }

void UQ_ActionAlertView::setSubviewsLayout() {
    displayView_ = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*displayView_, colorKey("HangQing_Color_CollectionBackground"));
    addSubview(displayView_);
    displayView_->addSubview(titleLa());
    displayView_->addSubview(contentLa());
    // Added after the title, so it lies in front where its 38-point square reaches 8 points into
    // the right end of the title row.
    displayView_->addSubview(deleteBtn());
    displayView_->addSubview(nextBtn());
    // Marks the layout as due and runs it at once, so the rows have their frames before this
    // returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void UQ_ActionAlertView::addPicturActionOnSuperView() {
    addSubview(imageBtn());
    addSubview(deleteBtn());
    setNeedsLayout();
    layoutIfNeeded();
}

void UQ_ActionAlertView::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    // The forms are told apart by the fields, not the accessors, since imageBtn() would create a
    // button just by being asked. With only the backdrop neither branch runs.
    if (displayView_) {
        // Bounds of 375 x 667 give a panel 275 wide with its top at 203.5, and rows 215 wide.
        const double panelWidth = b.size.width - 2 * kPanelMargin;
        displayView_->setFrame({kPanelMargin, (b.size.height - kPanelHeight) / 2, panelWidth, kPanelHeight});
        const double rowWidth = panelWidth - 2 * kSideInset;
        // The title row grows with its scaled font (on wide and turned screens), so the title is never cut.
        const double titleHeight = std::max(kTitleHeight, titleLa()->font().pointSize());
        titleLa()->setFrame({kSideInset, kTitleTop, rowWidth, titleHeight});
        const double buttonWidth = scaled(164), buttonHeight = scaled(34);
        const double buttonTop = kPanelHeight - kButtonBottom - buttonHeight;
        const double contentTop = kTitleTop + titleHeight + kRowGap;
        // With a title 15 high and a button 34 high, the content starts at 24 + 15 + 24 = 63, the
        // button at 260 - 20 - 34 = 206, and the content gets 206 - 24 - 63 = 119.
        contentLa()->setFrame({kSideInset, contentTop, rowWidth, buttonTop - kRowGap - contentTop});
        deleteBtn()->setFrame({panelWidth - kCloseSize, 0, kCloseSize, kCloseSize});
        nextBtn()->setFrame({(panelWidth - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight});
    } else if (imageBtn_ && imageBtn_->superview().get() == this) {
        // The picture keeps its own size, centred and not shrunk to fit: 300 x 400 in 375 x 667
        // lies at 37.5, 133.5 and ends at 533.5, so the close button starts at 573.5. Without a
        // picture the size is zero.
        const auto picture = imageBtn_->imageForState(ui::ControlStateNormal);
        const platform::Size size = picture ? picture->size() : platform::Size{};
        imageBtn_->setFrame({b.midX() - size.width / 2, b.midY() - size.height / 2, size.width, size.height});
        const auto closeImage = deleteBtn()->imageForState(ui::ControlStateNormal);
        const platform::Size closeSize = closeImage ? closeImage->size() : platform::Size{};
        deleteBtn()->setFrame({b.midX() - closeSize.width / 2, imageBtn_->frame().maxY() + kPictureCloseGap,
                               closeSize.width, closeSize.height});
    }
}

const std::shared_ptr<ui::Label>& UQ_ActionAlertView::titleLa() {
    if (!titleLa_) {
        titleLa_ = ui::Label::create();
        // The general label grey, not the detail toolbar's text colour: that one is white in the day skin, for the
        // blue bar, and would vanish on this light panel.
        UQ_Skin::setUq_textColorCollector(*titleLa_, colorKey("Gen_Label_Text_level2"));
        setNamedFont(*titleLa_, scaled(15));
        titleLa_->setTextAlignment(platform::TextAlignment::Center);
        titleLa_->setNumberOfLines(1);
        titleLa_->setText("限时大放送活动");
    }
    return titleLa_;
}

const std::shared_ptr<ui::Label>& UQ_ActionAlertView::contentLa() {
    if (!contentLa_) {
        contentLa_ = ui::Label::create();
        UQ_Skin::setUq_textColorCollector(*contentLa_, colorKey("Gen_Label_Text_level2"));
        setNamedFont(*contentLa_, scaled(14));
        contentLa_->setTextAlignment(platform::TextAlignment::Center);
        contentLa_->setNumberOfLines(6);
    }
    return contentLa_;
}

// The tag is all btnActionClick() goes by; nextBtn() and imageBtn() pass the same one and so act
// alike.
std::shared_ptr<ui::Button> UQ_ActionAlertView::makeButton(int64_t tag) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setTag(tag);
    button->addTarget(sharedAs<UQ_ActionAlertView>(), &UQ_ActionAlertView::btnActionClick,
                      ui::ControlEventTouchUpInside);
    return button;
}

const std::shared_ptr<ui::Button>& UQ_ActionAlertView::deleteBtn() {
    if (!deleteBtn_) {
        deleteBtn_ = makeButton(kDeleteButtonTag);
        UQ_Skin::uq_setImageCollector(*deleteBtn_, imageKey("Alert_action_deleteBtn"), ui::ControlStateNormal);
    }
    return deleteBtn_;
}

const std::shared_ptr<ui::Button>& UQ_ActionAlertView::nextBtn() {
    if (!nextBtn_) {
        nextBtn_ = makeButton(kActionButtonTag);
        nextBtn_->setTitle("去看看", ui::ControlStateNormal);
        UQ_Skin::uq_setTitleColorCollector(*nextBtn_, colorKey("AlertView_Color_FirstButtSelTitle"),
                                           ui::ControlStateNormal);
        setNamedFont(*nextBtn_->titleLabel(), scaled(15));
        UQ_Skin::setUq_backgroundColorCollector(*nextBtn_, colorKey("AlertView_Color_NewButtSelTitle"));
        UQ_Skin::setUq_borderColorCollector(*nextBtn_->layer(), colorKey("AlertView_Color_NewButtSelTitle"));
        nextBtn_->layer()->setCornerRadius(10);
        nextBtn_->layer()->setMasksToBounds(true);
    }
    return nextBtn_;
}

const std::shared_ptr<ui::Button>& UQ_ActionAlertView::imageBtn() {
    if (!imageBtn_) imageBtn_ = makeButton(kActionButtonTag);
    return imageBtn_;
}

void UQ_ActionAlertView::btnActionClick(ui::Button& button) {
    switch (button.tag()) {
    case kDeleteButtonTag: close(); break;
    case kActionButtonTag:
        // Without a block the pop-up has nowhere to lead and stays.
        if (!actionBlock) return;
        // Runs before close(), so the block is called with the flag not yet cleared. It gets
        // sourceDic, which init does not fill from its record: the creator has to set it.
        actionBlock(sourceDic);
        close();
        break;
    default: break;
    }
}

void UQ_ActionAlertView::close() {
    // The superview may hold the last reference.
    auto self = sharedAs<UQ_ActionAlertView>();
    removeFromSuperview();
    // Tied to close() and not to removal as such: taking the pop-up off its view by another way
    // leaves the flag as it was.
    NUV_SettingManager::shareInstance()->isShowingActionView = false;
}

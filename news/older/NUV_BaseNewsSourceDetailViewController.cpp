/*
 * Builds the detail page of one older news item and keeps its text, fonts and layout in step.
 * reciveData supplies the title id, createView makes the views, and viewDidLoad either takes the
 * item from the cache into resData or requests it. A reply fills the labels and updates the cached
 * row. Layout depends on both text and fonts, so setContentWithZiXunContentRes and reSetFont both
 * end in setSubViewFrame. The font choice lives in the user defaults, and sharing reads its title,
 * text and address from resData.
 */
#include "news/older/NUV_BaseNewsSourceDetailViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_ZiXunContentRes.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "shell/AppMainController.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_LabelAlignmentHor.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <limits>

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr const char* kPushTitle = "消息详情";
constexpr const char* kDefaultSource = "聚源";
constexpr const char* kShareTitle = "分享";
// Used as the height bound when measuring wrapped text, so the result is the full height the text
// needs at the given width.
constexpr double kUnlimited = std::numeric_limits<double>::max();

bool narrow() { return design_scale::screenWidth() < 375; }
// a on screens narrower than the design, else b grown with the screen, whole points.
double S(double a, double b) { return design_scale::scaledFor(design_scale::screenWidth(), b, a); }
// Growth factor for lengths that setSubViewFrame rounds down itself. A 320 point screen gives 1, a
// 414 point screen gives 1.104, so floor(35 * s()) is 35 on the first and 38 on the second.
double s() { return narrow() ? 1 : design_scale::screenWidth() / 375; }

// A key the skin does not know gives a clear colour, so a mistyped key makes text or a background
// invisible without any error.
platform::Color colour(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::clearColor()); }

// A bottom inset is taken as the sign of a notch screen. The scroll view and the toolbar both
// choose their heights by this test and must go on using the same one.
bool iPhoneXScreen() { return design_scale::bottomInset() > 0; }

// The first `count` characters of UTF-8 text, whole characters only.
std::string firstCharacters(const std::string& text, size_t count) {
    // Counts characters but moves in bytes: each round takes one lead byte, then its continuation
    // bytes, which have the bit form 10xxxxxx. For "a聚b" and a count of 2, end goes to 1 and then
    // to 4, so the result is "a聚". Text with fewer characters than asked for comes back whole.
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

} // namespace

NUV_BaseNewsSourceDetailViewController::NUV_BaseNewsSourceDetailViewController() = default;

// The font face comes from the skin at the moment of the call, so a label keeps its old face until
// its font is set again.
platform::Font NUV_BaseNewsSourceDetailViewController::textFont(double size) const {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), size);
}

// Runs at the start of every createView, before fSupportBottomBar_ is read, so an override can
// still switch the toolbar off. A value put into these fields before createView is overwritten
// here.
void NUV_BaseNewsSourceDetailViewController::setSizes() {
    fRowSpace_ = S(7, 7);
    fTitleSmallFontSize_ = NUV_Skin::FontSize("FontSize_11") + 4;
    fTimeSmallFontSize_ = NUV_Skin::FontSize("FontSize_4") + 4;
    fTextSmallFontSize_ = NUV_Skin::FontSize("FontSize_6") + 4;
    fBigFontAddSize_ = 2;
    fSupportBottomBar_ = true;
}

void NUV_BaseNewsSourceDetailViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    setSizes();
    // Past this point the views are made, which may happen only once. A later call refreshes the
    // sizes above and leaves the existing views alone.
    if (!bFirstCreateView_) return;
    view()->setBackgroundColor(colour("HangQing_Color_HSBackground"));
    textScrollView_ = ui::ScrollView::create(Rect{});
    textScrollView_->setBackgroundColor(platform::Color::clearColor());
    textScrollView_->setShowsVerticalScrollIndicator(false);
    textScrollView_->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(textScrollView_);

    titleLabel_ = ui::Label::create(Rect{});
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setBackgroundColor(platform::Color::clearColor());
    titleLabel_->setTextColor(colour("News_FontColor_DetailTitle"));
    timeSourceLabel_ = ui::Label::create(Rect{});
    timeSourceLabel_->setBackgroundColor(platform::Color::clearColor());
    timeSourceLabel_->setTextColor(colour("News_FontColor_DetailTime"));
    // An empty label serves as the separator: its background is the line, drawn one point high by
    // setSubViewFrame.
    lineLabel_ = ui::Label::create(Rect{});
    lineLabel_->setBackgroundColor(colour("HQ_Home_Color_SeparatorLine"));
    textLabel_ = NUV_LabelAlignmentHor::create(Rect{});
    textLabel_->setNumberOfLines(0);
    textLabel_->setTextColor(colour("News_FontColor_DetailText"));
    for (const auto& label : {titleLabel_, timeSourceLabel_, lineLabel_}) textScrollView_->addSubview(label);
    // Added apart from the loop above because its pointer type differs, and a braced list in a
    // range-for needs one common type.
    textScrollView_->addSubview(textLabel_);

    disclaimerView_ = ui::View::create(Rect{});
    disclaimerView_->setBackgroundColor(platform::Color::clearColor());
    disclaimerImage_ = ui::ImageView::create(Rect{});
    disclaimerImage_->setImage(NUV_CustomSVGImage::nuv_imageNamed(NUV_Skin::skinType() == 1
                                                                      ? "Me_Color_SysSet_KlineCustom_TipsImage_Black"
                                                                      : "Me_Color_SysSet_KlineCustom_TipsImage",
                                                                  {18, 18}));
    // The texts and fonts of the disclaimer are set once here. reSetFont leaves them out, so the
    // font button does not change their size.
    disclaimerTitleLabel_ = ui::Label::create(Rect{});
    disclaimerTitleLabel_->setBackgroundColor(platform::Color::clearColor());
    disclaimerTitleLabel_->setText("[" + NUV_LocalizedText("Init_YSZC_Check_HOLV") + "]");
    disclaimerTitleLabel_->setFont(textFont(NUV_Skin::FontSize("FontSize_8")));
    disclaimerTitleLabel_->setTextColor(colour("Me_Color_SysSet_SwiteSite_TableCellFont"));
    disclaimerContentLabel_ = ui::Label::create(Rect{});
    disclaimerContentLabel_->setNumberOfLines(0);
    disclaimerContentLabel_->setText(NUV_LocalizedText("nuv_newsDisclaimer"));
    disclaimerContentLabel_->setFont(textFont(NUV_Skin::FontSize("FontSize_7")));
    // The disclaimer in the secondary text colour: the tertiary grey is too faint on the page.
    disclaimerContentLabel_->setTextColor(colour("Gen_Label_Text_level2"));
    disclaimerView_->addSubview(disclaimerImage_);
    disclaimerView_->addSubview(disclaimerTitleLabel_);
    disclaimerView_->addSubview(disclaimerContentLabel_);
    textScrollView_->addSubview(disclaimerView_);

    // The toolbar goes into the page's own view and not into the scroll view, so it stays in place
    // while the text scrolls.
    if (fSupportBottomBar_) {
        toolbar_ = createToolView();
        view()->addSubview(toolbar_);
    }
}

void NUV_BaseNewsSourceDetailViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    // A stored row with its content shows at once; otherwise the content is asked for.
    if (!titleID_.empty() && NUV_FMDBNewsDataBase::selectReadWithTitleId(titleID_))
        resData = NUV_FMDBNewsDataBase::selectZiXunDataWithTitleId(titleID_);
    else if (!titleID_.empty())
        NUV_BaseDataControl::sendZiXunContentReq(titleID_, this);
    // Besides placing the button, this call gives the title, time and text labels their first
    // fonts through reSetFont. Without it setSubViewFrame would measure with fonts the page never
    // chose.
    setNavBarRightFontSetButton();
}

void NUV_BaseNewsSourceDetailViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    changeHOLVPersonalityNav();
}

void NUV_BaseNewsSourceDetailViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseViewController::reciveData(data, msgID);
    // viewDidLoad reads titleID_ for its lookup, so the id has to arrive before that. A value that
    // is not a string leaves the earlier id in place.
    if (data.isString()) titleID_ = data.asString();
}

void NUV_BaseNewsSourceDetailViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    auto item = std::dynamic_pointer_cast<NUV_ZiXunContentRes>(reply ? reply->data : nullptr);
    // A missing reply, or one carrying another type of data, ends here with the page and the cache
    // unchanged.
    if (!item) return;
    resData = item;
    // Comes before the cache update for a reason: it writes the default source into the same item
    // when the source is empty, and the row below then stores that filled-in source. The update
    // changes only a row that already exists, so an item the cache does not list is shown but not
    // kept.
    setContentWithZiXunContentRes(item);
    NUV_FMDBNewsDataBase::updateZiXunDataWithCategoryCode(item->categoryCode, item->categoryName, item->titleID,
                                                          item->title, item->content, item->source, item->stockCode,
                                                          item->shareUrl.value_or(""));
}

void NUV_BaseNewsSourceDetailViewController::setPushedText(const std::string& title, const std::string& time,
                                                           const std::string& content) {
    // Only resData is set; the labels change when setContentWithZiXunContentRes is called with the
    // item. titleID_ is not touched, and while it is empty viewDidLoad neither reads the cache nor
    // sends a request.
    auto item = NUV_ZiXunContentRes::create();
    item->title = title;
    item->time = time;
    item->content = content;
    resData = item;
}

// Filling and layout.

void NUV_BaseNewsSourceDetailViewController::setContentWithZiXunContentRes(
    const std::shared_ptr<NUV_ZiXunContentRes>& item) {
    // Without the labels from createView there is nothing to fill, so an early call is dropped and
    // not remembered.
    if (!item || !titleLabel_) return;
    if (bPushInto) setTitle(std::string(kPushTitle));
    titleLabel_->setText(item->title);
    // Changes the caller's item, not a copy, so the default source is also seen by whoever else
    // holds the item.
    if (item->source.empty()) item->source = kDefaultSource;
    timeSourceLabel_->setText(item->time + "  " + item->source);
    // The text kept for measuring has a category line on top and the full row spacing, while the
    // label shows the content alone with 2 points less between its rows.
    setTextViewWithText("\t" + item->categoryName + "\n" + item->content, fRowSpace_);
    textLabel_->setText(item->content, fRowSpace_ - 2);
    setSubViewFrame();
}

// The spacing argument is ignored. The text is kept because a font change measures it again
// without the item at hand.
void NUV_BaseNewsSourceDetailViewController::setTextViewWithText(const std::string& text, double) {
    measuredText_ = text;
}

void NUV_BaseNewsSourceDetailViewController::setSubViewFrame() {
    // An empty title is taken to mean that no item has been filled in yet, so the frames stay as
    // they are.
    if (!titleLabel_ || titleLabel_->text().empty()) return;
    const double W = view()->bounds().size.width;
    const double Q = S(15, 15);
    const double w = W - 2 * Q;
    // Heights are stacked from measured text: Z is the title, T the time line, X the body and D
    // the disclaimer. On a 320 point screen with Z 40 and T 14, the title starts at 15, the time
    // at 57, the separator at 88 and the body at 99.
    const double Z = NUV_Manage::nuv_stringSize(titleLabel_->text(), {w, kUnlimited}, titleLabel_->font()).height;
    titleLabel_->setFrame(Rect{Q, S(15, 15), w, Z});
    const double T = NUV_Manage::nuv_stringSize(timeSourceLabel_->text(), timeSourceLabel_->font()).height;
    timeSourceLabel_->setFrame(Rect{Q, S(15, 15) + Z + S(2, 2.5), w, T});
    lineLabel_->setFrame(Rect{Q, S(15, 15) + Z + S(2, 2.5) + 10 + T + S(7, 7.5), w, 1});

    const double top = iPhoneXScreen() ? 44 : 20;
    const double bar = fSupportBottomBar_ ? (iPhoneXScreen() ? 83 : 49) : 0;
    // The height ends exactly where createToolView puts the toolbar. A plain 667 point screen
    // gives 667 - 20 - 44 - 49 = 554, a notch screen of 812 points gives 812 - 44 - 44 - 83 = 641.
    // Change the numbers in both places together.
    textScrollView_->setFrame(Rect{0, 0, W, design_scale::screenHeight() - top - 44 - bar});

    // Measured from measuredText_ and not from the label's own text, with the font the label has
    // now, so a font must be set before this runs.
    const double X = NUV_Manage::nuv_stringSize(measuredText_, {W, kUnlimited}, textLabel_->font(), fRowSpace_).height;
    const double textY = Z + T + S(10, 10) + std::floor(35 * s());
    textLabel_->setFrame(Rect{Q, textY, w, X});

    // These three frames are relative to disclaimerView_. The title starts at 25 to clear the
    // icon, which is 18 points wide on a narrow screen.
    disclaimerImage_->setFrame(Rect{0, std::floor(s()), std::floor(18 * s()), std::floor(18 * s())});
    disclaimerTitleLabel_->setFrame(Rect{S(25, 25), 0, 5 * Q, S(20, 20)});
    const double D =
        NUV_Manage::nuv_stringSize(disclaimerContentLabel_->text(), {W, kUnlimited}, disclaimerContentLabel_->font())
            .height;
    disclaimerContentLabel_->setFrame(Rect{0, S(20, 20) + S(2, 2), w, D});
    disclaimerView_->setFrame(Rect{Q, textY + X + S(15, 15), w, D + S(30, 30)});
    // Has to reach past the disclaimer or its end could not be scrolled into view. On a narrow
    // screen the disclaimer ends at Z + T + X + D + 90 and the content at Z + T + X + D + 100,
    // which leaves 10 points below it.
    textScrollView_->setContentSize({W, Z + T + S(10, 10) + X + disclaimerView_->frame().size.height + S(60, 60)});
}

// The toolbar.

std::shared_ptr<NUV_StockInfoToolBar> NUV_BaseNewsSourceDetailViewController::createToolView() {
    const double B = iPhoneXScreen() ? 83 : 49;
    const double A = iPhoneXScreen() ? 44 : 20;
    const double W = design_scale::screenWidth();
    // The y position counts from the top of the page's view, so the heights in A and the 44 below
    // it are taken off the screen height along with the bar's own.
    auto bar = NUV_StockInfoToolBar::create(Rect{0, design_scale::screenHeight() - B - A - 44, W, B});
    bar->delegate =
        std::static_pointer_cast<NUV_StockInfoToolBarDelegate>(sharedAs<NUV_BaseNewsSourceDetailViewController>());
    bar->backColor = colour("HangQing_Color_StockInfoToolBar");
    bar->titleColor = colour("HangQing_FontColor_StockInfoToolBar");
    bar->titlefont = textFont(NUV_Skin::FontSize("FontSize_8"));
    const auto tags = getStockInfoToolBarTagArray();
    // Images and titles are matched to the tags by index, so both arrays need an entry for every
    // tag, the zeros included.
    const auto images = NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray(tags);
    const auto titles = NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(tags);
    // On a notch screen the bar runs under the home indicator; its items keep the 49 points above that strip.
    const double itemHeight = iPhoneXScreen() ? 49 : B;
    std::shared_ptr<NUV_ToolBarItem> empty;
    std::vector<std::shared_ptr<ui::View>> items;
    for (size_t i = 0; i < tags.size(); ++i) {
        // Tag 0 means an empty place. One blank item is made and listed for each such place, so
        // tags {0, 0, 0, 10} give four entries with the share item at index 3, each a quarter of
        // the width.
        if (tags[i] == 0) {
            if (!empty) empty = NUV_ToolBarItem::create(Rect{0, 3, W / 4, itemHeight});
            items.push_back(empty);
            continue;
        }
        auto item = NUV_ToolBarItem::create(Rect{0, 3, W / 4, itemHeight});
        // The toolbar's icons are the skin's, drawn for the day or night bar.
        item->image = UQ_SkinCollector::skinCollectorWithCollectorKey(images[i], UQ_SkinResolverTypeImage)->uq_image();
        item->title = titles[i];
        item->titleColor = bar->titleColor;
        item->titlefont = bar->titlefont;
        item->setTag(tags[i]);
        items.push_back(item);
    }
    bar->setItemsData(items);
    return bar;
}

void NUV_BaseNewsSourceDetailViewController::NUV_StockInfoToolBarDidClick(
    const std::shared_ptr<NUV_ToolBarItem>& item) {
    // The share item is recognised by its title and not by its tag. If the title array returns
    // anything but exactly this text, a tap does nothing.
    if (item && item->title == kShareTitle) shareAction();
}

// Font size.

void NUV_BaseNewsSourceDetailViewController::setNavBarRightFontSetButton() {
    auto& defaults = platform::UserDefaults::standard();
    // The reader's last choice stays; only a first run starts big.
    if (!defaults.object(kBigFontKey)) defaults.set(kBigFontKey, platform::Value(true));
    const bool big = defaults.boolean(kBigFontKey);
    // The button and its action are made once, so calling this again only refreshes the icon and
    // fonts. The test looks at fontButton while the lines after it use fontSetButton_, so the two
    // must be set together.
    if (!fontButton) {
        fontSetButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        fontSetButton_->setFrame(Rect{0, 0, 52, 52});
        // The controller owns the button and the button owns the action. A strong pointer in the
        // action would close that circle and keep the page alive for good.
        std::weak_ptr<NUV_BaseNewsSourceDetailViewController> weak = sharedAs<NUV_BaseNewsSourceDetailViewController>();
        fontSetButton_->addAction(
            [weak](ui::Control&, const ui::Event*) {
                if (auto self = weak.lock()) self->fontButtonClick();
            },
            ui::ControlEventTouchUpInside);
        fontButton = ui::BarButtonItem::createWithCustomView(fontSetButton_);
    }
    // The flag true stands for the base sizes, and the negation picks the "smallfont" icon for
    // them; false shows the bigger sizes with the "bigfont" icon.
    auto icon = NUV_CustomSVGImage::nuv_imageNamed(fontButtonImageName(!big), {25, 25});
    fontSetButton_->setImage(icon, ui::ControlStateNormal);
    fontSetButton_->setImage(icon, ui::ControlStateHighlighted);
    navigationItem()->setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-15), fontButton});
    reSetFont(big);
}

void NUV_BaseNewsSourceDetailViewController::fontButtonClick() {
    auto& defaults = platform::UserDefaults::standard();
    const bool big = defaults.boolean(kBigFontKey);
    reSetFont(!big);
    // big still holds the value from before the tap, so passing it without negation gives the same
    // pairing as setNavBarRightFontSetButton. With true stored, a tap draws the bigger sizes,
    // picks the "bigfont" icon and stores false.
    auto icon = NUV_CustomSVGImage::nuv_imageNamed(fontButtonImageName(big), {25, 25});
    fontSetButton_->setImage(icon, ui::ControlStateNormal);
    fontSetButton_->setImage(icon, ui::ControlStateHighlighted);
    defaults.set(kBigFontKey, platform::Value(!big));
}

std::string NUV_BaseNewsSourceDetailViewController::fontButtonImageName(bool big) {
    if (NUV_Skin::skinType() == 1)
        return big ? "holv_news_btn_bigfont_night_mode" : "holv_news_btn_smallfont_night_mode";
    return big ? "holv_news_btn_bigfont_normal_mode" : "holv_news_btn_smallfont_normal_mode";
}

void NUV_BaseNewsSourceDetailViewController::reSetFont(bool big) {
    if (!titleLabel_) return;
    // Note the direction: big set to true adds nothing, false adds fBigFontAddSize_. A base size
    // of 22 is drawn at 22 for true and at 24 for false.
    const double add = big ? 0 : fBigFontAddSize_;
    titleLabel_->setFont(textFont(fTitleSmallFontSize_ + add));
    timeSourceLabel_->setFont(textFont(fTimeSmallFontSize_ + add));
    textLabel_->setFont(textFont(fTextSmallFontSize_ + add));
    // New fonts change the measured heights, so the frames are worked out again. The flag is not
    // stored here; that is left to the callers.
    setSubViewFrame();
}

void NUV_BaseNewsSourceDetailViewController::NUV_FontSwitchStatusChange(bool big) {
    // Sets the choice to the given value where fontButtonClick flips it, and stores it so that the
    // next page opens with the same size.
    platform::UserDefaults::standard().set(kBigFontKey, platform::Value(big));
    reSetFont(big);
}

// Sharing.

void NUV_BaseNewsSourceDetailViewController::shareAction() {
    // The order of the last two titles matters: the click handler accepts indexes 0 and 1 only and
    // passes the index on to sendText as the share target.
    auto sheet = ui::ActionSheet::create(
        std::nullopt,
        std::static_pointer_cast<ui::ActionSheetDelegate>(sharedAs<NUV_BaseNewsSourceDetailViewController>()),
        NUV_LocalizedText("nuv_Cancel"), std::nullopt,
        std::vector<std::string>{NUV_LocalizedText("HQ_GGXQ_Share_WXSession"),
                                 NUV_LocalizedText("HQ_GGXQ_Share_WXTimeline")});
    auto tabs = tabBarController();
    if (tabs)
        sheet->showFromTabBar(tabs->tabBar());
    else
        sheet->showInView(view());
}

std::string NUV_BaseNewsSourceDetailViewController::shareDescription(const std::string& content) {
    // The limit counts characters and not bytes: 21 Chinese characters of three bytes each give 63
    // bytes.
    return firstCharacters(content, kShareDescriptionLength);
}

void NUV_BaseNewsSourceDetailViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    // Any other button, such as cancel, and a page without an item end here. A missing share
    // address is sent as an empty string.
    if ((buttonIndex != 0 && buttonIndex != 1) || !resData) return;
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->sendText(resData->shareUrl.value_or(""), resData->title, shareDescription(resData->content),
                      int32_t(buttonIndex));
}

// The navigation bar.

void NUV_BaseNewsSourceDetailViewController::changeHOLVPersonalityNav() {
    auto navigation = navigationController();
    // Repeated on every appearance, since a page shown in between may have hidden the bar.
    if (navigation) navigation->setNavigationBarHidden(false, false);
    // Only skin type 0 loses its title and gets the back button below; other skins keep what the
    // bar already has.
    if (NUV_Skin::skinType() != 0) return;
    setTitle(std::string());
    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame(Rect{0, 0, 40, S(40, 40)});
    back->setImage(platform::Image::named("navigationBack_Gray"), ui::ControlStateNormal);
    // Equal and opposite insets move the arrow 16 points to the left without changing its size.
    back->setImageEdgeInsets({0, -16, 0, 16});
    std::weak_ptr<NUV_BaseNewsSourceDetailViewController> weak = sharedAs<NUV_BaseNewsSourceDetailViewController>();
    back->addAction(
        [weak](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) self->HOLVNavItemClickBack();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(back));
}

void NUV_BaseNewsSourceDetailViewController::HOLVNavItemClickBack() {
    // Without a navigation controller a tap on the back button does nothing.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
}

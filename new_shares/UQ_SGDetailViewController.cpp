#include "new_shares/UQ_SGDetailViewController.h"

#include "f10/NUV_FSNewsStockInfo.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "net/NUV_NewStockSGDetailReq.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_NewStockSGDetailRes.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NewShareSubscription.h"
#include "new_shares/UQ_JJSGTableViewCell.h"
#include "new_shares/UQ_XGNewsMainViewController.h"
#include "platform/core/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshBackFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(UQ_SGDetailViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }
std::optional<platform::Color> colourNow(const char* key) { return colour(key)->uq_color(); }
platform::Font pingFang(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", size); }

std::vector<std::string> pieces(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// A notch screen, any of them either way round: its status bar and home-indicator strip take their room.
bool tallScreen() { return ui::Screen::main().hasNotch(); }

constexpr const char* kRowTitles[] = {"XinGu_ShenGouDaiMa",
                                      "XinGu_ShiYingLv",
                                      "XinGu_FaXingJiaGe",
                                      "XinGu_DingGeShenGouShiZhi",
                                      "XinGu_FaXingShuLiang",
                                      "XinGu_WangShangFaXingShuLiang",
                                      "XinGu_ShenGouShuLiangShangXian",
                                      "XinGu_ShenGouRiQi",
                                      "XinGu_ZhongQianGongBu",
                                      "XinGu_ShangShiRiQi"};

std::shared_ptr<ui::View> separatorUnder(ui::View& parent, double y, double width) {
    auto line = ui::View::create(platform::Rect(0, y - 0.5, width, 0.5));
    UQ_Skin::setUq_backgroundColorCollector(*line, colour("News_Color_ListCellSeparator"));
    parent.addSubview(line);
    return line;
}

std::shared_ptr<ui::View> spacer(ui::View& parent, double y, double width) {
    auto gap = ui::View::create(platform::Rect(0, y, width, scaled(10)));
    UQ_Skin::setUq_backgroundColorCollector(*gap, colour("Base_Normal_Background_Color"));
    parent.addSubview(gap);
    return gap;
}

std::shared_ptr<ui::View> card(const platform::Rect& frame) {
    auto view = ui::View::create(frame);
    UQ_Skin::setUq_backgroundColorCollector(*view, colour("News_View_Background_Color"));
    auto& layer = *view->layer();
    layer.setShadowOffset({0, 1});
    layer.setShadowOpacity(0.05);
    layer.setShadowRadius(2);
    UQ_Skin::setUq_shadowColorCollector(layer, colour("XinGu_ShadowColor"));
    view->setClipsToBounds(false);
    return view;
}

std::shared_ptr<ui::Label> cardTitle(ui::View& parent, const platform::Rect& frame, const char* key) {
    auto title = NUV_Category::nuv_createLable(frame, NUV_LocalizedText(key), platform::TextAlignment::Left,
                                               pingFang(scaled(14)), colourNow("HangQing_FontColor_ListTableListName"),
                                               platform::Color::clearColor(), false);
    parent.addSubview(title);
    return title;
}

} // namespace

void UQ_SGDetailViewController::openWithRow(const std::shared_ptr<NUV_XGSXListData>& row) {
    xgsxlistData = row;
    if (!row) return;
    newsId = row->newsID.value_or("");
    titleName = row->gpmc.value_or("");
    typeStr = "X" + row->xgzt.value_or("(null)");
    isKSG = row->xgzt == "1";
}

const std::shared_ptr<UQ_XGNewsMainViewController>& UQ_SGDetailViewController::newsViewController() {
    if (newsViewController_) return newsViewController_;
    newsViewController_ = UQ_XGNewsMainViewController::create();
    addChildViewController(newsViewController_);
    auto info = NUV_FSNewsStockInfo::create();
    info->stockName = xgsxlistData ? xgsxlistData->gpmc.value_or("") : "";
    info->stockCode = xgsxlistData ? xgsxlistData->gpdm.value_or("") : "";
    info->marketCode = xgsxlistData ? xgsxlistData->jysdm.value_or("") : "";
    newsViewController_->stockInfo = info;
    newsViewController_->delegate =
        std::static_pointer_cast<UQ_XGNewsViewHeightDelegate>(sharedAs<UQ_SGDetailViewController>());
    return newsViewController_;
}

void UQ_SGDetailViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    sendDetailRequest();
}

void UQ_SGDetailViewController::sendDetailRequest() {
    requestPending_ = true;
    requestWithBaseReq(NUV_NewStockSGDetailReq::create(newsId, typeStr));
}

void UQ_SGDetailViewController::viewWillAppear(bool animated) {
    // The share's name is written in the bar's own text colour: it needs the coloured bar.
    if (auto navigation = navigationController()) barColour_.paint(*navigation, "NavigationBar_Color_HQBackground");
    NUV_BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    // A screen pushed over this one cancels its requests without a word: ask again for a detail that never came.
    if (!detail_ && !requestPending_) sendDetailRequest();
}

void UQ_SGDetailViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) barColour_.restore(*navigation);
}

void UQ_SGDetailViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    auto detail = reply->dataAs<NUV_NewStockSGDetailRes>();
    if (!detail) return;
    requestPending_ = false;
    detail_ = detail;
    refreshViewData(detail);
}

void UQ_SGDetailViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
    requestPending_ = false;
}

void UQ_SGDetailViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                    const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    requestPending_ = false;
}

void UQ_SGDetailViewController::cancelRequest() {
    requestPending_ = false;
    NUV_BaseViewController::cancelRequest();
}

void UQ_SGDetailViewController::createView(const platform::Rect&) {
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("News_View_Background_Color"));
    if (bFirstCreateView_) {
        auto title = ui::Label::create(platform::Rect(0, 0, 200, 44));
        title->setText(titleName);
        title->setTextAlignment(platform::TextAlignment::Center);
        title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", scaled(18)));
        UQ_Skin::setUq_textColorCollector(*title, colour("NavigationBar_Title_Color"));
        navigationItem()->setTitleView(title);
    }
    buildContent();
    // A style switch rebuilds the content: the detail already here is shown again.
    if (!bFirstCreateView_ && detail_) refreshViewData(detail_);
}

void UQ_SGDetailViewController::buildContent() {
    const auto screen = ui::Screen::main().bounds().size;
    const double w = screen.width;
    const bool tall = tallScreen();
    labelTextArray.clear();
    for (const char* key : kRowTitles) {
        labelTextArray.push_back(NUV_LocalizedText(key));
        labelTextArray.push_back("--");
    }
    fxzkLabelArr.clear();

    const double height = screen.height - 44 - (tall ? 44 : 20) - (tall ? 34 : 0) - (isKSG ? scaled(40) : 0);
    if (!scrollView) {
        // The view starts under the bar on every screen: a notch screen's 24 extra points of status bar are already
        // above it, and moving the page down by them would push the subscribe button under the home indicator.
        scrollView = ui::ScrollView::create(platform::Rect(0, 0, w, height));
        scrollView->setShowsVerticalScrollIndicator(false);
        scrollView->setDelegate(
            std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<UQ_SGDetailViewController>()));
        scrollView->setTag(kScrollViewTag);
        view()->addSubview(scrollView);
    }
    // The content goes; the load-more footer stays with its scroll view.
    for (auto subview : std::vector<std::shared_ptr<ui::View>>(scrollView->subviews()))
        if (!std::dynamic_pointer_cast<ui::RefreshComponent>(subview)) subview->removeFromSuperview();
    if (isKSG && !sgButton) {
        sgButton = ui::Button::create(platform::Rect(0, scrollView->frame().maxY(), w, scaled(40)));
        sgButton->setTitle(NUV_LocalizedText("XinGu_ShenGou"), ui::ControlStateNormal);
        sgButton->titleLabel()->setFont(platform::Font::systemFont(scaled(14)));
        sgButton->setTitleColor(NUV_HexToUIColor::nuv_colorWithHexString("ffffff"), ui::ControlStateNormal);
        // Deep enough a blue for its white title.
        sgButton->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kSubscribeButtonColour));
        sgButton->addTarget(sharedAs<UQ_SGDetailViewController>(), &UQ_SGDetailViewController::sgBtnAction,
                            ui::ControlEventTouchUpInside);
        view()->addSubview(sgButton);
    }
    auto& content = *scrollView;
    spacer(content, 0, w);

    // Basic data: ten rows of title and value in two columns.
    auto basic = card(platform::Rect(0, scaled(10), w, scaled(430)));
    content.addSubview(basic);
    auto basicTitle = cardTitle(*basic, {scaled(14), scaled(10), scaled(120), scaled(35)}, "XinGu_JiBenZiLiao");
    separatorUnder(*basic, basicTitle->frame().maxY(), w);
    const double column = (w - 2 * scaled(14)) / 2;
    // A grey that keeps 3:1 on the card by day (the lighter one fell just short).
    const auto grey = NUV_HexToUIColor::nuv_colorWithHexString("858585");
    const auto cardBack = colourNow("News_View_Background_Color");
    for (size_t i = 0; i < labelTextArray.size(); ++i) {
        const double row = double(i / 2);
        const double x = i % 2 == 0 ? scaled(14) : w - scaled(14) - column;
        auto label =
            NUV_Category::nuv_createLable({x, scaled(35) + scaled(40) * row, column, scaled(40)}, labelTextArray[i],
                                          platform::TextAlignment::Left, pingFang(scaled(14)), grey, cardBack, false);
        basic->addSubview(label);
        if (i % 2 == 1) {
            fxzkLabelArr.push_back(label);
            if (i / 2 < 9) separatorUnder(*basic, label->frame().maxY(), w);
        }
    }

    // Lottery: the winning rate, then the numbers drawn, as high as their text.
    const double gapY = basic->frame().maxY() + scaled(1);
    spacer(content, gapY, w);
    lotteryCard = card(platform::Rect(0, gapY + scaled(10), w, wszqlLabelContent_Height + scaled(130)));
    content.addSubview(lotteryCard);
    auto lotteryTitle = cardTitle(*lotteryCard, {scaled(14), 0, scaled(120), scaled(35)}, "XinGu_ZhongQianQingKuang");
    auto line = separatorUnder(*lotteryCard, lotteryTitle->frame().maxY(), w);
    const double rowY = line->frame().maxY();
    auto rateTitle = NUV_Category::nuv_createLable(
        {scaled(14), rowY, column, scaled(40)}, NUV_LocalizedText("XinGu_ZhongQianLv"), platform::TextAlignment::Left,
        platform::Font::systemFont(scaled(14)), grey, std::nullopt, false);
    lotteryCard->addSubview(rateTitle);
    wszqlLabel = NUV_Category::nuv_createLable({w - scaled(14) - column, rowY, column, scaled(40)}, "--",
                                               platform::TextAlignment::Left, platform::Font::systemFont(scaled(14)),
                                               grey, std::nullopt, false);
    UQ_Skin::setUq_textColorCollector(*wszqlLabel, colour("HangQing_FontColor_ListTableListName"));
    lotteryCard->addSubview(wszqlLabel);
    auto rateLine = separatorUnder(*lotteryCard, rateTitle->frame().maxY(), w);
    // The caption's 14-point slot is lower than its 15-point line: the label is as high as the line, centred on the
    // slot, so its text is not cut, and on the card's own colour rather than a band of another across the card.
    const double captionY = rateLine->frame().maxY() + scaled(13);
    const auto captionFont = pingFang(scaled(15));
    const double captionHeight = std::max(scaled(14), std::ceil(captionFont.lineHeight()));
    zqhmLable = NUV_Category::nuv_createLable(
        {scaled(14), captionY - (captionHeight - scaled(14)) / 2, w - 20, captionHeight},
        NUV_LocalizedText("XinGu_ZhongQianHaoMa"), platform::TextAlignment::Left, captionFont,
        colourNow("HangQing_Color_GZ_Code"), platform::Color::clearColor(), false);
    lotteryCard->addSubview(zqhmLable);
    wszqlLabelContent = NUV_Category::nuv_createLable(
        {scaled(14), captionY + scaled(14) + scaled(15), w - 20, wszqlLabelContent_Height}, "--",
        platform::TextAlignment::Left, pingFang(15), colourNow("HangQing_FontColor_ListTableListName"), cardBack,
        false);
    wszqlLabelContent->setNumberOfLines(0);
    lotteryCard->addSubview(wszqlLabelContent);

    // The bar, then the block under it.
    const double barGapY = lotteryCard->frame().maxY() + scaled(1);
    auto barGap = spacer(content, barGapY, w);
    segmentOffsetY_ = barGap->frame().maxY();
    auto self = sharedAs<UQ_SGDetailViewController>();
    segmentView = NUV_SegmentedControlView::create(
        platform::Rect(0, segmentOffsetY_, w, scaled(40)),
        std::vector<std::string>{NUV_LocalizedText("HQ_GGXQ_Seg_XW"), NUV_LocalizedText("HQ_GGXQ_Seg_GG"),
                                 NUV_LocalizedText("XinGu_F10ZiLiao"), NUV_LocalizedText("HQ_GGXQ_Seg_CW")},
        0, 0, platform::Color::clearColor(), std::static_pointer_cast<NUV_SegmentedControlViewDelegate>(self), 0, 2);
    segmentView->setSegmentControlButtonType(1);
    // Pinned, the bar stands over the rows passing under it: a ground of the page's colour hides them.
    UQ_Skin::setUq_backgroundColorCollector(*segmentView, colour("News_View_Background_Color"));
    segmentView->setSegmentControlButtonBackColor(colour("FSKLine_Color_AreaSegmentNor"),
                                                  colour("FSKLine_Color_AreaSegmentNor"));
    segmentView->setSegmentControlButtonFontColor(colour("FSKLine_Color_AreaSegmentFontSel"),
                                                  colour("FSKLine_FontColor_ZiDuanValue"));
    segmentView->setSegmentControlButtonFont(pingFang(scaled(14)));
    segmentView->setFButtonLine_Color(colour("FSKLine_Color_AreaSegmentFontSel"));

    auto& block = *newsViewController()->view();
    content.addSubview(newsViewController()->view());
    content.addSubview(segmentView);
    segmentView->setSegmentControlSelectIndex(0);
    auto frame = block.frame();
    frame.origin.y = segmentOffsetY_ + segmentView->frame().size.height;
    block.setFrame(frame);
    content.setContentSize({w, std::max(frame.maxY(), segmentOffsetY_ + content.bounds().size.height)});
}

void UQ_SGDetailViewController::refreshViewData(const std::shared_ptr<NUV_NewStockSGDetailRes>& reply) {
    if (!reply) return;
    const double w = ui::Screen::main().bounds().size.width;
    const std::string& lottery = reply->zqqk;
    if (!lottery.empty()) {
        // Measured afresh each time, so that filling the card again does not grow it.
        wszqlLabelContent_Height = 0;
        if (lottery.find('\n') != std::string::npos) {
            for (const auto& piece : pieces(lottery, "\r\n"))
                if (!piece.empty()) wszqlLabelContent_Height += getStringHeightWithWidth(w - 20, pingFang(15), piece);
        } else {
            wszqlLabelContent_Height = sizeToLabelHeightWithFont(pingFang(15), w - 20, lottery);
        }
        buildContent();
        wszqlLabelContent->setText(lottery);
    } else {
        wszqlLabelContent->setHidden(true);
    }
    const std::string* values[] = {&reply->sgdm,   &reply->syl,  &reply->fxjg, &reply->dgsgsz, &reply->fxzl,
                                   &reply->wsfxsl, &reply->sgsx, &reply->sgrq, &reply->jksl,   &reply->ssrq};
    for (size_t i = 0; i < fxzkLabelArr.size() && i < 10; ++i) {
        std::string text = *values[i];
        if (i >= 7) text = insertHorForDate(text).value_or("");
        if (i == 9 && text.find("--") != std::string::npos) text = kListingUnknown;
        fxzkLabelArr[i]->setText(text);
        UQ_Skin::setUq_textColorCollector(*fxzkLabelArr[i], colour("HangQing_FontColor_ListTableListName"));
    }
    wszqlLabel->setText(winningRateText(reply->wszql));
}

std::string UQ_SGDetailViewController::winningRateText(const std::string& rate) {
    return UQ_JJSGTableViewCell::winningRateText(rate);
}

std::optional<std::string> UQ_SGDetailViewController::insertHorForDate(const std::optional<std::string>& text) {
    if (!text || text->find('-') != std::string::npos) return text;
    return NUV_PublicMethod::getDateStringWithDate(NUV_PublicMethod::getDateWithString(*text, "yyyyMMdd"), "yyyy.MM.dd")
        .value_or("");
}

double UQ_SGDetailViewController::sizeToLabelHeightWithFont(const platform::Font& font, double width,
                                                            const std::string& text) {
    return platform::TextMeasurer::current()
        .boundingSize(text, font, {width, platform::TextLayoutOptions::kUnlimited})
        .height;
}

double UQ_SGDetailViewController::getStringHeightWithWidth(double width, const platform::Font& font,
                                                           const std::string& text) {
    return sizeToLabelHeightWithFont(font, width, text);
}

void UQ_SGDetailViewController::sgBtnAction() {
    NewShareSubscription::start(
        *this, std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(sharedAs<UQ_SGDetailViewController>()));
}

void UQ_SGDetailViewController::registerViewControllerComplete() {
    NewShareSubscription::registrationCompleted(sharedAs<UQ_SGDetailViewController>());
}

void UQ_SGDetailViewController::jumpToLoginWeb() { NewShareSubscription::jumpToLoginWeb(*this); }
void UQ_SGDetailViewController::loginJumpToWeb() { NewShareSubscription::loginJumpToWeb(*this); }
void UQ_SGDetailViewController::noLoginJumpToWeb() { NewShareSubscription::noLoginJumpToWeb(*this); }

void UQ_SGDetailViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    newsViewController()->setNCurrentSegIndex(index);
    createFootView(index == 0 || index == 1);
    if (segmentView) segmentView->setFButtonLine_W(index == 2 ? scaled(50) : scaled(28));
}

void UQ_SGDetailViewController::createFootView(bool show) {
    if (!scrollView) return;
    if (show) {
        if (!ui::RefreshFooter::of(*scrollView))
            ui::RefreshFooter::attach(*scrollView, NUV_PullRefresh::footerWithRefreshingTarget(
                                                       sharedAs<UQ_SGDetailViewController>(),
                                                       &UQ_SGDetailViewController::pullUpRefreshAction));
    } else if (auto footer = ui::RefreshFooter::of(*scrollView)) {
        footer->endRefreshing();
        footer->removeFromSuperview();
    }
}

void UQ_SGDetailViewController::pullUpRefreshAction() { newsViewController()->getZiXunRequest(true); }

void UQ_SGDetailViewController::newsViewController(UQ_XGNewsMainViewController& block, int64_t contentHeight,
                                                   bool bPullUp) {
    if (!scrollView) return;
    if (auto footer = ui::RefreshFooter::of(*scrollView)) footer->endRefreshing();
    createFootView(bPullUp);
    const double top = std::trunc(block.view()->frame().minY());
    // A few rows would end the page before the bar reaches the top: the page keeps at least the room under the
    // pinned bar (here and when the page is built), so the bar pins and the load-more footer can be pulled.
    const double pinned = segmentOffsetY_ + scrollView->bounds().size.height;
    scrollView->setContentSize({scrollView->contentSize().width, std::max(top + double(contentHeight), pinned)});
}

void UQ_SGDetailViewController::scrollViewDidScroll(ui::ScrollView& scrolled) {
    if (!segmentView) return;
    auto frame = segmentView->frame();
    const double offset = scrolled.contentOffset().y;
    frame.origin.y = scrolled.tag() == kScrollViewTag && offset >= segmentOffsetY_ ? offset : segmentOffsetY_;
    segmentView->setFrame(frame);
}

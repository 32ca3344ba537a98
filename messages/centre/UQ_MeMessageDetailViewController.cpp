/*
 * Builds the message screen from views made on first use, so filling, colouring and layout can
 * each be the first to ask for one. setSourceContent puts the stored texts into the views,
 * viewDidLoad adds the views and asks for a layout, and viewDidLayoutSubviews works out the frames
 * from the room the texts need. applyColours paints from the current skin, at the end of
 * setNavigationBar and again after each createView. The two paths meet in contentStr_:
 * setSourceContent leaves the wrapped HTML there, and applyColours parses it again in the new
 * colour.
 */
#include "messages/centre/UQ_MeMessageDetailViewController.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/CHHTMLParser.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

APP_REGISTER_CLASS(UQ_MeMessageDetailViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr double kSide = 15;
constexpr double kTitleTop = 20;
constexpr double kSourceGap = 10;
constexpr double kBodyGap = 20;
constexpr size_t kTimeLength = 19;

// A key the skin has no colour for gives black, so callers get a usable colour either way.
platform::Color skinColour(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); }

} // namespace

void UQ_MeMessageDetailViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setNavigationBar();
    setUIContent();
    setAllContentFrame();
}

void UQ_MeMessageDetailViewController::setNavigationBar() {
    auto title = ui::Label::create(Rect(0, 0, 100, 44));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setText("澄岳公告");
    title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16));
    navigationItem()->setTitleView(title);
    // applyColours reaches the title through this field and skips it while it is null, so the
    // field is set before the call.
    navigationTitle_ = title;
    applyColours();
}

void UQ_MeMessageDetailViewController::setUIContent() {
    view()->addSubview(titleLa());
    view()->addSubview(sourceLa());
    view()->addSubview(timeLa());
    view()->addSubview(contentTex());
}

// Sets no frame itself: it marks the view, and the frames follow in viewDidLayoutSubviews.
void UQ_MeMessageDetailViewController::setAllContentFrame() { view()->setNeedsLayout(); }

void UQ_MeMessageDetailViewController::viewDidLayoutSubviews() {
    NUV_BaseViewController::viewDidLayoutSubviews();
    const platform::Size size = view()->bounds().size;
    // A view narrower than its two margins, 30 points together, gives a width of 0 and not a
    // negative one.
    const double width = std::max(0.0, size.width - 2 * kSide);
    titleLa()->setFrame(Rect(kSide, kTitleTop, width, titleLa()->sizeThatFits(platform::Size(width, 0)).height));
    const double top = titleLa()->frame().maxY() + kSourceGap;
    const platform::Size source = sourceLa()->sizeThatFits(platform::Size());
    sourceLa()->setFrame(Rect(kSide, top, source.width, source.height));
    const platform::Size time = timeLa()->sizeThatFits(platform::Size());
    // Placed from the right margin on the source line's top: a time 140 wide in a 375 view starts
    // at 375 - 15 - 140 = 220.
    timeLa()->setFrame(Rect(size.width - kSide - time.width, top, time.width, time.height));
    const double bodyTop = sourceLa()->frame().maxY() + kBodyGap;
    contentTex()->setFrame(Rect(kSide, bodyTop, width, std::max(0.0, size.height - bodyTop - kBodyGap)));
}

void UQ_MeMessageDetailViewController::createView(const Rect& frame) {
    // The base screen does its work first, so the colours set here are the ones that stay.
    NUV_BaseViewController::createView(frame);
    applyColours();
}

void UQ_MeMessageDetailViewController::applyColours() {
    // The bar is the base screens' plain one: its title colour, which both skins keep readable on it.
    if (navigationTitle_) navigationTitle_->setTextColor(skinColour("Gen_Label_Text_level1"));
    titleLa()->setTextColor(skinColour("Me_MessageDetail_titleColor"));
    sourceLa()->setTextColor(skinColour("Me_MessageDetail_sourceColor"));
    timeLa()->setTextColor(skinColour("Me_MessageDetail_sourceColor"));
    const auto background = UQ_SkinCollector::colorCollector("Base_Normal_Background_Color");
    // The casts give labels and text view one element type, which the list needs.
    for (const std::shared_ptr<ui::View>& v :
         {std::static_pointer_cast<ui::View>(titleLa()), std::static_pointer_cast<ui::View>(sourceLa()),
          std::static_pointer_cast<ui::View>(timeLa()), std::static_pointer_cast<ui::View>(contentTex())})
        UQ_Skin::setUq_backgroundColorCollector(*v, background);
    // The body's colour is part of its attributed text, so a new colour means building the text
    // again. While the text is empty there is nothing to rebuild, and setSourceContent looks up
    // the current colour itself.
    if (!contentTex()->attributedText().empty())
        contentTex()->setAttributedText(bodyText(contentStr_, skinColour("Me_MessageDetail_contentColor")));
}

void UQ_MeMessageDetailViewController::viewDidAppear(bool animated) { ui::ViewController::viewDidAppear(animated); }

void UQ_MeMessageDetailViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
}

const std::shared_ptr<ui::Label>& UQ_MeMessageDetailViewController::titleLa() {
    if (!titleLa_) {
        titleLa_ = ui::Label::create();
        titleLa_->setTextAlignment(platform::TextAlignment::Left);
        // Zero lifts the line limit, so a long title wraps and the height measured in the layout
        // grows with it.
        titleLa_->setNumberOfLines(0);
        titleLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 21));
        titleLa_->setTextColor(skinColour("Me_MessageDetail_titleColor"));
    }
    return titleLa_;
}

const std::shared_ptr<ui::Label>& UQ_MeMessageDetailViewController::sourceLa() {
    if (!sourceLa_) {
        sourceLa_ = ui::Label::create();
        sourceLa_->setTextAlignment(platform::TextAlignment::Left);
        sourceLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
        sourceLa_->setTextColor(skinColour("Me_MessageDetail_sourceColor"));
        // The text is fixed here; setSourceContent leaves this label alone.
        sourceLa_->setText("来源: 澄岳证券");
    }
    return sourceLa_;
}

const std::shared_ptr<ui::Label>& UQ_MeMessageDetailViewController::timeLa() {
    if (!timeLa_) {
        timeLa_ = ui::Label::create();
        timeLa_->setTextAlignment(platform::TextAlignment::Right);
        timeLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
        timeLa_->setTextColor(skinColour("Me_MessageDetail_sourceColor"));
    }
    return timeLa_;
}

const std::shared_ptr<ui::TextView>& UQ_MeMessageDetailViewController::contentTex() {
    if (!contentTex_) {
        contentTex_ = ui::TextView::create();
        contentTex_->setTextAlignment(platform::TextAlignment::Left);
        contentTex_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 16));
        contentTex_->setTextColor(skinColour("Me_MessageDetail_contentColor"));
        contentTex_->setEditable(false);
        contentTex_->setSelectable(false);
    }
    return contentTex_;
}

std::string UQ_MeMessageDetailViewController::publicationTimeText(const std::optional<std::string>& time) {
    // A missing time counts as an empty one and leaves the bare label. A time of 21 characters
    // loses its last 2.
    const std::string shown = platform::text::substring(time.value_or(""), 0, kTimeLength);
    return "发布时间: " + platform::text::replacingOccurrences(shown, "-", "/");
}

platform::AttributedString UQ_MeMessageDetailViewController::bodyText(const std::string& html,
                                                                      const platform::Color& colour) {
    auto parser = CHHTMLParser::create();
    CHHTMLParser::Options options;
    options.blockBreaks = true;
    options.styleFontSizes = true;
    options.skipScripts = true;
    parser->setOptions(options);
    // When the parser returns nothing, the body becomes an empty text.
    auto text = parser->parse(html).value_or(platform::AttributedString());
    platform::TextAttributes content;
    content.foregroundColor = colour;
    // Added after parsing and over the whole text, so the given colour also replaces one that
    // parsing may have set.
    text.addAttributes(content);
    return text;
}

void UQ_MeMessageDetailViewController::setSourceContent() {
    titleLa()->setText(titleStr_);
    timeLa()->setText(publicationTimeText(timeStr_));
    // The wrapper states the base font size within the document, and the result is stored back so
    // that a skin switch parses the same HTML. From here on contentStr() returns the wrapped text.
    contentStr_ = "<body style=\"font-size: 16px;\">" + contentStr_ + "</body>";
    contentTex()->setAttributedText(bodyText(contentStr_, skinColour("Me_MessageDetail_contentColor")));
    // Before the view loads no request is needed, as viewDidLoad makes its own.
    if (isViewLoaded()) view()->setNeedsLayout();
}

// The title-bar tools of the web screens: the segmented new-share title with its two child pages, the right buttons
// of six kinds, the drop-down more menu and the share sheet.
#include "web/NUV_BaseWebViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "net/NUV_ServerManager.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "shell/AppMainController.h"
#include "shell/RouterMessages.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "web/NUV_WebInterface.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIImageView+NUV_Category.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

constexpr double kMoreRowHeight = 40;
constexpr double kMoreWidth = 148;
// Measured from the right edge of the screen to the left edge of the menu. At 148 wide the menu
// ends 10 short of the edge: on a screen 375 wide it runs from 217 to 365. Change it together with
// kMoreWidth.
constexpr double kMoreRightInset = 158;
constexpr const char* kMoreBorderHex = "F2F4F8";
// A row's tag is this base plus its index. These tags share one switch with the title-bar buttons
// in rightButtonClick, so they must stay clear of the 10000 range used there.
constexpr int64_t kMoreRowTagBase = 1001;
// Equals the base plus one, so the share row has to stay second in updateNavMoreViewWith. A row
// inserted before it would take over its tag and start the share action.
constexpr int64_t kShareRowTag = 1002;

// Pages below the trade views.
std::string tradePage(const char* page) { return std::string(NUV_TradeEntrace::kTradeViewsFolder) + page; }

// Works for a screen class that has a static create() and a fileName member. The page path is
// relative to the trade views folder, and the caller sets other options before pushing the screen.
template <class Screen>
std::shared_ptr<Screen> tradeScreen(const char* page) {
    auto screen = Screen::create();
    screen->fileName = tradePage(page);
    return screen;
}

} // namespace

// The segmented title is built when the mode changes to 1 or 2. Asking again for the mode already
// recorded keeps the present control, and any other title type leaves the title alone. The right
// button is replaced on every call.
void NUV_BaseWebViewController::setTitleType(int64_t titleType, int64_t rightButtonType) {
    auto& shared = titleBarShared();
    if (titleType == 1 && shared.titleMode != 1) {
        createSegmentedControlWithIndex(0);
        shared.titleMode = 1;
    } else if (titleType == 2 && shared.titleMode != 2) {
        createSegmentedControlWithIndex(0);
        shared.titleMode = 2;
        // Must follow createSegmentedControlWithIndex, which puts a new control into
        // segmentedControl_; a selection made earlier would land on the old one. Index 1 is the
        // second title, 我的申购.
        segmentedControl_->setSegmentControlSelectIndex(1);
    }
    createrightBarButtonItemWithType(rightButtonType);
}

void NUV_BaseWebViewController::createrightBarButtonItemWithType(int64_t kind) {
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(creatButtonWithType(kind)));
}

// The button's tag is the link to its action, since rightButtonClick switches on it. Kinds 0 to 4
// use 10000 plus the kind, while kind 5 uses 100005, so a tag can't simply be worked out from the
// kind. Change a tag here and in that switch together.
std::shared_ptr<ui::Button> NUV_BaseWebViewController::creatButtonWithType(int64_t kind) {
    auto self = sharedAs<NUV_BaseWebViewController>();
    auto textButton = [&](int64_t tag, const std::string& title, const platform::Color& color,
                          const platform::Font& font) {
        // The width is measured from the title in its own font, so the button is as wide as its
        // text. Passing a different font to the button than to the measurement would cut the text
        // or leave a gap.
        const double width = NUV_Manage::nuv_stringSize(title, font).width;
        return NUV_Category::nuv_createButton(platform::Rect{0, 0, width, 44}, tag, std::optional(title),
                                              std::optional(color), std::optional(font), self,
                                              &NUV_BaseWebViewController::rightButtonClick);
    };
    auto imageButton = [&](int64_t tag, const std::string& image) {
        auto button = NUV_Category::nuv_createButton(platform::Rect{0, 0, 24, 24}, tag, self,
                                                     &NUV_BaseWebViewController::rightButtonClick);
        return NUV_Category::uq_button(button, NUV_Category::ImageOrName(image), NUV_Category::ImageOrName{});
    };
    // Black stands in when the skin has no colour for this key, so the title can still be drawn.
    auto collectorColor = [] {
        auto collector = UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_FontColor_LeftRightTitle", 2);
        return collector->uq_color().value_or(platform::Color::blackColor());
    };
    const auto helpFont = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 14);
    switch (kind) {
    case 0: return imageButton(10000, "navBar_youwen.png");
    case 1: {
        auto& shared = titleBarShared();
        // The menu view is made once and kept in titleBarShared(); later calls reuse it. The
        // height of 120 and the blue background are never seen from the toggle in
        // rightButtonClick, because updateNavMoreViewWith sets a new frame and a clear background
        // before the view is added.
        if (!shared.moreView) {
            const double width = ui::Screen::main().bounds().size.width;
            shared.moreView = ui::View::create(platform::Rect{width - kMoreRightInset, 0, kMoreWidth, 120});
            NUV_Category::nuv_setCornerRadius(4, NUV_HexToUIColor::nuv_colorWithHexString(kMoreBorderHex),
                                              shared.moreView);
            shared.moreView->setBackgroundColor(platform::Color::blueColor());
        }
        return imageButton(10001, "navBar_more.png");
    }
    case 2:
        return textButton(
            10002, "申购说明", NUV_Skin::color("NavigationBar_FontColor_LeftRightTitle").value_or(platform::Color{}),
            NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9")));
    case 3: return imageButton(10003, "navBar_search.png");
    case 4: return textButton(10004, "交易帮助", collectorColor(), helpFont);
    case 5: return textButton(100005, "查询", collectorColor(), helpFont);
    // An unlisted kind still gets a button and a tag: kind 7 becomes 10007, which has no case in
    // rightButtonClick and so does nothing when tapped.
    default: return imageButton(kind + 10000, "");
    }
}

// One handler serves the title-bar buttons and the menu rows, told apart by tag. Watch the near
// twins: 10001 is the button that opens the menu, 1001 is the menu's first row.
void NUV_BaseWebViewController::rightButtonClick(ui::Button& sender) {
    auto navigation = navigationController();
    auto& shared = titleBarShared();
    auto removeMore = [&] {
        if (shared.moreView) shared.moreView->removeFromSuperview();
    };
    switch (sender.tag()) {
    case 10001:
        if (!shared.moreView) return;
        // The button is a toggle. A menu already hanging in this view is taken down; otherwise its
        // rows are rebuilt first, so that showShareRow is read afresh at each opening, and then it
        // is added.
        if (shared.moreView->superview() == view()) {
            removeMore();
        } else {
            updateNavMoreViewWith(shared.showShareRow);
            view()->addSubview(shared.moreView);
        }
        break;
    case 10002:
        if (navigation)
            navigation->pushViewController(tradeScreen<NUV_SMTradeWebViewController>("ptjy/xgsg/dxgz.html"), true);
        break;
    case 10003: sendData(platform::Value(), router_messages::kMsgKeyBoard, router_messages::kFrameSelf); break;
    case kMoreRowTagBase:
        // The menu is taken down before the new page is pushed; otherwise it would still be open
        // when the user comes back to this screen.
        removeMore();
        if (navigation)
            navigation->pushViewController(tradeScreen<NUV_SMTradeWebViewController>("ptjy/xgsg/jrzxg/ptjy_jrzxg.html"),
                                           true);
        break;
    // The title, text and address are stored in fields because they are not used until a button of
    // the sheet is chosen, when actionSheetClickedButtonAtIndex reads them. They must be set
    // before showShareSheet.
    case kShareRowTag: {
        removeMore();
        shareTitle = "打新股中签喜讯！";
        shareContent = "新股中签，分享喜悦~~";
        // The path has no leading slash, so the base address has to end with one.
        shareURl = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(1).value_or("") +
                   "api/h5-service/yjdx/wdzq/index.html";
        showShareSheet();
        break;
    }
    // Kinds 4 and 5 differ in their page alone, so they share this branch and the tag picks the
    // path. A third tag added here would fall to the tpcx page unless the choice is extended too.
    case 10004:
    case 100005: {
        auto screen = tradeScreen<NUV_BaseTradeWebViewController>(sender.tag() == 10004 ? "gznhg/jybz/jybz.html"
                                                                                        : "wltp/tpcx/tpcx.html");
        screen->setHidesBottomBarWhenPushed(true);
        if (navigation) navigation->pushViewController(screen, true);
        break;
    }
    default: break;
    }
}

// Switching on puts the help button into the right slot; switching off changes the flag and leaves
// the present button. setBIsWLTPCX works the same way on the same slot, so when both are switched
// on, the later call decides which button shows.
void NUV_BaseWebViewController::setBGznhgType(bool on) {
    bGznhgType_ = on;
    if (on) setGznhgButton();
}

void NUV_BaseWebViewController::setBIsWLTPCX(bool on) {
    bIsWLTPCX_ = on;
    if (on) setBIsWLTPCXButton();
}

void NUV_BaseWebViewController::setGznhgButton() { createrightBarButtonItemWithType(4); }

void NUV_BaseWebViewController::setBIsWLTPCXButton() { createrightBarButtonItemWithType(5); }

// Puts a new control into the title and creates the two pages that belong to its segments. The
// pages are added as child controllers here, but their views are not placed on screen by this
// method.
void NUV_BaseWebViewController::createSegmentedControlWithIndex(int64_t) {
    const std::vector<std::string> items{"申购日历", "我的申购"};
    auto collector = [](const char* key) { return UQ_SkinCollector::skinCollectorWithCollectorKey(key, 2); };
    auto control =
        NUV_SegmentedControlView::create(platform::Rect{0, 0, scaled(160), scaled(27)}, items, 0, 0,
                                         platform::Color::clearColor(), sharedAs<NUV_BaseWebViewController>(), 0, 5);
    control->setSegmentControlButtonType(0);
    control->layer()->setCornerRadius(4);
    // The corner radius alone does not clip what lies inside the layer. Masking is what keeps the
    // coloured segments within the rounded border.
    control->layer()->setMasksToBounds(true);
    control->layer()->setBorderWidth(1);
    // The border takes a skin collector where a fixed colour would also do, as do the segment
    // colours below, so the colours come from the skin's keys. The layer radius and width are
    // plain numbers.
    UQ_Skin::setUq_borderColorCollector(*control->layer(), collector("NavTitleSeg_Color_SideLine"));
    control->setBackgroundColor(platform::Color::clearColor());
    navigationItem()->setTitleView(control);
    segmentedControl_ = control;

    // The file name and the tab bar option are set before the page joins this controller, so they
    // are already in place when it becomes a child.
    auto child = [&](const char* page) {
        auto screen = tradeScreen<NUV_TradeLoginAutoDisappearViewController>(page);
        screen->bAddTabBarHeight = true;
        addChildViewController(screen);
        return screen;
    };
    WDSGViewController_ = child("ptjy/xgsg/sgcx.html");
    SGRLWebController_ = child("ptjy/xgsg/sgrl/ptjy_sgrl.html");

    control->reSetViewTitle(items);
    // In both colour calls the selected state comes first and the normal state second, as the
    // SelBack and NorBack keys show. Swapping them would highlight the wrong segment.
    control->setSegmentControlButtonBackColor(collector("NavTitleSeg_Color_SelBack"),
                                              collector("NavTitleSeg_Color_NorBack"));
    control->setSegmentControlButtonFontColor(collector("FSKLine_FontColor_ZiDuanTitle"),
                                              collector("FSKLine_Detail_FQ_Title_Color_Nor"));
    control->setSegmentControlButtonFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), scaled(14)));
    control->setSegmentControlButtonSelectedFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), scaled(14)));
}

// Rebuilds the menu from nothing each time: it sizes the shared view, empties it and fills it with
// one or two rows. It does nothing until creatButtonWithType(1) has created the view.
void NUV_BaseWebViewController::updateNavMoreViewWith(bool showShare) {
    auto& more = titleBarShared().moreView;
    if (!more) return;
    struct Row {
        const char* title;
        const char* image;
    };
    // The order of the rows decides their tags: index 0 gets 1001 and index 1 gets 1002. New rows
    // belong at the end, and each needs a case in rightButtonClick.
    std::vector<Row> rows{{"添加自选股", "navBar_more_add.png"}};
    if (showShare) rows.push_back({"分享", "navBar_more_share.png"});
    // One row gives a height of 40, and two give 80, so the menu fits its rows with no space left
    // over.
    const double height = kMoreRowHeight * double(rows.size());
    const double width = ui::Screen::main().bounds().size.width;
    more->setFrame(platform::Rect{width - kMoreRightInset, 0, kMoreWidth, height});
    // Without this, each opening would stack another set of rows and buttons on top of the last.
    NUV_Category::uq_removeAllSubViewsToNil(*more);
    more->setBackgroundColor(platform::Color::clearColor());

    const auto lineColor = NUV_HexToUIColor::nuv_colorWithHexString(kMoreBorderHex);
    // The white fill, border and rounded corners sit on this inner view, while the shared outer
    // view stays clear and just gives the position.
    auto content = ui::View::create(platform::Rect{0, 0, kMoreWidth, height});
    NUV_Category::nuv_setCornerRadius(4, lineColor, content);
    content->setBackgroundColor(platform::Color::whiteColor());
    more->addSubview(content);
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = kMoreRowHeight * double(i);
        auto row = ui::View::create(platform::Rect{0, y, kMoreWidth, kMoreRowHeight});
        row->addSubview(NUV_Category::nuv_createImageViewWithFrame(platform::Rect{10, 8, 24, 24},
                                                                   std::optional<std::string>(rows[i].image)));
        row->addSubview(NUV_Category::nuv_createLable(
            platform::Rect{42, 0, 110, kMoreRowHeight}, rows[i].title, platform::TextAlignment::Left, font,
            NUV_HexToUIColor::nuv_colorWithHexString("333333"), platform::Color::whiteColor()));
        // The line goes between rows and not under the last one, where the border already closes
        // the menu. With two rows, the first has a line at 39 within its height of 40 and the
        // second has none.
        if (i + 1 < rows.size()) {
            auto line = ui::View::create(platform::Rect{0, kMoreRowHeight - 1, kMoreWidth, 1});
            line->setBackgroundColor(lineColor);
            row->addSubview(line);
        }
        // Added last so that it lies over the icon and the label and the whole row takes the tap.
        // It has no title or image of its own, so what is beneath stays visible.
        row->addSubview(NUV_Category::nuv_createButton(
            platform::Rect{0, 0, kMoreWidth, kMoreRowHeight}, kMoreRowTagBase + int64_t(i),
            sharedAs<NUV_BaseWebViewController>(), &NUV_BaseWebViewController::rightButtonClick));
        content->addSubview(row);
    }
}

void NUV_BaseWebViewController::showShareSheet() {
    NUV_WebInterface::showShareSheet(sharedAs<NUV_BaseWebViewController>(), sharedAs<ui::ViewController>());
}

void NUV_BaseWebViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    // Buttons 0 and 1 are the share targets, and the index is handed on to sendText unchanged. Any
    // other index ends here without sharing.
    if (buttonIndex != 0 && buttonIndex != 1) return;
    // The cast gives null when the application delegate is of another type, and then nothing is
    // shared.
    auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate());
    if (!app) return;
    // The icon is not an argument of sendText, so it is handed over first, before the text goes
    // out.
    app->setShareIcon(shareIcon);
    app->sendText(shareURl, shareTitle, shareContent, int32_t(buttonIndex));
}

/*
 * Lays the configured news functions out as a segmented bar over a sideways paging scroll view and
 * keeps the two in step. loadNewsFunctions fills SourceArr and oldVersionNewsUI builds the bar and
 * the pages from it. A function's position in SourceArr is also its segment's index and its page's
 * index among the child controllers, and the reload code relies on that. A tap on a segment moves
 * the scroll view and reloads the page, while a swipe comes in through the scroll callbacks and
 * moves the mark. Functions the bar has no room for get buttons in the "more" panel and open as
 * pushed screens.
 */
#include "news/tab/NUV_BaseNewsViewController.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/web/NUV_NewsMoreViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "news/web/NewsWebPages.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_BaseNewsViewController);

namespace {
constexpr double kSegmentHeight = 45;
constexpr int64_t kConfigFileType = 11;
} // namespace

// Takes the bars and insets off the screen height: with a height of 812, insets of 44 and 34 and a
// 46-point bar, 812 - 44 - 44 - 83 - 46 leaves 595, or 644 when the tab bar is hidden and only the
// bottom inset counts.
double NUV_BaseNewsViewController::pageHeightUnder(double barHeight) {
    const double tabBar = hidesBottomBarWhenPushed() ? design_scale::bottomInset() : 49 + design_scale::bottomInset();
    return design_scale::screenHeight() - design_scale::topInset() - 44 - tabBar - barHeight;
}

void NUV_BaseNewsViewController::loadNewsFunctions() {
    auto config = NUV_ConfigManager::getInstance();
    auto functions = config->functionsArrWithPanelID("NUV_Self_News_FunctionList", kConfigFileType);
    // The fallback is chosen on the raw list, before the key filter: a missing, non-array or empty
    // first panel leads to the second one.
    if (!functions || !functions->arrayPtr() || functions->arrayPtr()->empty())
        functions = config->functionsArrWithPanelID("NUV_News_FunctionList");
    SourceArr.clear();
    if (!functions || !functions->arrayPtr()) return;
    for (const auto& entry : *functions->arrayPtr()) {
        // Entries without a known key are dropped, so a position in SourceArr can differ from the
        // one in the configuration.
        const auto key = NUV_ConfigManager::functionFunKey(entry);
        if (key && NUV_ConfigManager::functionKeyExistInFuntionID(*key)) SourceArr.push_back(entry);
    }
}

// An index out of range and an entry without a key both give the empty text.
std::string NUV_BaseNewsViewController::functionKey(int64_t index) const {
    if (index < 0 || index >= int64_t(SourceArr.size())) return {};
    return NUV_ConfigManager::functionFunKey(SourceArr[size_t(index)]).value_or("");
}

void NUV_BaseNewsViewController::colourSegments() {
    if (!segmentedControl_) return;
    const auto color = [](const char* key) { return UQ_SkinCollector::colorCollector(key); };
    // A marked segment draws its mark in the selected background colour over the plain one.
    segmentedControl_->setSegmentControlButtonBackColor(color("HangQing_Color_SegmentControlBottomLine"),
                                                        color("HangQing_SegBackColor_Nol"));
    segmentedControl_->setSegmentControlButtonFontColor(color("HangQing_FontColor_SegmentSel"),
                                                        color("HangQing_FontColor_SegmentNor"));
}

// The index is not checked here, so the caller keeps it within SourceArr. Pages must be made in
// ascending order from 0 without gaps, because reloadNewsViewWithSegIndex takes child controller i
// for function i.
std::shared_ptr<ui::ViewController> NUV_BaseNewsViewController::makeFunctionPage(int64_t index, const Rect& frame) {
    std::shared_ptr<ui::ViewController> page;
    if (NUV_SupportFunManager::shareInstance()->bSupportNewsSource) {
        auto source = NUV_NewsSourceViewController::create();
        // The native column gets its function before its view is first asked for here; an H5 page
        // gets its file and scripts later, from reloadNewsViewWithSegIndex.
        source->reciveData(SourceArr[size_t(index)], 0);
        page = source;
    } else {
        page = NUV_NewsWebViewController::create();
    }
    addChildViewController(page);
    page->view()->setFrame(frame);
    pageScrollView_->addSubview(page->view());
    page->didMoveToParentViewController(this);
    return page;
}

void NUV_BaseNewsViewController::oldVersionNewsUI() {
    maxSegmentCount = 5;
    loadNewsFunctions();
    const int64_t count = int64_t(SourceArr.size());
    std::vector<std::string> titles;
    bMore_ = false;
    for (int64_t i = 0; i < count && i < maxSegmentCount; ++i) {
        // With seven functions the titles are functions 0 to 3 and "more" in the fifth place; with
        // exactly five, the fifth function keeps a segment of its own.
        if (i == maxSegmentCount - 1 && count > maxSegmentCount) {
            titles.push_back(NUV_LocalizedText("HQ_Other_ListTitle_More"));
            bMore_ = true;
        } else {
            titles.push_back(NUV_ConfigManager::functionName(SourceArr[size_t(i)]).value_or(""));
        }
    }
    const double width = view()->bounds().size.width;
    const double pageHeight = pageHeightUnder(kSegmentHeight + 1);
    // The bar, the pages and the panel are built once; a later call only renews the titles, font,
    // colours and selection below.
    if (!segmentedControl_) {
        auto self = sharedAs<NUV_BaseNewsViewController>();
        segmentedControl_ = NUV_SegmentedControlView::create(Rect(0, 0, width, kSegmentHeight), titles, 0, 0.0,
                                                             platform::Color::clearColor(), self, 0.0, 5.0);
        segmentedControl_->setSegmentControlButtonType(1);
        view()->addSubview(segmentedControl_);
        middleLine_ = ui::View::create(Rect(0, kSegmentHeight, width, 1));
        view()->addSubview(middleLine_);
        pageScrollView_ = ui::ScrollView::create(Rect(0, kSegmentHeight + 1, width, pageHeight));
        pageScrollView_->setPagingEnabled(true);
        pageScrollView_->setBounces(false);
        pageScrollView_->setShowsHorizontalScrollIndicator(false);
        pageScrollView_->setShowsVerticalScrollIndicator(false);
        pageScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
        // One page width for each segment, the panel included: at a width of 375, two functions
        // give 750 and seven give 5 * 375 = 1875.
        pageScrollView_->setContentSize({width * double(std::min<int64_t>(count, maxSegmentCount)), pageHeight});
        view()->addSubview(pageScrollView_);
        // The panel takes the last place when there is one: seven functions make four child pages,
        // and the panel follows at page index 4 as a plain view without a child controller.
        const int64_t pages = bMore_ ? maxSegmentCount - 1 : count;
        for (int64_t i = 0; i < pages; ++i) makeFunctionPage(i, Rect(width * double(i), 0, width, pageHeight));
        if (bMore_) {
            moreView_ = createMoreView(Rect(width * double(maxSegmentCount - 1), 0, width, pageHeight));
            pageScrollView_->addSubview(moreView_);
        }
    }
    segmentedControl_->reSetViewTitle(titles);
    segmentedControl_->setSegmentControlButtonFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Six"), NUV_Skin::FontSize("FontSize_8")));
    colourSegments();
    segmentedControl_->setSegmentControlSelectIndex(0);
    if (auto line = NUV_Skin::color("News_Color_MiddleLine")) middleLine_->setBackgroundColor(*line);
    if (moreView_)
        if (auto back = NUV_Skin::color("News_SegBackColor_Nol")) moreView_->setBackgroundColor(*back);
}

// Reads bMore_ and SourceArr, so both must be set before the call; without further functions the
// panel comes back empty.
std::shared_ptr<ui::View> NUV_BaseNewsViewController::createMoreView(const Rect& frame) {
    auto panel = ui::View::create(frame);
    if (!bMore_) return panel;
    const double width = design_scale::screenWidth(), height = design_scale::screenHeight();
    const double a = design_scale::scaled(10);
    // Four squares and five gaps fill the width: at 375 with a gap of 10, c is (375 - 50) / 4 =
    // 81.25. The vertical gap b is 25 up to a height of 667 and grows in proportion above it.
    const double c = (width - 5 * a) / 4;
    const double b = height >= 667 ? 25 * height / 667 : 25;
    auto self = sharedAs<NUV_BaseNewsViewController>();
    for (int64_t i = maxSegmentCount - 1; i < int64_t(SourceArr.size()); ++i) {
        // The row is i / 4 - 1 in whole numbers, so function 4 sits at the top left and function 9
        // in the second row, second column. This holds for a first index of 4, that is, for a
        // maxSegmentCount of 5.
        const Rect square(a + (a + c) * double(i % 4), b + (b + c) * double(i / 4 - 1), c, c);
        auto button = NUV_Category::nuv_createButton(square, i, self);
        button->setTitle(NUV_ConfigManager::functionName(SourceArr[size_t(i)]).value_or(""), ui::ControlStateNormal);
        button->setTitleColor(platform::Color::blackColor(), ui::ControlStateNormal);
        button->titleLabel()->setFont(platform::Font::systemFont(design_scale::scaled(23)));
        button->titleLabel()->setNumberOfLines(0);
        button->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
        button->setBackgroundColor(platform::Color::whiteColor());
        NUV_Category::nuv_setCornerRadius(0, NUV_Skin::color("News_Color_MiddleLine"), button);
        panel->addSubview(button);
    }
    return panel;
}

void NUV_BaseNewsViewController::buttonAction(ui::Button& sender) {
    // The tag is the function's index in SourceArr, not the button's place within the panel.
    const int64_t index = sender.tag();
    if (index < 0 || index >= int64_t(SourceArr.size())) return;
    const auto& function = SourceArr[size_t(index)];
    std::shared_ptr<BaseScreen> page;
    if (NUV_SupportFunManager::shareInstance()->bSupportNewsSource)
        page = NUV_NewsSourceViewController::create();
    else
        page = NUV_NewsMoreViewController::create();
    page->setTitle(NUV_ConfigManager::functionName(function).value_or(""));
    page->reciveData(function, 0);
    // Must be set before the push, which is when the navigation controller looks at it.
    page->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
    NUV_StatisticsAnalysis::event("mode_zixun_" + functionKey(index));
}

void NUV_BaseNewsViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    if (!pageScrollView_) return;
    // For the "more" segment this brings the panel into view, and the reload after it does nothing
    // because no child controller has that index.
    pageScrollView_->setContentOffset({pageScrollView_->bounds().size.width * double(index), 0}, false);
    reloadNewsViewWithSegIndex(index);
    handleSegScrollView(index);
    // Seven functions over five segments make index 4 the "more" segment; five functions over five
    // segments do not, so the fifth is then counted like the others.
    const int64_t segments = segmentedControl_ ? segmentedControl_->getSegmentControlButtonCount() : 0;
    // The "more" segment is no function of its own.
    if (int64_t(SourceArr.size()) > segments && index == segments - 1) return;
    NUV_StatisticsAnalysis::event("mode_zixun_" + functionKey(index));
}

void NUV_BaseNewsViewController::handMovementRefresh() {
    if (segmentedControl_) reloadNewsViewWithSegIndex(segmentedControl_->nCurrSelectIndex);
}

void NUV_BaseNewsViewController::reloadNewsViewWithSegIndex(int64_t index) {
    const auto pages = childViewControllers();
    if (index < 0 || index >= int64_t(pages.size())) return;
    // A native column refreshes itself; only an H5 page needs the file and commands put together
    // below.
    if (auto source = std::dynamic_pointer_cast<NUV_NewsSourceViewController>(pages[size_t(index)])) {
        source->handMovementRefresh();
        return;
    }
    auto web = std::dynamic_pointer_cast<NUV_NewsWebViewController>(pages[size_t(index)]);
    if (!web) return;
    const std::string key = functionKey(index);
    const bool known = NUV_ConfigManager::functionKeyExistInFuntionID(key);
    const std::string address = NUV_SettingManager::shareInstance()->newsIpAndPort;
    std::string file;
    std::vector<std::string> commands;
    // Every value goes into the page's script as a string literal of its own.
    auto call = [](const char* function, const std::string& argument) {
        return std::string(function) + "(" + platform::scriptLiteral(argument) + ");";
    };
    // The watch-list and kYaoWenKey pages load only if the function table knows their key; other
    // keys share hangyeTitle.html without that check.
    if (key == kZiXuanKey) {
        if (!known) return;
        file = "zixuanTitle.html";
        // The addresses go into the list ahead of Run, and are left out when none is set. The
        // second setter is setHQApiUrl for this page and setHQUrl for those below, so the two
        // branches are not interchangeable.
        if (!address.empty()) commands = {call("setApiUrl", address), call("setHQApiUrl", address)};
        commands.push_back(call("Run", NUV_ZiXuanDataStroe::getZiXuanCodeString()));
    } else {
        if (key == kYaoWenKey && !known) return;
        file = key == kYaoWenKey ? "yaowenTitle.html" : "hangyeTitle.html";
        if (!address.empty()) commands = {call("setApiUrl", address), call("setHQUrl", address)};
        commands.emplace_back("Run()");
    }
    web->fileName = NewsWebPages::kNewsPageFolder + file;
    web->jsCommands_onLoad = commands;
    web->loadWebViewContent();
}

void NUV_BaseNewsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (&scrollView != pageScrollView_.get() || !segmentedControl_) return;
    const double width = scrollView.bounds().size.width;
    if (width <= 0) return;
    const double offset = scrollView.contentOffset().x;
    // q is the position in pages and f the part past a whole page. At a width of 375, moving
    // forward to 340 gives q = 0.91 and marks segment 1; moving back to 30 gives 0.08 and marks
    // segment 0. Between those limits the mark stays where it is.
    const double q = offset / width;
    const double f = q - std::floor(q);
    if (offset > lastPageOffset_ && f >= 0.9)
        segmentedControl_->setSegmentControlSelectIndex(int64_t(std::lround(q)));
    else if (offset < lastPageOffset_ && f <= 0.1)
        segmentedControl_->setSegmentControlSelectIndex(int64_t(std::floor(q)));
    // Stored even when neither branch applied, since the next call tells the direction from it.
    lastPageOffset_ = offset;
}

void NUV_BaseNewsViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (&scrollView != pageScrollView_.get() || !segmentedControl_) return;
    const double width = scrollView.bounds().size.width;
    // Paging comes to rest on a multiple of the width, so an offset of 750 at a width of 375 marks
    // segment 2.
    if (width > 0)
        segmentedControl_->setSegmentControlSelectIndex(int64_t(std::ceil(scrollView.contentOffset().x / width)));
}

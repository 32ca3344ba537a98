/*
 * Switches between four tabs in one content area and sizes that area for the shown tab. A
 * selection empties the area, makes the tab on first use, places it at its last known height and
 * starts its first load. Results come back through each tab's heightBlock, which stores the height
 * and, through callBackToPassHeight, resizes the area and informs the host. Tabs 0 and 1 are
 * lists, 2 and 3 are web pages; hidden tabs stay owned here and are reused.
 */
#include "new_shares/UQ_XGNewsMainViewController.h"

#include "new_shares/UQ_XGNewsCommonViewController.h"
#include "new_shares/UQ_XGNewsF10ViewController.h"
#include "new_shares/UQ_XGNewsViewHeightDelegate.h"
#include "platform/ui/Screen.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(UQ_XGNewsMainViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

void setHeight(ui::View& view, double height) {
    auto frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

} // namespace

void UQ_XGNewsMainViewController::init() {
    NUV_BaseViewController::init();
    // Placeholders until a tab reports its own height.
    commonNewsVCHeight1 = commonNewsVCHeight2 = f10NewsVCHeight1 = f10NewsVCHeight2 = scaled(40);
    currentContentHeight = scaled(36);
    bFirstLoadNewsData_ = true;
    bFirstLoadGGaoData_ = true;
}

void UQ_XGNewsMainViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    view()->addSubview(bottomView());
}

const std::shared_ptr<ui::View>& UQ_XGNewsMainViewController::bottomView() {
    if (!bottomView_) {
        const auto size = view()->frame().size;
        bottomView_ = ui::View::create(platform::Rect(0, 0, size.width, size.height));
    }
    return bottomView_;
}

// The tab number captured in the block decides which height field a report updates. The block
// holds this controller weakly because the controller owns the list; a strong pointer would form a
// cycle and neither would be freed.
std::shared_ptr<UQ_XGNewsCommonViewController> UQ_XGNewsMainViewController::makeList(const char* funType, int64_t tab) {
    auto list = UQ_XGNewsCommonViewController::create(std::string(funType), stockInfo);
    list->view()->setFrame(bottomView()->bounds());
    std::weak_ptr<UQ_XGNewsMainViewController> weak = sharedAs<UQ_XGNewsMainViewController>();
    list->heightBlock = [weak, tab](bool pullUp, double height) {
        auto self = weak.lock();
        if (!self) return;
        (tab == 0 ? self->commonNewsVCHeight1 : self->commonNewsVCHeight2) = height;
        self->callBackToPassHeight(height, pullUp);
    };
    return list;
}

std::shared_ptr<UQ_XGNewsF10ViewController> UQ_XGNewsMainViewController::makePage(const char* type, int64_t tab) {
    auto page = UQ_XGNewsF10ViewController::create(std::string(type), stockInfo,
                                                   tab == 2 ? getZLCurrentHeight() : getCWCurrentHeight());
    page->view()->setFrame(bottomView()->bounds());
    std::weak_ptr<UQ_XGNewsMainViewController> weak = sharedAs<UQ_XGNewsMainViewController>();
    page->heightBlock = [weak, tab](double height) {
        auto self = weak.lock();
        if (!self) return;
        (tab == 2 ? self->f10NewsVCHeight1 : self->f10NewsVCHeight2) = height;
        // A page measured behind another tab keeps its height for when it is shown.
        if (self->nCurrentSegIndex_ == tab) self->callBackToPassHeight(height, false);
    };
    return page;
}

const std::shared_ptr<UQ_XGNewsCommonViewController>& UQ_XGNewsMainViewController::commonNewsVC1() {
    if (!commonNewsVC1_) commonNewsVC1_ = makeList("S1", 0);
    return commonNewsVC1_;
}

const std::shared_ptr<UQ_XGNewsCommonViewController>& UQ_XGNewsMainViewController::commonNewsVC2() {
    if (!commonNewsVC2_) commonNewsVC2_ = makeList("S2", 1);
    return commonNewsVC2_;
}

const std::shared_ptr<UQ_XGNewsF10ViewController>& UQ_XGNewsMainViewController::f10NewsVC1() {
    if (!f10NewsVC1_) f10NewsVC1_ = makePage("zl", 2);
    return f10NewsVC1_;
}

const std::shared_ptr<UQ_XGNewsF10ViewController>& UQ_XGNewsMainViewController::f10NewsVC2() {
    if (!f10NewsVC2_) f10NewsVC2_ = makePage("cw", 3);
    return f10NewsVC2_;
}

// The index is stored first because a page's heightBlock compares against it. Calling
// onNewsClickedWithIndex directly shows a tab without updating the index, so getZiXunRequest and
// handFreshData still act on the previous one.
void UQ_XGNewsMainViewController::setNCurrentSegIndex(int64_t index) {
    nCurrentSegIndex_ = index;
    onNewsClickedWithIndex(index);
}

// Walks copies, since removing a view or a child changes the list being walked.
void UQ_XGNewsMainViewController::clearBottomView() {
    for (auto subview : std::vector<std::shared_ptr<ui::View>>(bottomView()->subviews()))
        subview->removeFromSuperview();
    for (auto child : std::vector<std::shared_ptr<ui::ViewController>>(childViewControllers()))
        child->removeFromParentViewController();
}

// The order matters: the root view gets its height first, the content area copies the root's size,
// and the tab then fills the area's bounds.
void UQ_XGNewsMainViewController::show(const std::shared_ptr<ui::ViewController>& tab, double height) {
    setHeight(*view(), height);
    bottomView()->setFrame({0, 0, view()->frame().size.width, view()->frame().size.height});
    addChildViewController(tab);
    // The tab keeps the height it reports; the content area follows it, not the other way round.
    tab->view()->setAutoresizingMask(ui::AutoresizingNone);
    tab->view()->setFrame(bottomView()->bounds());
    bottomView()->addSubview(tab->view());
}

// An index outside 0 to 3 leaves the area empty. A list asks for its first page only on its first
// showing. A page is grown to at least the free screen height, which overrides the height given to
// show, and then loads itself once.
void UQ_XGNewsMainViewController::onNewsClickedWithIndex(int64_t index) {
    clearBottomView();
    if (index == 0 || index == 1) {
        auto list = index == 0 ? commonNewsVC1() : commonNewsVC2();
        show(list, index == 0 ? commonNewsVCHeight1 : commonNewsVCHeight2);
        bool& first = index == 0 ? bFirstLoadNewsData_ : bFirstLoadGGaoData_;
        if (first) {
            first = false;
            list->getZiXunRequest(false);
            callBackToPassHeight(scaled(40), true);
        }
    } else if (index == 2 || index == 3) {
        auto page = index == 2 ? f10NewsVC1() : f10NewsVC2();
        show(page, index == 2 ? f10NewsVCHeight1 : f10NewsVCHeight2);
        callBackToPassHeight(index == 2 ? getZLCurrentHeight() : getCWCurrentHeight(), false);
        page->reloadWebView();
    }
}

void UQ_XGNewsMainViewController::getZiXunRequest(bool more) {
    if (nCurrentSegIndex_ == 0)
        commonNewsVC1()->getZiXunRequest(more);
    else if (nCurrentSegIndex_ == 1)
        commonNewsVC2()->getZiXunRequest(more);
}

// Pages are loaded directly here, so a refresh still works after reloadWebView has used its single
// load.
void UQ_XGNewsMainViewController::handFreshData() {
    if (nCurrentSegIndex_ == 0 || nCurrentSegIndex_ == 1)
        getZiXunRequest(false);
    else if (nCurrentSegIndex_ == 2)
        f10NewsVC1()->handLoadWebView();
    else if (nCurrentSegIndex_ == 3)
        f10NewsVC2()->handLoadWebView();
}

// On a screen 812 high with scaled(36) equal to 36, the floor is 663: a stored 40 gives 663, a
// stored 1500 gives 1500.
double UQ_XGNewsMainViewController::getZLCurrentHeight() {
    const double screenHeight = ui::Screen::main().bounds().size.height;
    return std::max(screenHeight - 64 - 49 - scaled(36), f10NewsVCHeight1);
}

double UQ_XGNewsMainViewController::getCWCurrentHeight() {
    const double screenHeight = ui::Screen::main().bounds().size.height;
    return std::max(screenHeight - 64 - 49 - scaled(36), f10NewsVCHeight2);
}

// Does not store the height; the heightBlocks do that before calling. The views take the exact
// value while the host gets whole units, so 663.75 reaches it as 663. If the host is gone, only
// the frames change.
void UQ_XGNewsMainViewController::callBackToPassHeight(double height, bool pullUp) {
    setHeight(*bottomView(), height);
    setHeight(*view(), height);
    if (auto host = delegate.lock()) host->newsViewController(*this, int64_t(std::trunc(height)), pullUp);
}

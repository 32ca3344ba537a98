#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PageMenuView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class PageController;
class PageMenuItem;
class ScrollView;

class PageControllerDelegate {
public:
    virtual ~PageControllerDelegate() = default;
    // Before and after a page becomes the shown one; info {"index": the page's index}.
    virtual void pageControllerWillEnterViewController(PageController& /*controller*/, ViewController& /*page*/,
                                                       const Value& /*info*/) {}
    virtual void pageControllerDidEnterViewController(PageController& /*controller*/, ViewController& /*page*/,
                                                      const Value& /*info*/) {}
    // While a finger moves the pages: the horizontal offset in page widths (2.5: halfway between pages 2 and 3).
    virtual void pageControllerSlideMenuAtProgress(PageController& /*controller*/, double /*progress*/) {}
};

// Pages side by side under a menu of their titles. Each page is a screen made from its class name when it is
// first shown, handed its key and value through pageSetUp. The menu's steps (making it, resetting it on a
// reload, the title colours, each title's item) are virtual, so an app can dress them.
class PageController : public ViewController, public PageMenuViewDataSource, public ScrollViewDelegate {
    APP_OBJECT(PageController, ViewController)
public:
    using ColorSource = std::function<std::optional<Color>()>;
    using PageSetUp = std::function<void(ViewController& page, const std::string& key, const std::string& value)>;
    static constexpr int64_t kMenuItemTagOffset = 6250;

    std::vector<std::string> viewControllerClasses;
    std::vector<std::string> titles;
    std::vector<std::string> keys, values;
    PageSetUp pageSetUp;

    PageMenuViewStyle menuViewStyle = PageMenuViewStyle::Default;
    double menuHeight = 30;
    double menuItemWidth = 65;
    double titleSizeNormal = 15, titleSizeSelected = 18;
    // Resolved each time the menu is coloured, so they may follow a skin.
    ColorSource titleColorNormal, titleColorSelected, menuBGColor;
    std::optional<Color> progressColor;
    bool bounces = false;

    std::shared_ptr<PageControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<PageControllerDelegate>& delegate) { delegate_ = delegate; }

    int64_t selectIndex() const { return selectIndex_; }
    // Shows the page (an index past the last shows the last).
    void setSelectIndex(int64_t index);
    // Drops every page and builds the menu and the shown page again from the lists.
    void reloadData();
    int64_t numberOfPages() const { return int64_t(std::min(viewControllerClasses.size(), titles.size())); }
    // The page's screen once made; null before.
    std::shared_ptr<ViewController> pageAtIndex(int64_t index) const;
    std::shared_ptr<ViewController> currentViewController() const { return pageAtIndex(selectIndex_); }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<PageMenuView>& menuView() const { return menuView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The menu's data source.
    int64_t numbersOfTitlesInMenuView(PageMenuView& menu) override;
    std::string menuViewTitleAtIndex(PageMenuView& menu, int64_t index) override;
    std::shared_ptr<PageMenuItem> menuViewItemAtIndex(PageMenuView& menu, int64_t index, const Rect& frame) override;
    std::optional<Color> menuViewTitleColorForState(PageMenuView& menu, PageMenuItemState state) override;
    void menuViewDidSelectIndex(PageMenuView& menu, int64_t index, int64_t previous) override;

    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

protected:
    PageController() = default;

    // The menu's steps. Make the menu and put it in the view.
    virtual void addMenuView();
    // On every reload: make the menu when there is none, else reload it on the selected page and bring it up.
    virtual void resetMenuView();
    virtual std::optional<Color> menuTitleColorForState(PageMenuItemState state);
    // The item of a title at the frame the menu worked out, tagged kMenuItemTagOffset + index.
    virtual std::shared_ptr<PageMenuItem> menuItemAtIndex(int64_t index, const Rect& frame);

    void setMenuView(const std::shared_ptr<PageMenuView>& menu) { menuView_ = menu; }

private:
    double pageWidth() const;
    std::shared_ptr<ViewController> newPage(int64_t index);
    void showPage(int64_t index, const std::shared_ptr<ViewController>& page);
    void makePage(int64_t index);
    void enterPage(int64_t index);
    void pagesSettled();
    void layoutPages();

    std::weak_ptr<PageControllerDelegate> delegate_;
    std::vector<std::shared_ptr<ViewController>> pages_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageMenuView> menuView_;
    int64_t selectIndex_ = 0;
};

} // namespace platform::ui

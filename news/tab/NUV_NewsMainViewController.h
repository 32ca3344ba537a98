/*
 * Declares the paged news tab, which is at once the delegate of its pages and outer scroll view
 * and both delegate and data source of its carousel. Calls from these parts meet in a little
 * shared state: the picture names, canScroll for the header and scrollLock_ for the tie between
 * pages and carousel. The pages and carousel are made on first request, whereas the scroll view,
 * bar and content view exist only after viewDidLoad.
 */
#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/PageController.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class NewsPageController;
class NUV_WMPageVCDataModel;
class UQ_NewsEditorModel;
class UQ_NewsMainScrollView;
namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
}

// The news tab: one paged column per chosen channel under a carousel of channel pictures that selects the
// column, an own navigation bar with the editor's button, and a header that collapses as the news moves up.
class NUV_NewsMainViewController : public NUV_NewsBaseViewController,
                                   public platform::ui::PageControllerDelegate,
                                   public platform::ui::ScrollViewDelegate,
                                   public platform::ui::CarouselDataSource,
                                   public platform::ui::CarouselDelegate {
    APP_OBJECT(NUV_NewsMainViewController, NUV_NewsBaseViewController)
public:
    // How far the header moves up before only the lists scroll.
    static constexpr double kHeaderHeight = 65;
    static constexpr double kCarouselHeight = 100;
    // Also used to place the content: its top is this much above the carousel's lower edge, before
    // the status bar's height is added.
    static constexpr double kMenuHeight = 59;
    static constexpr double kMenuItemWidth = 78;

    ~NUV_NewsMainViewController() override;

    // Both getters create their object on first use, so even a mere question can build views. They
    // return a reference to the member, not a copy of the pointer.
    const std::shared_ptr<NewsPageController>& pageViewController();
    const std::shared_ptr<platform::ui::Carousel>& filmCarousel();
    // One file name for each column, in column order. It sets the carousel's item count, so a
    // change needs a reload of the carousel.
    std::vector<std::string> filmImageNameArr;
    std::shared_ptr<platform::ui::View> contentView;
    std::shared_ptr<platform::ui::View> navigationBarView;
    // True while the header may move, false while it is held up and the lists scroll. Starts false
    // and is set at the end of the first loading, after the opening column has been chosen.
    bool canScroll = false;
    const std::shared_ptr<UQ_NewsMainScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<platform::ui::Button>& moreButton() const { return moreButton_; }

    // These three depend only on the list they are given. Each returns as many entries as there
    // are channels, in the same order, which is what lets one index serve all the arrays.
    static std::vector<std::string>
    viewControllerClassArrayFromModelArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& channels);
    static std::vector<std::string>
    titleArrayFromModelArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& channels);
    static std::vector<std::string>
    imageNamesFromModelArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& channels);
    std::shared_ptr<NUV_WMPageVCDataModel> pageViewControllerKeyValues();
    std::shared_ptr<NUV_WMPageVCDataModel> pageViewControllerInitData();
    // Takes the list for titles and classes only; callers pass the stored list, from which the
    // request values are read.
    void pageViewControllerReloadData(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& channels);
    void setSelectedAtImportNews();
    void setPageViewControllerAtSelected();
    void setPageViewControllerIndex(int64_t index);
    std::string typeNameWithCurrentIndex(int64_t index);
    // Public because the surrounding news screen's own bar button calls it too.
    void onPageControllerMoreButtonClick();
    void setNavigationBarView();
    void setFilmImageSourceArr();
    void acceptMsg(const platform::Notification& notification);
    void createView(const platform::Rect& frame) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void pageControllerWillEnterViewController(platform::ui::PageController& controller,
                                               platform::ui::ViewController& page,
                                               const platform::Value& info) override;
    void pageControllerDidEnterViewController(platform::ui::PageController& controller,
                                              platform::ui::ViewController& page, const platform::Value& info) override;
    void pageControllerSlideMenuAtProgress(platform::ui::PageController& controller, double progress) override;

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    int64_t numberOfItemsInCarousel(platform::ui::Carousel& carousel) override;
    std::shared_ptr<platform::ui::View>
    viewForItemAtIndex(platform::ui::Carousel& carousel, int64_t index,
                       const std::shared_ptr<platform::ui::View>& reusingView) override;
    std::optional<platform::Transform3D> carouselItemTransformForOffset(platform::ui::Carousel& carousel, double offset,
                                                                        const platform::Transform3D& base) override;
    void carouselDidScroll(platform::ui::Carousel& carousel) override;

    // The layout's lengths for the screen in force.
    static double tabBarHeight();
    static double statusBarHeight();

protected:
    NUV_NewsMainViewController() = default;

private:
    void selectColumn(int64_t index);
    std::shared_ptr<NewsPageController> pageViewController_;
    std::shared_ptr<platform::ui::Carousel> filmCarousel_;
    std::shared_ptr<UQ_NewsMainScrollView> mainScrollView_;
    std::shared_ptr<platform::ui::Button> moreButton_;
    // Set only for the length of one carousel move made on behalf of the pages, to stop the two
    // from driving each other in a circle.
    bool scrollLock_ = false;
};

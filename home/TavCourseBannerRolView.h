#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PagedCarousel.h"

#include <cstdint>
#include <memory>

class TavCourseBannerRolViewDelegate {
public:
    virtual ~TavCourseBannerRolViewDelegate() = default;
    virtual void tavCourceBannerRolViewDidClickAtImage(int64_t index, const platform::Value& info) = 0;
    virtual void tavCourseBannerRolViewDidClickAtIndex(int64_t row, const platform::Value& course,
                                                       const platform::Value& page) = 0;
};

// The home page's course carousel: each page a picture with up to three courses under it, shadowed, the neighbours
// peeking in; endless, moved only by the user. Taps on a picture or a course row go to the delegate. Main thread
// only.
class TavCourseBannerRolView : public platform::ui::View,
                               public platform::ui::PagedCarouselDataSource,
                               public platform::ui::PagedCarouselDelegate {
    APP_OBJECT(TavCourseBannerRolView, platform::ui::View)
public:
    static constexpr double kExtraHeight = 95;
    static constexpr double kCellHeight = 235;

    ~TavCourseBannerRolView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const platform::ValueArray& itemInfoArr() const { return itemInfoArr_; }
    void setItemInfoArr(const platform::ValueArray& items);
    // The course carousel takes its pages from the course items only.
    void setImageURLArr(const platform::ValueArray&) {}
    void setupUI();
    void didCourseListClick(int64_t row, const platform::Value& course, const platform::Value& page);

    int64_t numberOfPagesInCarousel(platform::ui::PagedCarousel& carousel) override;
    std::shared_ptr<platform::ui::PagedCarouselCell> cellForPageAtIndex(platform::ui::PagedCarousel& carousel,
                                                                        int64_t index) override;
    platform::Size sizeForPageInCarousel(platform::ui::PagedCarousel& carousel) override;
    void didSelectCell(platform::ui::PagedCarousel& carousel, platform::ui::PagedCarouselCell& cell,
                       int64_t index) override;

    double timeInterval = 0;
    uint64_t adBannerCount = 0;
    std::shared_ptr<platform::ui::PagedCarousel> pageFlowView;
    std::weak_ptr<TavCourseBannerRolViewDelegate> delegate;

protected:
    TavCourseBannerRolView() = default;

private:
    platform::ValueArray itemInfoArr_;
};

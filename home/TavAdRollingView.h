#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PagedCarousel.h"

#include <cstdint>
#include <memory>

class TavAdRollingViewDelegate {
public:
    virtual ~TavAdRollingViewDelegate() = default;
    virtual void tavAdRollingViewDidClickAtIndex(int64_t index, const platform::Value& info) = 0;
};

// The home page's advert carousel: one rounded picture a page, the neighbours dimmed at the sides, turning by itself
// every `timeInterval` and endlessly, a page control near the bottom. The frame, interval and delegate are set
// before the items, whose setter builds the carousel. Main thread only.
class TavAdRollingView : public platform::ui::View,
                         public platform::ui::PagedCarouselDataSource,
                         public platform::ui::PagedCarouselDelegate {
    APP_OBJECT(TavAdRollingView, platform::ui::View)
public:
    static constexpr const char* kPlaceholder = "AdBannerImage";
    static constexpr double kPageRatio = 0.444;
    static constexpr double kSideRoom = 60;

    ~TavAdRollingView() override;

    const platform::ValueArray& adItemInfoArr() const { return adItemInfoArr_; }
    void setAdItemInfoArr(const platform::ValueArray& items);
    // Stores the list and builds the carousel; its pages still read the advert items.
    void setImageURLArr(const platform::ValueArray& list);
    void setupUI();

    int64_t numberOfPagesInCarousel(platform::ui::PagedCarousel& carousel) override;
    std::shared_ptr<platform::ui::PagedCarouselCell> cellForPageAtIndex(platform::ui::PagedCarousel& carousel,
                                                                        int64_t index) override;
    platform::Size sizeForPageInCarousel(platform::ui::PagedCarousel& carousel) override;
    void didSelectCell(platform::ui::PagedCarousel& carousel, platform::ui::PagedCarouselCell& cell,
                       int64_t index) override;

    double timeInterval = 0;
    uint64_t adBannerCount = 0;
    platform::ValueArray imageURLArr;
    std::shared_ptr<platform::ui::PagedCarousel> pageFlowView;
    std::weak_ptr<TavAdRollingViewDelegate> delegate;

protected:
    TavAdRollingView() = default;

private:
    platform::ValueArray adItemInfoArr_;
};

#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PagedCarousel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Control;
class Label;
} // namespace platform::ui

// A course page: the page's picture with up to three course titles listed under it, each row a button. The layout
// is fixed when the page is made. Main thread only.
class TavCourseBannerView : public platform::ui::PagedCarouselCell {
    APP_OBJECT(TavCourseBannerView, platform::ui::PagedCarouselCell)
public:
    static constexpr size_t kRows = 3;
    static constexpr double kRowHeight = 27;
    using RowBlock = std::function<void(int64_t row, TavCourseBannerView& view, const platform::Value& course)>;

    void initWithFrame(const platform::Rect& frame) override;
    // The page's layout does not follow new bounds.
    void layoutSubviews() override {}

    const platform::Value& infoDic() const { return infoDic_; }
    void setInfoDic(const platform::Value& info);
    void updateCourseListAndURL();
    void onCourseButtonClick(platform::ui::Control& sender);
    const std::shared_ptr<platform::ui::View>& courseListView();

    platform::ValueArray courseItemList;
    std::array<std::shared_ptr<platform::ui::Button>, kRows> courseButtons;
    std::array<std::shared_ptr<platform::ui::Label>, kRows> courseLabels;
    RowBlock didSelectCellBlockAtRow;

protected:
    TavCourseBannerView() = default;

private:
    platform::Value infoDic_;
    std::shared_ptr<platform::ui::View> courseListView_;
};

#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>
#include <string>

class UQ_SkinCollector;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One sortable column title: the title text and a small arrow showing how the list is sorted by this column.
// States: 0 not sorted, 1 descending, 2 ascending, 3 not sortable (no arrow at all).
class NUV_sortBotton : public platform::ui::Button {
    APP_OBJECT(NUV_sortBotton, platform::ui::Button)

public:
    static constexpr int kSortNone = 0;
    static constexpr int kSortDescending = 1;
    static constexpr int kSortAscending = 2;
    static constexpr int kSortDisabled = 3;
    static constexpr double kArrowWidth = 8;
    static constexpr double kArrowHeight = 14;

    int shortBottonType() const { return shortBottonType_; }
    void setShortBottonType(int type);
    // Kept for the owner; nothing draws with it.
    std::optional<std::string> markColor;

    // Label and arrow for the button's current size; column 1 keeps its arrow flush with the right edge.
    void setSortButtonSubViewFrameWithFrame(int64_t columnIndex);
    void setTitleLabelWithName(const std::optional<std::string>& text, const std::optional<platform::Font>& font,
                               const std::shared_ptr<UQ_SkinCollector>& titleColor, platform::TextAlignment alignment);
    // Puts the arrow 3 points after the end of a left or centred text.
    void setSortImgViewFrame();

    // The title (the button's own title label stays unused) and the arrow.
    const std::shared_ptr<platform::ui::Label>& sortTitleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& sortImgView() const { return sortImgView_; }

protected:
    NUV_sortBotton() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    int shortBottonType_ = kSortNone;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> sortImgView_;
};

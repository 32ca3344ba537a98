#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class TavTitleHeaderView;

class TavTitleHeaderViewDelegate {
public:
    virtual ~TavTitleHeaderViewDelegate() = default;
    virtual void onHeaderViewDidClick(TavTitleHeaderView& header) = 0;
};

// The title row of a home-page card: the title on the left, a short description on the right, a disclosure arrow
// and a tap over the whole row when the card header is clickable, and a hairline along the bottom. The delegate reads
// `infoDic` to know which card was tapped. Main thread only.
class TavTitleHeaderView : public platform::ui::View {
    APP_OBJECT(TavTitleHeaderView, platform::ui::View)
public:
    static constexpr const char* kArrowImage = "arrow_right";
    // Room kept between a description and the arrow beside it.
    static constexpr double kArrowGap = 6;

    // The row for the card's configuration ("title", "description"; missing texts are empty).
    void initWithData(const platform::Value& dic, bool clickEnabled, const platform::Rect& frame);
    void onTitleHeadClick();

    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> descriptionLabel;
    std::shared_ptr<platform::ui::Button> arrowButton;
    std::shared_ptr<platform::ui::Button> bgButton;
    std::shared_ptr<platform::ui::View> separateLine;
    // Unset when the header was built from an empty dictionary.
    std::optional<platform::Value> infoDic;
    std::weak_ptr<TavTitleHeaderViewDelegate> delegate;

protected:
    TavTitleHeaderView() = default;
    using platform::ui::View::init;
    void init(const platform::Value& dic, bool clickEnabled, const platform::Rect& frame) {
        initWithData(dic, clickEnabled, frame);
    }
};

#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionReusableView.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class NUV_TagHeaderDelegate;

// The title bar of one grid of the collection-view channel editor: "我的频道" with the edit button and the editing
// tip above the user's channels, "推荐频道" above the others, a thin line at the bottom.
class NUV_TagHeaderView : public platform::ui::CollectionReusableView {
    APP_OBJECT(NUV_TagHeaderView, platform::ui::CollectionReusableView)

public:
    ~NUV_TagHeaderView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::ui::Label>& editingTipLabel() const { return editingTipLabel_; }
    const std::shared_ptr<platform::ui::Button>& editButton() const { return editButton_; }
    std::weak_ptr<NUV_TagHeaderDelegate> delegate;

    void updateUIWithIndexpath(const platform::IndexPath& indexPath, bool editing);
    void menuEditButtonClick();
    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;

protected:
    NUV_TagHeaderView();

private:
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::Label> editingTipLabel_;
    std::shared_ptr<platform::ui::Button> editButton_;
};

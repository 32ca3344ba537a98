#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeaderDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class UQ_SkinCollector;

// The 40-point header of a market page's section: a spacer band, the open/closed arrow, the title, a "more" button
// and two hairlines. A tap anywhere flips the open state and tells the delegate; the button tells it apart. The
// images are applied when set; the title, its colour and the views' places in the layout pass.
class NUV_HangQingCollectionViewHeader : public platform::ui::CollectionReusableView {
    APP_OBJECT(NUV_HangQingCollectionViewHeader, platform::ui::CollectionReusableView)

public:
    static constexpr double kHeight = 40;

    // The header a section's holder already shows, when it has this frame: a page's refresh sets its properties
    // again instead of building a fresh one, so its views and skin bindings (the "more" image resolved from the
    // skin's files) are made once, not on every reload. Null when the holder has none of that frame.
    static std::shared_ptr<NUV_HangQingCollectionViewHeader> keptIn(const platform::ui::View& holder,
                                                                    const platform::Rect& frame);

    void initWithFrame(const platform::Rect& frame) override;
    void createUI(const platform::Rect& frame);
    void layoutSubviews() override;
    void layoutUI();

    bool isExpanding() const { return isExpanding_; }
    // Open: the arrow upright and the button shown; closed: the arrow a quarter turn back and the button
    // transparent, still in place.
    void setIsExpanding(bool expanding);
    const std::shared_ptr<platform::Image>& imageExpanding() const { return imageExpanding_; }
    void setImageExpanding(const std::shared_ptr<platform::Image>& image);
    const std::shared_ptr<UQ_SkinCollector>& moreButtonImage() const { return moreButtonImage_; }
    void setMoreButtonImage(const std::shared_ptr<UQ_SkinCollector>& image);

    std::optional<std::string> title;
    std::shared_ptr<UQ_SkinCollector> titleColor;
    std::weak_ptr<NUV_HangQingCollectionViewHeaderDelegate> delegate;

    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void moreButtonDidClick(platform::ui::Button& button);

    // The views, for the page's tests and snapshots.
    const std::shared_ptr<platform::ui::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::ui::ImageView>& expandImageView() const { return expandImageView_; }
    const std::shared_ptr<platform::ui::Button>& titleButton() const { return titleBtn_; }
    const std::shared_ptr<platform::ui::Button>& moreButton() const { return button_; }
    const std::shared_ptr<platform::ui::View>& upLineView() const { return upLineView_; }
    const std::shared_ptr<platform::ui::View>& downLineView() const { return downLineView_; }

protected:
    NUV_HangQingCollectionViewHeader() = default;

private:
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::ImageView> expandImageView_;
    std::shared_ptr<platform::ui::Button> titleBtn_;
    std::shared_ptr<platform::ui::Button> button_;
    std::shared_ptr<platform::ui::View> upLineView_;
    std::shared_ptr<platform::ui::View> downLineView_;
    bool haveImage_ = false;
    bool haveMoreButton_ = false;
    bool isExpanding_ = false;
    std::shared_ptr<platform::Image> imageExpanding_;
    std::shared_ptr<UQ_SkinCollector> moreButtonImage_;
};

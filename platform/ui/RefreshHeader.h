#pragma once

#include "platform/core/Date.h"
#include "platform/ui/RefreshComponent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace platform::ui {

class ImageView;
class Label;

// The pull-down refresh header: a 54-point strip above the content of its scroll view. Pulled past its height
// it turns to pulling; let go there, it opens (the content stays 54 points lower) and refreshes until the owner
// ends it. It shows an image animation per state (idle: the frame for how far it is pulled) beside a state text
// and the time of the last update; either text may be hidden, and with both hidden the images fill the strip.
class RefreshHeader : public RefreshComponent {
    APP_OBJECT(RefreshHeader, RefreshComponent)

public:
    static constexpr double kHeight = 54;

    void initWithFrame(const Rect& frame) override;

    // Puts the header at the top of the scroll view in place of the one it had; the view then bounces however short
    // its content.
    static void attach(ScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header);
    // The header attached to the scroll view, or none.
    static std::shared_ptr<RefreshHeader> of(const ScrollView& scrollView);

    // The frames of a state, cycled over the duration (default: a tenth of a second a frame).
    void setImages(const std::vector<std::shared_ptr<Image>>& images, RefreshState state);
    void setImages(const std::vector<std::shared_ptr<Image>>& images, double duration, RefreshState state);
    const std::vector<std::shared_ptr<Image>>& images(RefreshState state) const;

    void setTitle(const std::string& title, RefreshState state);
    // Hiding a text gives its room to the others.
    void setStateLabelHidden(bool hidden);
    void setLastUpdatedTimeLabelHidden(bool hidden);
    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<Label>& lastUpdatedTimeLabel() const { return lastUpdatedTimeLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    // When refreshing last ended, this launch.
    std::optional<Date> lastUpdatedTime() const { return lastUpdatedTime_; }

    void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;

protected:
    RefreshHeader() = default;

    void setState(RefreshState state) override;
    void setPullingPercent(double percent) override;
    void placeInScrollView(ScrollView& scrollView) override;
    void placeSubviews() override;

private:
    void showImagesOfState();
    void updateTexts();

    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<Label> lastUpdatedTimeLabel_;
    std::map<RefreshState, std::vector<std::shared_ptr<Image>>> images_;
    std::map<RefreshState, double> durations_;
    std::map<RefreshState, std::string> titles_;
    std::optional<Date> lastUpdatedTime_;
};

} // namespace platform::ui

#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class UQ_InitStartAdImageViewDelegate;

// The launch advert the launch controller lays over its screen: the kept picture while its days include today,
// with a skip button and a countdown label, and a tap on it opening the advert's page; otherwise the launch image
// alone. The countdown only counts: the hand-over never waits for it. Main thread only, but for the picture: it is
// decoded only once the view is still in a window a turn after it came there (a launch that hands over at once
// never shows it), on a queue of its own and at the size it is drawn; the launch image shows until it arrives.
class UQ_InitStartAdImageView : public platform::ui::View {
    APP_OBJECT(UQ_InitStartAdImageView, platform::ui::View)

public:
    static constexpr int64_t kJumpButtonTag = 100;
    static constexpr const char* kADPicDir = "AdPicDir";
    static constexpr const char* kADPicName = "initAD";

    ~UQ_InitStartAdImageView() override;

    // Whether the validity text stored under the key names days that include today (and adverts are on).
    void setInitADValid(const std::string& key);
    // Start and end days ("yyyy-MM-dd") both count.
    static bool isAdValidWithStartTime(const std::optional<std::string>& start, const std::optional<std::string>& end);
    // The background image view, showing the launch image until the kept picture of a valid advert arrives.
    void backGroundView(const platform::Rect& frame);
    void jumpADButton_TimerLabel();
    // One tick: shows the next count, or ends the countdown after the last.
    void countDownTimer();
    void showTimeNumber();
    // The advert was tapped: the countdown stops, the button and label go, the delegate opens the page.
    void clickAD();
    void buttonAction(platform::ui::Button& button);
    // Where the kept picture is, read anew at each showing.
    static std::string adImagePath();
    // Waits until the pictures asked for so far are decoded; each reaches its view on the main loop's next turn.
    static void waitForAdImages();

    void didMoveToWindow() override;
    void layoutSubviews() override;

    std::weak_ptr<UQ_InitStartAdImageViewDelegate> uq_delegate;

    bool bValidInitAD() const { return bValidInitAD_; }
    int64_t nADTimeCount() const { return nADTimeCount_; }
    const std::shared_ptr<platform::ui::Label>& countText() const { return countText_; }
    const std::shared_ptr<platform::ui::Button>& jumpBtn() const { return jumpBtn_; }

protected:
    UQ_InitStartAdImageView() = default;
    // create(frame, key): the view for the frame, valid by the validity text under the key.
    void init(const platform::Rect& frame, const std::string& key) { initWithFrame(frame, key); }
    void initWithFrame(const platform::Rect& frame, const std::string& key);

private:
    // The picture at the background's size, decoded on the advert queue, handed to the background on the main loop.
    void loadAdImage();

    bool bValidInitAD_ = false;
    bool adImageAsked_ = false;
    std::shared_ptr<platform::ui::ImageView> background_;
    int64_t nADTimeCount_ = 0;
    std::shared_ptr<platform::ui::Label> countText_;
    std::shared_ptr<platform::ui::Button> jumpBtn_;
    platform::TimerPtr timer_;
};

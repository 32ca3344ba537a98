#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

namespace platform::ui {

// The system's video player screen, standing in without decoding: its view is a dark frame showing the poster with
// a play glyph over it; the address it would play is recorded. The host places its view where the video belongs.
class VideoPlayerViewController : public ViewController {
    APP_OBJECT(VideoPlayerViewController, ViewController, "MPMoviePlayerViewController")

public:
    const std::optional<std::string>& contentURL() const { return contentURL_; }
    void setContentURL(const std::string& url) { contentURL_ = url; }
    const std::shared_ptr<Image>& posterImage() const { return poster_; }
    void setPosterImage(const std::shared_ptr<Image>& image);
    // Run once the player has gone away.
    void setDismissCompleteBlock(std::function<void()> block) { dismissComplete_ = std::move(block); }

    // Puts the view in the key window, at the frame the player was made with.
    void showInWindow();
    // Takes the view away and runs the dismiss-complete block.
    void dismiss();
    bool isShowing() const;

    void loadView() override;

protected:
    VideoPlayerViewController() = default;
    // create(frame): a player whose view has that frame.
    using ViewController::init;
    void init(const Rect& frame);

private:
    Rect frame_;
    std::optional<std::string> contentURL_;
    std::shared_ptr<Image> poster_;
    std::function<void()> dismissComplete_;
};

} // namespace platform::ui

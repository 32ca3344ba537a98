#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
class Timer;
} // namespace platform
namespace platform::ui {
class PageControl;
class ScrollView;
class TapGestureRecognizer;
} // namespace platform::ui

class NUV_AdScrollViewDelegate {
public:
    virtual ~NUV_AdScrollViewDelegate() = default;
    virtual void NUV_AdScrollViewDidClick(int64_t index) = 0;
    virtual void NUV_AdScrollViewShow(bool shown) = 0;
};

// The framework's advert banner: pictures side by side with a copy of the last before the first and of the first
// after the last, so it turns endlessly both ways; a page indicator; a timer that turns it. Each picture is fetched
// once and kept in Documents/"AdPicDir" under a name made from its whole path. Downloads run off the main thread;
// the image list changes on the main thread only. Main thread only.
class NUV_AdScrollView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_AdScrollView, platform::ui::View)
public:
    static constexpr const char* kCacheFolder = "AdPicDir";
    static constexpr const char* kFirstPlaceholder = "ADImage.jpg";
    static constexpr int64_t kTagBase = 2344;
    static constexpr double kCornerRadius = 5;
    static constexpr double kDownloadTimeout = 20;

    ~NUV_AdScrollView() override;
    void initWithFrame(const platform::Rect& frame) override;
    void setFrame(const platform::Rect& frame) override;

    double timeInterval() const { return timeInterval_; }
    void setTimeInterval(double seconds);
    const std::vector<std::string>& imageUrlArr() const { return imageUrlArr_; }
    void setImageUrlArr(const std::vector<std::string>& paths);
    void setLocalImageArr(const std::vector<std::shared_ptr<platform::Image>>& images);
    void updateAdImages(const std::vector<std::shared_ptr<platform::Image>>& images);
    static std::optional<std::string> assembleImageURLFrom(const std::string& path);
    // The cache file's name for a picture path: a digest of the whole path with the path's extension.
    static std::string cacheNameForPath(const std::string& path);
    static bool storeImageToDocument(const platform::Data& data, const std::string& picName);
    static std::optional<std::string> imagePathInDocument(const std::string& picName);

    void tap(platform::ui::TapGestureRecognizer& recognizer);
    void timeout();
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pc_; }
    const std::vector<std::shared_ptr<platform::Image>>& images() const { return images_; }
    bool isTurning() const;
    // Downloads still on their way.
    size_t pendingDownloads() const { return pending_; }

    std::weak_ptr<NUV_AdScrollViewDelegate> delegate;

protected:
    NUV_AdScrollView() = default;

private:
    class Download;
    void download(size_t index, const std::string& path);
    void downloaded(size_t index, const std::string& path, const platform::Data& bytes);
    void downloadEnded();
    void layoutSlots();
    void placePageControl();
    int64_t nearestSlot() const;

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::PageControl> pc_;
    std::shared_ptr<platform::Timer> timer_;
    std::vector<std::shared_ptr<platform::Image>> images_;
    std::vector<std::shared_ptr<platform::Image>> localImageArr_;
    std::vector<std::string> imageUrlArr_;
    std::shared_ptr<platform::Image> placeholder_;
    platform::Size fullSize_;
    double timeInterval_ = 0;
    size_t pending_ = 0;
    size_t completions_ = 0;
    bool shownFirstSlot_ = false;
};

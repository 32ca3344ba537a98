#include "home/NUV_AdScrollView.h"

#include "foundation/NUV_PublicMethod.h"
#include "home/HomePictureAddress.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui = platform::ui;

// One picture's download: its bytes and status, handed back on the main loop.
class NUV_AdScrollView::Download : public platform::URLConnectionDelegate {
public:
    Download(std::weak_ptr<NUV_AdScrollView> owner, size_t index, std::string path)
        : owner_(std::move(owner)), index_(index), path_(std::move(path)) {}
    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>&,
                                      const platform::HTTPURLResponse& response) override {
        ok_ = response.statusCode() >= 200 && response.statusCode() < 300;
        bytes_.clear();
    }
    void connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>& connection,
                                  const platform::Data& data) override {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        // No picture is this large: the answer is cut off and counts as a failure.
        if (int64_t(bytes_.size()) > platform::LoadLimits::kImage) {
            connection->cancel();
            finish(false);
        }
    }
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>&) override { finish(ok_); }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>&, const platform::Error&) override {
        finish(false);
    }

private:
    void finish(bool ok) {
        if (done_) return;
        done_ = true;
        auto owner = owner_.lock();
        if (!owner) return;
        if (ok) owner->downloaded(index_, path_, bytes_);
        owner->downloadEnded();
    }
    std::weak_ptr<NUV_AdScrollView> owner_;
    size_t index_;
    std::string path_;
    platform::Data bytes_;
    bool ok_ = false;
    bool done_ = false;
};

NUV_AdScrollView::~NUV_AdScrollView() {
    if (timer_) timer_->invalidate();
}

void NUV_AdScrollView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    images_.reserve(3);
    scrollView_ = ui::ScrollView::create();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setBackgroundColor(platform::Color::clearColor());
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<NUV_AdScrollView>()));
    addSubview(scrollView_);
    pc_ = ui::PageControl::create();
    pc_->setUserInteractionEnabled(false);
    pc_->setHidesForSinglePage(true);
    pc_->setCurrentPage(0);
    addSubview(pc_);
    fullSize_ = frame.size;
}

void NUV_AdScrollView::setFrame(const platform::Rect& frame) {
    const platform::Size old = this->frame().size;
    View::setFrame(frame);
    fullSize_ = frame.size;
    if (frame.size != old) layoutSlots();
}

// The slots follow a new size at once: a host that resizes the banner after cached pictures were shown (the
// configurable page sets its own height) would otherwise show them at the old size, the rest of the banner empty.
void NUV_AdScrollView::layoutSlots() {
    if (!scrollView_) return;
    const double oldWidth = scrollView_->bounds().size.width;
    const double slot = oldWidth > 0 ? std::round(scrollView_->contentOffset().x / oldWidth) : 1;
    scrollView_->setFrame(bounds());
    placePageControl();
    const double w = scrollView_->bounds().size.width, h = scrollView_->bounds().size.height;
    // The slots were added left to right.
    size_t slots = 0;
    for (const auto& sub : scrollView_->subviews()) {
        if (!std::dynamic_pointer_cast<ui::ImageView>(sub)) continue;
        sub->setFrame(platform::Rect(w * double(slots), 0, w, h));
        ++slots;
    }
    if (slots < 2) return;
    scrollView_->setContentSize(platform::Size(double(slots) * w, h));
    scrollView_->setContentOffset(platform::Point(slot * w, 0));
}

void NUV_AdScrollView::setTimeInterval(double seconds) {
    timeInterval_ = seconds;
    if (seconds <= 0) return;
    if (timer_) timer_->invalidate();
    std::weak_ptr<NUV_AdScrollView> weak = sharedAs<NUV_AdScrollView>();
    timer_ = platform::RunLoop::main().scheduleTimer(seconds, true, [weak](platform::Timer&) {
        if (auto me = weak.lock()) me->timeout();
    });
}

bool NUV_AdScrollView::isTurning() const { return timer_ && timer_->isValid(); }

std::optional<std::string> NUV_AdScrollView::assembleImageURLFrom(const std::string& path) {
    return HomePictureAddress::assembleImageURLFrom(path);
}

// The last component alone would let two folders' "a.png" share a file and carry ".." into the cache: the whole
// path names the file instead.
std::string NUV_AdScrollView::cacheNameForPath(const std::string& path) {
    std::string name = platform::text::md5Hex(path);
    std::string extension = platform::text::pathExtension(path);
    const bool plain = !extension.empty() && extension.size() <= 5 &&
                       extension.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") ==
                           std::string::npos;
    return plain ? name + "." + extension : name;
}

bool NUV_AdScrollView::storeImageToDocument(const platform::Data& data, const std::string& picName) {
    if (data.empty() || picName.empty()) return false;
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName(kCacheFolder);
    auto file = platform::safeJoinPath(folder, picName);
    if (!file) return false;
    if (!platform::files::isDirectory(folder) && !platform::files::createDirectories(folder).ok()) return false;
    return platform::files::writeAtomically(*file, data).ok();
}

std::optional<std::string> NUV_AdScrollView::imagePathInDocument(const std::string& picName) {
    auto file = platform::safeJoinPath(NUV_PublicMethod::getDocumentPathWithFileName(kCacheFolder), picName);
    if (!file || !platform::files::exists(*file)) return std::nullopt;
    return *file;
}

void NUV_AdScrollView::setImageUrlArr(const std::vector<std::string>& paths) {
    imageUrlArr_ = paths;
    if (!placeholder_) placeholder_ = platform::Image::withColor(platform::Color::whiteColor());
    for (size_t i = 0; i < paths.size(); ++i) {
        std::shared_ptr<platform::Image> cached;
        if (auto file = imagePathInDocument(cacheNameForPath(paths[i]))) cached = platform::Image::fromFile(*file);
        if (cached) {
            images_.push_back(cached);
            updateAdImages(images_);
            continue;
        }
        if (images_.empty()) {
            images_.push_back(platform::Image::named(kFirstPlaceholder));
            updateAdImages(images_);
        } else {
            images_.push_back(placeholder_);
        }
        download(images_.size() - 1, paths[i]);
    }
}

void NUV_AdScrollView::download(size_t index, const std::string& path) {
    auto url = assembleImageURLFrom(path);
    ++pending_;
    ++completions_;
    if (!url) {
        std::weak_ptr<NUV_AdScrollView> weak = sharedAs<NUV_AdScrollView>();
        platform::RunLoop::main().post([weak] {
            if (auto me = weak.lock()) me->downloadEnded();
        });
        return;
    }
    platform::URLConnection::connectionWithRequest(
        platform::URLRequest(*url, kDownloadTimeout),
        std::make_shared<Download>(sharedAs<NUV_AdScrollView>(), index, path));
}

void NUV_AdScrollView::downloaded(size_t index, const std::string& path, const platform::Data& bytes) {
    auto image = platform::Image::fromData(bytes);
    if (!image || index >= images_.size()) return;
    images_[index] = image;
    if (!storeImageToDocument(bytes, cacheNameForPath(path)))
        std::fprintf(stderr, "advert banner: a picture could not be cached\n");
}

// Every completion registered while downloads were on their way rebuilds once they have all ended.
void NUV_AdScrollView::downloadEnded() {
    if (pending_ > 0) --pending_;
    if (pending_ > 0) return;
    const size_t rebuilds = completions_;
    completions_ = 0;
    for (size_t i = 0; i < rebuilds; ++i) updateAdImages(images_);
}

void NUV_AdScrollView::setLocalImageArr(const std::vector<std::shared_ptr<platform::Image>>& images) {
    localImageArr_ = images;
    updateAdImages(localImageArr_);
}

void NUV_AdScrollView::updateAdImages(const std::vector<std::shared_ptr<platform::Image>>& images) {
    auto keep = shared_from_this();
    const bool shown = !images.empty();
    if (auto d = delegate.lock()) d->NUV_AdScrollViewShow(shown);
    const platform::Rect old = frame();
    setFrame(platform::Rect(old.origin, shown ? fullSize_ : platform::Size(0, 0)));
    scrollView_->setFrame(bounds());
    placePageControl();
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews()))
        if (std::dynamic_pointer_cast<ui::ImageView>(sub)) sub->removeFromSuperview();
    const double w = scrollView_->bounds().size.width, h = scrollView_->bounds().size.height;
    const size_t u = imageUrlArr_.size(), n = images.size();
    auto slot = [&](size_t position, const std::shared_ptr<platform::Image>& image, int64_t tag, bool rounded) {
        auto view = ui::ImageView::create(platform::Rect(w * double(position), 0, w, h));
        view->setImage(image);
        view->setTag(tag);
        view->setUserInteractionEnabled(true);
        if (rounded) {
            view->layer()->setCornerRadius(kCornerRadius);
            view->setClipsToBounds(true);
        }
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(sharedAs<NUV_AdScrollView>(), &NUV_AdScrollView::tap);
        view->addGestureRecognizer(tap);
        scrollView_->addSubview(view);
    };
    if (shown && u < 2) {
        slot(0, images[0], kTagBase, false);
    } else if (shown) {
        slot(0, images[n - 1], kTagBase - 1 + int64_t(n), true);
        for (size_t k = 1; k <= n; ++k) slot(k, images[k - 1], kTagBase - 1 + int64_t(k), true);
        slot(n + 1, images[0], kTagBase, false);
        scrollView_->setContentSize(platform::Size(double(n + 2) * w, h));
        // The first layout shows the first picture; later rebuilds keep the position.
        if (!shownFirstSlot_ && w > 0) {
            shownFirstSlot_ = true;
            scrollView_->setContentOffset(platform::Point(w, 0));
        }
    }
    pc_->setNumberOfPages(int64_t(n));
    placePageControl();
}

// The design's 20 x 10 strip 38 points above the bottom holds one dot: it widens about the banner's middle to the
// dots it shows, so none is clipped.
void NUV_AdScrollView::placePageControl() {
    const platform::Size dots = ui::PageControl::sizeForNumberOfPages(pc_->numberOfPages());
    const double width = std::max(20.0, dots.width), height = std::max(10.0, dots.height);
    const double top = frame().size.height - 38 + (10 - height) / 2;
    pc_->setFrame(platform::Rect((bounds().size.width - width) / 2, top, width, height));
}

void NUV_AdScrollView::timeout() {
    if (images_.size() < 2) return;
    const double w = scrollView_->bounds().size.width;
    scrollView_->setContentOffset(platform::Point(double(pc_->currentPage() + 2) * w, 0), true);
}

int64_t NUV_AdScrollView::nearestSlot() const {
    const double w = scrollView_->bounds().size.width;
    if (w <= 0) return 0;
    return int64_t(std::trunc((scrollView_->contentOffset().x + w / 2) / w));
}

void NUV_AdScrollView::scrollViewDidScroll(ui::ScrollView&) {
    const int64_t u = int64_t(imageUrlArr_.size()), e = nearestSlot();
    if (u == 0) return;
    pc_->setCurrentPage(e == u + 1 ? 0 : e == 0 ? u - 1 : e - 1);
}

void NUV_AdScrollView::scrollViewWillBeginDragging(ui::ScrollView&) {
    if (timer_) timer_->invalidate();
}

void NUV_AdScrollView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) {
    setTimeInterval(timeInterval_);
    if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void NUV_AdScrollView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    const int64_t u = int64_t(imageUrlArr_.size()), e = nearestSlot();
    const double w = scrollView_->bounds().size.width;
    if (u < 2) return;
    if (e == u + 1)
        scrollView_->setContentOffset(platform::Point(w, 0));
    else if (e == 0)
        scrollView_->setContentOffset(platform::Point(double(u) * w, 0));
}

void NUV_AdScrollView::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
    scrollViewDidEndDecelerating(scrollView);
}

void NUV_AdScrollView::tap(ui::TapGestureRecognizer& recognizer) {
    auto view = recognizer.view();
    if (!view) return;
    if (auto d = delegate.lock()) d->NUV_AdScrollViewDidClick(view->tag() - kTagBase);
}

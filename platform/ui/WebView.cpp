/*
 * Shows web pages by joining three parts: an engine view that loads and draws, a scroll view that
 * mirrors the document's size and offset, and a delegate that decides on navigations and hears of
 * loads. Commands go straight to the engine view; its callbacks come back through Page, which
 * posts them to the main run loop, except for dialogs and drawn frames, which are taken at once.
 * Script evaluation waits in place by running the engine's dispatch until the answer is in or time
 * runs out. Local PDF files bypass the engine and are shown as a column of images in the scroll
 * view. initWithFrame must run before the other calls, since it makes the engine view they use.
 */
#include "platform/ui/WebView.h"

#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PDFPages.h"
#include "platform/network/URLError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/detail/WebDataSync.h"
#include "platform/ui/detail/WebEngine.h"
#include "platform/ui/detail/WebEngineModule.h"
#include "platform/ui/detail/WebScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::ui {

using detail::WebEngineDialog;
using detail::WebEngineFailure;
using detail::WebEngineNavigation;

// The view's side of its engine page. Engine calls arrive during the engine's dispatch, so everything that
// reaches the delegate or the view tree is posted to the run loop, in order.
struct WebView::Page final : detail::WebEngineViewClient {
    // Weak because the view owns this page; a strong pointer would keep both alive for ever.
    std::weak_ptr<WebView> owner;
    std::unique_ptr<detail::WebEngineView> engineView;

    // Posts fn to the main run loop, to be called with the view. The closure copies owner instead
    // of capturing this, because the page goes with its view; if the view is gone by then, the
    // call is dropped.
    template <class Fn>
    void later(Fn fn) {
        RunLoop::main().post([owner = owner, fn = std::move(fn)]() mutable {
            if (auto view = owner.lock()) fn(*view);
        });
    }

    // Does not use later(), which would drop decide along with a dead view. The engine waits for
    // an answer, so a view that is gone answers false.
    void navigationRequested(const WebEngineNavigation& navigation, std::function<void(bool)> decide) override {
        RunLoop::main().post([owner = owner, navigation, decide = std::move(decide)] {
            auto view = owner.lock();
            if (!view) return decide(false);
            view->askDelegate(navigation.url, navigation.navigationType, decide);
        });
    }

    void loadStarted(const std::string& url) override {
        later([url](WebView& view) {
            view.loading_ = true;
            // The request given to loadRequest is kept when the engine reports the same URL, so
            // its cache policy and time-out stay readable. Another URL, such as a followed link,
            // gets a fresh request.
            if (!view.request_ || view.request_->url != url) view.request_ = URLRequest(url);
            if (auto delegate = view.delegate()) delegate->webViewDidStartLoad(view);
        });
    }

    void loadCommitted(const std::string& url) override {
        later([url](WebView& view) {
            view.mainDocumentURL_ = url;
            // The frames of the page before went with it.
            view.frameDocumentURLs_.clear();
            // Cleared with the list, since it tells only of documents that did not fit for the
            // current page.
            view.frameDocumentsOverflowed_ = false;
            if (!view.request_ || view.request_->url != url) view.request_ = URLRequest(url);
            // Remembers what is on show; loadFailed goes back to this when a later load ends
            // before it is committed.
            view.shownRequest_ = view.request_;
        });
    }

    void loadFinished(const std::string& url) override {
        later([url](WebView& view) {
            // Cookies the page's responses and scripts set are in the store when the delegate hears of it.
            detail::WebDataSync::noteURL(url);
            detail::WebDataSync::pullCookies(detail::sharedWebEngine());
            view.loading_ = false;
            // Counted before the delegate is told, so a delegate reading endedLoadCount() finds
            // this load included.
            ++view.endedLoads_;
            if (auto delegate = view.delegate()) delegate->webViewDidFinishLoad(view);
        });
    }

    void loadFailed(const WebEngineFailure& failure) override {
        later([failure](WebView& view) {
            view.loading_ = false;
            // The failed load is no longer current: request() answers the last committed request
            // again, or nothing if no page was ever committed.
            view.request_ = view.shownRequest_;
            ++view.endedLoads_;
            auto error = makeURLError(failure.code, failure.url, failure.message);
            // Only the domain changes here; the code, URL and message stay as makeURLError set
            // them.
            if (failure.code == detail::kWebEngineFrameLoadInterrupted) error.domain = kWebKitErrorDomain;
            if (auto delegate = view.delegate()) delegate->webViewDidFailLoadWithError(view, error);
        });
    }

    void documentReceived(const std::string& url) override {
        later([url](WebView& view) { view.noteFrameDocument(url); });
    }

    void scriptDialog(WebEngineDialog type, const std::string& message) override {
        // Recorded at once: a dialog shown during an evaluation is there when the evaluation returns.
        auto view = owner.lock();
        if (!view) return;
        auto& dialogs = view->scriptDialogs_;
        // Drops the oldest entry when full: the 65th dialog pushes out the first, and the order of
        // the rest stays.
        if (dialogs.size() >= kScriptDialogLimit) dialogs.erase(dialogs.begin());
        // The cast needs the engine's dialog types to have the same numbers as
        // WebViewScriptDialog::Kind.
        dialogs.push_back({static_cast<WebViewScriptDialog::Kind>(type), message});
    }

    // Copies the engine's pixels into an image for the view's layer, at once and not through the
    // run loop.
    void frameDrawn(const uint32_t* pixels, int width, int height, int strideBytes) override {
        auto view = owner.lock();
        if (!view || width <= 0 || height <= 0) return;
        std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row) {
            // Rows start strideBytes apart, which may be more than width * 4, so each is copied by
            // itself into a buffer without gaps.
            auto* source = reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(row) * strideBytes;
            std::memcpy(argb.data() + static_cast<size_t>(row) * width, source, static_cast<size_t>(width) * 4);
        }
        // Pixels per point: a frame 640 pixels wide in a view 320 points wide gives 2. A view of
        // no width takes 1, which avoids dividing by zero.
        double scale = view->bounds().size.width > 0 ? width / view->bounds().size.width : 1;
        view->layer()->setContents(Image::fromPixels(width, height, std::move(argb), scale));
        ++view->drawnFrames_;
    }

    void pageGeometryChanged(double contentWidth, double contentHeight, double scrollX, double scrollY) override {
        later([=](WebView& view) {
            view.pageGeometryChanged(Size{contentWidth, contentHeight}, Point{scrollX, scrollY});
        });
    }
};

WebView::WebView() = default;

WebView::~WebView() {
    // Ends the page's load and its engine calls before anything of the view goes.
    if (page_) page_->engineView.reset();
}

void WebView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(Color::white(1));
    auto scrollView = detail::WebScrollView::create(Rect{{0, 0}, frame.size});
    // Carries offsets set on the scroll view to the page. The capture is weak because the view
    // owns the scroll view, which holds this closure.
    scrollView->onScroll = [weak = std::weak_ptr<WebView>(sharedAs<WebView>())](Point offset) {
        if (auto self = weak.lock(); self && self->page_ && self->page_->engineView)
            self->page_->engineView->scrollTo(offset.x, offset.y);
    };
    scrollView_ = scrollView;
    addSubview(scrollView_);
    page_ = std::make_unique<Page>();
    // Set before createView, so that an engine call arriving early already finds the view.
    page_->owner = sharedAs<WebView>();
    auto& engine = detail::sharedWebEngine();
    // Width and height are rounded to whole points and kept at 1 or more: 320.5 becomes 321, and
    // an empty frame gives a 1 by 1 page.
    page_->engineView = engine.createView(
        *page_, std::max(1, int(std::lround(frame.size.width))), std::max(1, int(std::lround(frame.size.height))),
        Screen::main().scale(), sharesWebProcess() ? detail::WebEngineProcess::Shared : detail::WebEngineProcess::Own);
    page_->engineView->setBackgroundColor(0, 0, 0, 0);
}

void WebView::setFrame(const Rect& frame) {
    // The base class goes first, because sizeChanged reads the new size back from bounds().
    View::setFrame(frame);
    sizeChanged();
}

void WebView::setBounds(const Rect& bounds) {
    View::setBounds(bounds);
    sizeChanged();
}

// Fits the scroll view and the engine page to the view's size. The checks let it be called before
// initWithFrame has made them.
void WebView::sizeChanged() {
    if (scrollView_) scrollView_->setFrame(Rect{{0, 0}, bounds().size});
    if (page_ && page_->engineView)
        page_->engineView->setSize(std::max(1, int(std::lround(bounds().size.width))),
                                   std::max(1, int(std::lround(bounds().size.height))), Screen::main().scale());
}

void WebView::loadRequest(const URLRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    // Must come before showPDF, which overwrites pdfPages_: the old pages would otherwise stay in
    // the scroll view with nothing left to remove them.
    removePDF();
    if (showPDF(request)) return;
    loadedAnything_ = true;
    // Set at once, so request() answers the new request before the engine reports a start.
    request_ = request;
    bool bypass = request.cachePolicy == URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    page_->engineView->loadURL(request.url, bypass, request.timeoutInterval);
}

void WebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    APP_ASSERT_MAIN_THREAD();
    removePDF();
    loadedAnything_ = true;
    request_ = URLRequest(baseURL.value_or("about:blank"));
    page_->engineView->loadHTML(html, baseURL.value_or(""));
}

// These calls leave request_ and loading_ alone; both follow later from the engine's callbacks.
void WebView::stopLoading() { page_->engineView->stopLoading(); }
void WebView::reload() { page_->engineView->reload(); }
void WebView::goBack() { page_->engineView->goBack(); }
void WebView::goForward() { page_->engineView->goForward(); }
bool WebView::canGoBack() const { return page_->engineView->canGoBack(); }
bool WebView::canGoForward() const { return page_->engineView->canGoForward(); }

void WebView::touchesBegan(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    auto point = touches.front()->locationInView(this);
    becomeFirstResponder();
    // The pointer is moved first, so the page has it at the touched point when the press arrives.
    // Only the first touch of the set is used.
    page_->engineView->pointerMove(point.x, point.y);
    page_->engineView->pointerButton(point.x, point.y, true);
}

void WebView::touchesMoved(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    auto point = touches.front()->locationInView(this);
    page_->engineView->pointerMove(point.x, point.y);
}

void WebView::touchesEnded(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    auto point = touches.front()->locationInView(this);
    page_->engineView->pointerButton(point.x, point.y, false);
}

void WebView::touchesCancelled(const TouchSet& touches, const Event*) {
    // The scroll view took the touch for a drag: the press ends outside the page, so it clicks nothing.
    if (touches.empty()) return;
    page_->engineView->pointerButton(-1, -1, false);
}

// Decodes UTF-8 and sends one key per code point. The lead byte gives the length n and its low
// bits, and each following byte adds six more. For the bytes C3 A9, n is 2, the mask 0xFF >> 3
// leaves 3, and (3 << 6) | 0x29 is 0xE9.
void WebView::insertText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t codePoint = n == 1 ? lead : lead & (0xFF >> (n + 1));
        // The second condition stops at the end of the text, so a sequence cut short reads no byte
        // past it.
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        page_->engineView->keyTyped(codePoint);
        i += n;
    }
}

// 0x08 is the ASCII backspace. It goes to the page as a typed key because the page, not the view,
// holds the text.
void WebView::deleteBackward() { page_->engineView->keyTyped(0x08); }

void WebView::setTLSPolicy(TLSPolicy policy) {
    tlsPolicy_ = std::move(policy);
    std::vector<std::vector<uint8_t>> anchors;
    // In mode None the engine gets an empty list, even if the policy carries certificates; this
    // also takes back anchors set by an earlier policy.
    if (tlsPolicy_.pinningMode != TLSPolicy::PinningMode::None) anchors = tlsPolicy_.pinnedCertificates;
    page_->engineView->setTrustAnchors(anchors);
}

void WebView::pageGeometryChanged(Size contentSize, Point offset) {
    // The cast holds because initWithFrame makes scrollView_ as a WebScrollView.
    std::static_pointer_cast<detail::WebScrollView>(scrollView_)->followPage(contentSize, offset);
}

// Puts one navigation to the delegate and passes its answer to the engine through decide; without
// a delegate it is allowed. The main document given is the last committed one, so it is the page
// being left, not the one asked for.
void WebView::askDelegate(const std::string& url, int type, const std::function<void(bool)>& decide) {
    URLRequest request(url);
    request.mainDocumentURL = mainDocumentURL_;
    bool allow = true;
    if (auto delegate = this->delegate())
        allow = delegate->webViewShouldStartLoadWithRequest(*this, request, static_cast<WebViewNavigationType>(type));
    if (allow) {
        detail::WebDataSync::noteURL(url);
        // Runs before decide, while the navigation is still held, so the engine's data is brought
        // up to date before the request can go out.
        detail::WebDataSync::synchroniseBeforeNavigation(detail::sharedWebEngine());
    }
    decide(allow);
}

void WebView::noteFrameDocument(const std::string& url) {
    // Without a '#', find gives npos and the whole URL is kept. URLs that differ only after the
    // '#' count as one document.
    const std::string document = url.substr(0, url.find('#'));
    if (document.starts_with("about:")) return;
    if (std::find(frameDocumentURLs_.begin(), frameDocumentURLs_.end(), document) != frameDocumentURLs_.end()) return;
    // Tested after the search for duplicates, so a full list overflows only when a new, 33rd
    // document comes.
    if (frameDocumentURLs_.size() >= kFrameDocumentLimit) {
        frameDocumentsOverflowed_ = true;
        return;
    }
    frameDocumentURLs_.push_back(document);
}

// Returns false for anything but a local PDF, and loadRequest then hands the request to the
// engine. A PDF that yields no pages still counts as shown and is reported as finished.
bool WebView::showPDF(const URLRequest& request) {
    constexpr std::string_view kFileScheme = "file://";
    if (!request.url.starts_with(kFileScheme)) return false;
    const std::string encoded = request.url.substr(kFileScheme.size());
    // Turns escapes such as %20 back into the characters of the file's name; text that cannot be
    // decoded is used as it stands.
    const std::string path = text::percentDecode(encoded).value_or(encoded);
    if (!isPDFFile(path)) return false;
    const double width = bounds().size.width;
    auto pages = renderPDFPages(path, width, Screen::main().scale());
    pdfPages_ = View::create(Rect{0, 0, width, 0});
    pdfPages_->setBackgroundColor(Color::white(1));
    double y = 0;
    for (const auto& page : pages) {
        auto pageView = ImageView::create(page);
        pageView->setFrame(Rect{0, y, width, page->size().height});
        pdfPages_->addSubview(pageView);
        y += page->size().height;
    }
    // The white ground fills at least the view, while the content size below is the pages' own
    // height. Two pages of 400 in a view 600 high give 800 for both; one page gives a ground of
    // 600 and a content height of 400.
    pdfPages_->setFrame(Rect{0, 0, width, std::max(y, bounds().size.height)});
    scrollView_->addSubview(pdfPages_);
    std::static_pointer_cast<detail::WebScrollView>(scrollView_)->followPage(Size{width, y}, Point{0, 0});
    request_ = request;
    shownRequest_ = request;
    loading_ = true;
    // Heard from the run loop, as the engine's loads are.
    RunLoop::main().post([weak = std::weak_ptr<WebView>(sharedAs<WebView>())] {
        auto view = weak.lock();
        if (!view) return;
        view->loading_ = false;
        ++view->endedLoads_;
        if (auto delegate = view->delegate()) delegate->webViewDidStartLoad(*view);
        // The delegate is fetched again because the first call may have replaced or released it.
        if (auto delegate = view->delegate()) delegate->webViewDidFinishLoad(*view);
    });
    return true;
}

// Does nothing when no PDF is shown, so both load methods call it without checking. The reset also
// brings shownPDFPageCount() back to 0.
void WebView::removePDF() {
    if (!pdfPages_) return;
    pdfPages_->removeFromSuperview();
    pdfPages_.reset();
}

// showPDF adds one image view per page and nothing else, so the subviews count the pages.
size_t WebView::shownPDFPageCount() const { return pdfPages_ ? pdfPages_->subviews().size() : 0; }

namespace {
// When empty, evaluations use kScriptEvaluationTimeout.
std::optional<double> scriptEvaluationTimeout;
// Read once per view, in initWithFrame; a later change leaves existing views in the process they
// have.
bool sharedWebProcess = false;
} // namespace

void WebView::setSharesWebProcess(bool shared) {
    APP_ASSERT_MAIN_THREAD();
    sharedWebProcess = shared;
}

bool WebView::sharesWebProcess() { return sharedWebProcess; }

void WebView::setScriptEvaluationTimeoutForTesting(std::optional<double> seconds) {
    APP_ASSERT_MAIN_THREAD();
    scriptEvaluationTimeout = seconds;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    APP_ASSERT_MAIN_THREAD();
    if (!loadedAnything_ || !page_->engineView) return {};
    struct Answer {
        bool done = false;
        std::optional<std::string> text;
    };
    // Shared with the callback, because after a time-out this function returns while the engine
    // may still hold the callback; a late answer then writes to memory that still exists.
    auto answer = std::make_shared<Answer>();
    page_->engineView->evaluate(script, [answer](std::optional<std::string> text) {
        answer->done = true;
        answer->text = std::move(text);
    });
    // Runs the engine's dispatch on this thread until the callback has set done. Engine callbacks
    // that go through later() are only posted meanwhile, so the delegate is not called from inside
    // the wait.
    if (!detail::sharedWebEngine().dispatchUntil([&] { return answer->done; },
                                                 scriptEvaluationTimeout.value_or(kScriptEvaluationTimeout))) {
        // A page that does not answer holds its process: end it, as the phone ends a script that runs too long.
        page_->engineView->terminatePage();
        return {};
    }
    return answer->text.value_or("");
}

} // namespace platform::ui

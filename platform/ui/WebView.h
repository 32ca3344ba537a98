#pragma once

#include "platform/network/TLSPolicy.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ScrollView;

// A load whose response the view does not show (a file the phone would download) fails with this error.
inline constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
inline constexpr int64_t kWebKitErrorFrameLoadInterruptedByPolicyChange = 102;

// Which page texts the phone would turn into links; stored only (the engine detects nothing).
enum class DataDetectorTypes : uint32_t {
    None = 0,
    PhoneNumber = 1 << 0,
    Link = 1 << 1,
    Address = 1 << 2,
    CalendarEvent = 1 << 3,
    All = 0xFFFFFFFF,
};

// A page dialog (alert, confirm, prompt) the view answered at once: confirm false, prompt nothing.
struct WebViewScriptDialog {
    enum class Kind { Alert = 0, Confirm = 1, Prompt = 2, BeforeUnload = 3 };
    Kind kind = Kind::Alert;
    std::string message;
};

// A view showing web pages: local files (which show the files beside them and load http(s) addresses, but read
// no file), remote pages (which never reach a local file) and HTML texts. A page's new window opens in the view
// itself. Its delegate is asked before every navigation and hears start, finish and failure of main-frame loads
// (failures are URL-loading errors with the failing URL). Scripts evaluate synchronously on the main thread. A
// view in no window loads and runs its page as a shown one does.
//
// The engine (one per process, made with the first web view) runs in its own processes; page time is real
// time, so the platform's test clock does not drive it. Delegate calls come from the run loop, never from
// inside an evaluation.
class WebView : public View, public TextInput {
    APP_OBJECT(WebView, View, "UIWebView")

public:
    // The longest a synchronous evaluation waits for the page (seconds of real time); a page that does not
    // answer by then (a script looping for ever) is ended and the evaluation answers empty text.
    static constexpr double kScriptEvaluationTimeout = 3.0;
    // Shortens the bound for the evaluations that follow (nothing: back to kScriptEvaluationTimeout), so that a
    // test sees a page ended without waiting out the whole bound in real time.
    static void setScriptEvaluationTimeoutForTesting(std::optional<double> seconds);
    // Whether the views made from now on show their pages in one web process they share (off: each view's page
    // starts a process of its own). Sharing saves a process start per view where the pages' isolation is not the
    // subject; a page that ends the shared process (ended for not answering, a crash) ends every page in it.
    static void setSharesWebProcess(bool shared);
    static bool sharesWebProcess();

    ~WebView() override;
    void initWithFrame(const Rect& frame) override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }

    // A file or http(s) URL. A load not finished within the request's time-out fails with a time-out;
    // ReloadIgnoringLocalCacheData bypasses the engine's cache. The engine shows no PDF: a file whose bytes begin
    // "%PDF-" shows its pages, drawn to the view's width one below the other in the scroll view.
    void loadRequest(const URLRequest& request);
    // An HTML text, its relative URLs resolved against the base (none: about:blank).
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL);
    void stopLoading();
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    // The main frame's current request: the loading one, else the shown one.
    const std::optional<URLRequest>& request() const { return request_; }
    // The documents the page's frames received since the main document was shown, distinct and without their
    // fragments; about: documents, which take the origin of the frame that made them, are not listed. The engine
    // does not say which frame asks for a navigation: the main document or any of these may have. At most
    // kFrameDocumentLimit are kept; frameDocumentsOverflowed() tells that more came.
    static constexpr size_t kFrameDocumentLimit = 32;
    const std::vector<std::string>& frameDocumentURLs() const { return frameDocumentURLs_; }
    bool frameDocumentsOverflowed() const { return frameDocumentsOverflowed_; }
    bool loading() const { return loading_; }

    // Runs the script in the page's own world and answers String() of its completion value; empty text for
    // undefined, null, an exception, a view that has loaded nothing, and a page that does not answer within
    // kScriptEvaluationTimeout. Navigations the script starts reach the delegate after this returns.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    // The page's scroll view: content size and offset follow the document (CSS pixels are points);
    // setting the offset scrolls the page.
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    uint32_t dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(uint32_t types) { dataDetectorTypes_ = types; }
    // How https pages are trusted: the system's anchors by default, or pinned certificates.
    const TLSPolicy& tlsPolicy() const { return tlsPolicy_; }
    void setTLSPolicy(TLSPolicy policy);

    // Dialogs the pages showed, in order (for tests): the latest kScriptDialogLimit, so that a page showing dialogs
    // without end keeps no more of them.
    static constexpr size_t kScriptDialogLimit = 64;
    const std::vector<WebViewScriptDialog>& scriptDialogs() const { return scriptDialogs_; }
    // Frames the engine has drawn into the layer, and main-frame loads finished or failed, so far (waits).
    uint64_t drawnFrameCount() const { return drawnFrames_; }
    uint64_t endedLoadCount() const { return endedLoads_; }
    // The PDF pages shown in place of a page, or none.
    size_t shownPDFPageCount() const;

    // Touches reach the page as pointer events at the touched point (a drag scrolls through the scroll view);
    // a touch makes the view the first responder, so typed keys reach the page's focused field.
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    bool canBecomeFirstResponder() const override { return true; }
    // The page keeps its own text: typing sends keys, and the view reports no text of its own.
    bool hasText() const override { return false; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    std::string inputText() const override { return {}; }
    text::Range selectedRange() const override { return {0, 0}; }
    void setSelectedRange(text::Range) override {}

    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

protected:
    WebView();

private:
    struct Page;
    void sizeChanged();
    void pageGeometryChanged(Size contentSize, Point offset);
    void askDelegate(const std::string& url, int type, const std::function<void(bool)>& decide);
    void noteFrameDocument(const std::string& url);
    bool showPDF(const URLRequest& request);
    void removePDF();

    std::weak_ptr<WebViewDelegate> delegate_;
    std::unique_ptr<Page> page_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<View> pdfPages_;
    std::optional<URLRequest> request_;
    std::optional<URLRequest> shownRequest_;
    std::optional<std::string> mainDocumentURL_;
    std::vector<std::string> frameDocumentURLs_;
    bool frameDocumentsOverflowed_ = false;
    TLSPolicy tlsPolicy_;
    std::vector<WebViewScriptDialog> scriptDialogs_;
    uint32_t dataDetectorTypes_ = 0;
    uint64_t drawnFrames_ = 0;
    uint64_t endedLoads_ = 0;
    bool loading_ = false;
    bool loadedAnything_ = false;
    bool evaluating_ = false;
};

} // namespace platform::ui

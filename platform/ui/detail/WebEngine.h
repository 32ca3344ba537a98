#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The web engine as the web view sees it: plain types only, so that no engine, GLib or Wayland header
// reaches the platform's own code. The engine lives in a module of its own (opened with the first web
// view), so that processes that show no page never load it.
namespace platform::ui::detail {

// A navigation the engine asks about before anything is fetched.
struct WebEngineNavigation {
    std::string url;        // absolute, as the engine resolved it
    int navigationType = 5; // the web view's navigation types (link 0 ... other 5)
    std::string httpMethod = "GET";
};

// The code of a load whose response the view does not show (one the engine would download).
inline constexpr int64_t kWebEngineFrameLoadInterrupted = 102;

// Why a main-frame load failed, in the URL-loading domain's codes (or kWebEngineFrameLoadInterrupted).
struct WebEngineFailure {
    std::string url;
    int64_t code = 0;
    std::string message;
};

// Page dialogs, answered at once by the engine (confirm false, prompt nothing).
enum class WebEngineDialog { Alert = 0, Confirm = 1, Prompt = 2, BeforeUnload = 3 };

// What the engine tells its view. Calls come from the engine's dispatch; a client must not call back into
// the engine's dispatch from them (defer to the run loop instead).
class WebEngineViewClient {
public:
    virtual ~WebEngineViewClient() = default;
    // decide must be called exactly once; true lets the navigation go on.
    virtual void navigationRequested(const WebEngineNavigation& navigation, std::function<void(bool)> decide) = 0;
    virtual void loadStarted(const std::string& url) = 0;
    virtual void loadCommitted(const std::string& url) = 0;
    virtual void loadFinished(const std::string& url) = 0;
    virtual void loadFailed(const WebEngineFailure& failure) = 0;
    // A document the engine is about to show, in the main frame or in any of its frames (the engine does not say
    // which), as its response arrived; a frame's page can keep none of its documents from being reported.
    virtual void documentReceived(const std::string& /*url*/) {}
    virtual void scriptDialog(WebEngineDialog type, const std::string& message) = 0;
    // A frame the engine drew: premultiplied ARGB32 words, rows strideBytes apart; valid during the call.
    virtual void frameDrawn(const uint32_t* pixels, int width, int height, int strideBytes) = 0;
    // The document's size and scroll position in CSS pixels.
    virtual void pageGeometryChanged(double contentWidth, double contentHeight, double scrollX, double scrollY) = 0;
};

class WebEngineView {
public:
    virtual ~WebEngineView() = default;
    // A load not finished after timeoutSeconds of real time fails with a time-out.
    virtual void loadURL(const std::string& url, bool bypassCache, double timeoutSeconds) = 0;
    // baseURL empty: no base (about:blank).
    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void stopLoading() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual bool isLoading() const = 0;
    // Runs the script in the page's own world; done gets String() of the completion value, or nothing for
    // undefined, null and a thrown exception. done is not called after the view is gone.
    virtual void evaluate(const std::string& script, std::function<void(std::optional<std::string>)> done) = 0;
    // https trust: the system's anchors when empty, else these DER certificates are the only anchors (the
    // host checked). A main frame that fails fails with an untrusted-certificate error.
    virtual void setTrustAnchors(const std::vector<std::vector<uint8_t>>& derCertificates) = 0;
    // Ends the page's process when it no longer answers (a script looping for ever); the view shows nothing
    // until its next load.
    virtual void terminatePage() = 0;
    // Size in CSS pixels, drawn at the scale.
    virtual void setSize(int width, int height, double scale) = 0;
    // Shown behind a transparent page (components 0...1).
    virtual void setBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual void scrollTo(double x, double y) = 0;
    // Input at a point of the view (CSS pixels).
    virtual void pointerMove(double x, double y) = 0;
    virtual void pointerButton(double x, double y, bool pressed) = 0;
    // One key press for the character ("\n" the return key, U+0008 the backspace key).
    virtual void keyTyped(uint32_t codePoint) = 0;
};

// A cookie as the engine keeps it.
struct WebEngineCookie {
    std::string name;
    std::string value;
    std::string domain; // no leading dot
    std::string path = "/";
    double expires = 0; // seconds since 1970; 0: a session cookie
    bool hostOnly = true;
    bool secure = false;
    bool httpOnly = false;
};

enum class WebEngineCookiePolicy { Always = 0, Never = 1, NoThirdParty = 2 };

// Where a view's page runs: in a web process of its own, or in the one process the engine's shared views start in
// (a later navigation to another site may still move a page to a process of that site's).
enum class WebEngineProcess { Own, Shared };

class WebEngine {
public:
    virtual ~WebEngine() = default;
    // The engine's cookies (shared by its pages): those that go with a request to the URL, and replacing
    // them all. done is called from the engine's dispatch.
    virtual void cookiesForURL(const std::string& url, std::function<void(std::vector<WebEngineCookie>)> done) = 0;
    virtual void replaceCookies(const std::vector<WebEngineCookie>& cookies, std::function<void()> done) = 0;
    virtual void setCookiePolicy(WebEngineCookiePolicy policy) = 0;
    // The engine's HTTP cache: emptied, or switched off and on.
    virtual void removeCachedResponses() = 0;
    virtual void setCacheEnabled(bool enabled) = 0;
    virtual std::unique_ptr<WebEngineView> createView(WebEngineViewClient& client, int width, int height, double scale,
                                                      WebEngineProcess process = WebEngineProcess::Own) = 0;
    // Dispatches what is ready without waiting; true when there was work.
    virtual bool dispatchPending() = 0;
    // Dispatches, waiting for the engine, until done() or timeoutSeconds of real time; returns done().
    virtual bool dispatchUntil(const std::function<bool()>& done, double timeoutSeconds) = 0;
};

struct WebEngineSettings {
    std::string dataDirectory;  // website data
    std::string cacheDirectory; // the engine's HTTP cache
};

// The module's one entry point (extern "C"), made once per process.
using CreateWebEngineFunction = WebEngine* (*)(const WebEngineSettings& settings);
inline constexpr const char* kCreateWebEngineSymbol = "platform_createWebEngine";

} // namespace platform::ui::detail

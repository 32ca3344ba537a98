#include "platform/ui/detail/WebEngineModule.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/network/URLError.h"
#include "platform/ui/detail/WebEngine.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform::ui::detail {
namespace {

// Stands in when the engine's module cannot be opened: every load fails, every evaluation answers nothing.
class UnavailableWebEngine final : public WebEngine {
public:
    explicit UnavailableWebEngine(std::string reason) : reason_(std::move(reason)) {}

    // Each view copies the reason but holds the client by reference, so the client must outlive
    // the view's loads.
    std::unique_ptr<WebEngineView> createView(WebEngineViewClient& client, int, int, double,
                                              WebEngineProcess) override {
        return std::make_unique<View>(client, reason_);
    }
    void cookiesForURL(const std::string&, std::function<void(std::vector<WebEngineCookie>)> done) override {
        done({});
    }
    void replaceCookies(const std::vector<WebEngineCookie>&, std::function<void()> done) override { done(); }
    void setCookiePolicy(WebEngineCookiePolicy) override {}
    void removeCachedResponses() override {}
    void setCacheEnabled(bool) override {}
    bool dispatchPending() override { return false; }
    // Tests the condition once and ignores the time-out: the cookie calls above have already
    // answered, so a wait on them holds at once.
    bool dispatchUntil(const std::function<bool()>& done, double) override { return done(); }

private:
    class View final : public WebEngineView {
    public:
        View(WebEngineViewClient& client, std::string reason) : client_(client), reason_(std::move(reason)) {}
        void loadURL(const std::string& url, bool, double) override { fail(url); }
        // An empty base is passed on as the failure's URL.
        void loadHTML(const std::string&, const std::string& baseURL) override { fail(baseURL); }
        void stopLoading() override {}
        void reload() override {}
        void goBack() override {}
        void goForward() override {}
        bool canGoBack() const override { return false; }
        bool canGoForward() const override { return false; }
        bool isLoading() const override { return false; }
        void evaluate(const std::string&, std::function<void(std::optional<std::string>)> done) override {
            done(std::nullopt);
        }
        void setTrustAnchors(const std::vector<std::vector<uint8_t>>&) override {}
        void terminatePage() override {}
        void setSize(int, int, double) override {}
        void setBackgroundColor(double, double, double, double) override {}
        void scrollTo(double, double) override {}
        void pointerMove(double, double) override {}
        void pointerButton(double, double, bool) override {}
        void keyTyped(uint32_t) override {}

    private:
        // The client hears of the failure while loadURL or loadHTML is still running, with no
        // loadStarted before it.
        void fail(const std::string& url) { client_.loadFailed({url, URLErrorCode::UnsupportedURL, reason_}); }
        WebEngineViewClient& client_;
        std::string reason_;
    };
    std::string reason_;
};

WebEngine* openEngine() {
    // The engine has no accessibility bus to talk to here.
    setenv("NO_AT_BRIDGE", "1", 0);
#if defined(__SANITIZE_ADDRESS__)
    // The engine's own allocator hides its memory from the sanitizer's view; the system allocator does not.
    setenv("Malloc", "1", 0);
#endif
    std::string caches = AppHome::caches() + "/WebKit";
    WebEngineSettings settings{caches + "/Data", caches + "/Cache"};
    // Both directories are requested before the module is opened, so they are asked for even when
    // opening fails.
    files::createDirectories(settings.dataDirectory);
    files::createDirectories(settings.cacheDirectory);
    // RTLD_NOW resolves the module's undefined functions here, so a missing one shows as a failed
    // open and not as a crash at a later call; RTLD_LOCAL keeps its symbols out of the lookup for
    // libraries loaded afterwards.
    void* module = dlopen(APP_WEB_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror describes the latest failure and clears it, so it is read once, before any other
        // dl call.
        std::string reason = std::string("the web engine could not be opened: ") + dlerror();
        std::fprintf(stderr, "%s\n", reason.c_str());
        return new UnavailableWebEngine(reason);
    }
    auto create = reinterpret_cast<CreateWebEngineFunction>(dlsym(module, kCreateWebEngineSymbol));
    if (!create) return new UnavailableWebEngine("the web engine module has no entry point");
    return create(settings);
}

} // namespace

WebEngine& sharedWebEngine() {
    APP_ASSERT_MAIN_THREAD();
    // One per process, never destroyed: its processes end with this one.
    static WebEngine* engine = [] {
        auto* made = openEngine();
        // Captures the pointer itself, since the static is not set until this initialiser returns.
        // The source is never removed here, which suits an engine that is never destroyed.
        RunLoop::main().addEventSource([made] { return made->dispatchPending(); });
        return made;
    }();
    return *engine;
}

} // namespace platform::ui::detail

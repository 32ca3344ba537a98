// The web engine on WPE WebKit with the fdo backend's shared-memory export: no display, no GPU. Built as a
// module of its own; see WebEngine.h.
#include "platform/ui/detail/WebEngine.h"

#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::ui::detail {
namespace {

// URL-loading codes (the web view's failures).
constexpr int64_t kCancelled = -999;
constexpr int64_t kUnknown = -1;
constexpr int64_t kTimedOut = -1001;
constexpr int64_t kUnsupportedURL = -1002;
constexpr int64_t kCannotFindHost = -1003;
constexpr int64_t kCannotConnectToHost = -1004;
constexpr int64_t kNetworkConnectionLost = -1005;
constexpr int64_t kFileDoesNotExist = -1100;
constexpr int64_t kServerCertificateUntrusted = -1202;
constexpr int64_t kFrameLoadInterrupted = kWebEngineFrameLoadInterrupted;

// The world our own page scripts run in, apart from the page's.
constexpr const char* kPlatformWorld = "platform";
constexpr const char* kGeometryHandler = "geometry";
constexpr const char* kGeometryScript = R"JS(
(function() {
  var last = '';
  function report() {
    var d = document.documentElement, b = document.body;
    var w = Math.max(d ? d.scrollWidth : 0, b ? b.scrollWidth : 0);
    var h = Math.max(d ? d.scrollHeight : 0, b ? b.scrollHeight : 0);
    var text = [w, h, window.scrollX, window.scrollY].join(',');
    if (text === last) return;
    last = text;
    window.webkit.messageHandlers.geometry.postMessage(text);
  }
  window.addEventListener('scroll', report, {passive: true});
  window.addEventListener('resize', report);
  window.addEventListener('load', report);
  document.addEventListener('DOMContentLoaded', report);
  if (typeof ResizeObserver !== 'undefined') {
    document.addEventListener('DOMContentLoaded', function() {
      new ResizeObserver(report).observe(document.documentElement);
    });
  }
})();
)JS";

int64_t urlErrorCode(const GError* error) {
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED: return kCancelled;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: return kUnsupportedURL;
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST: return kFileDoesNotExist;
        default: return kUnknown;
        }
    }
    if (error->domain == WEBKIT_POLICY_ERROR) {
        if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI) return kUnsupportedURL;
        if (error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) return kFrameLoadInterrupted;
        return kUnknown;
    }
    if (error->domain == G_RESOLVER_ERROR) return kCannotFindHost;
    if (error->domain == G_TLS_ERROR) return kServerCertificateUntrusted;
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
        case G_IO_ERROR_IS_DIRECTORY: return kFileDoesNotExist;
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE: return kCannotConnectToHost;
        case G_IO_ERROR_TIMED_OUT: return kTimedOut;
        case G_IO_ERROR_CANCELLED: return kCancelled;
        case G_IO_ERROR_CONNECTION_CLOSED: return kNetworkConnectionLost;
        default: return kUnknown;
        }
    }
    return kUnknown;
}

class WPEView;

// Where the engine's frames for one view go: the view while it lives.
struct ExportTarget {
    WPEView* view;
    wpe_view_backend_exportable_fdo* exportable;
};

class WPEEngine final : public WebEngine {
public:
    explicit WPEEngine(const WebEngineSettings& settings) {
        context_ = g_main_context_default();
        wpe_loader_init("libWPEBackend-fdo-1.0.so.1");
        wpe_fdo_initialize_shm();
        auto* manager =
            webkit_website_data_manager_new("base-data-directory", settings.dataDirectory.c_str(),
                                            "base-cache-directory", settings.cacheDirectory.c_str(), nullptr);
        webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
        webContext_ = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        webkit_web_context_set_cache_model(webContext_, WEBKIT_CACHE_MODEL_WEB_BROWSER);
    }

    std::unique_ptr<WebEngineView> createView(WebEngineViewClient& client, int width, int height, double scale,
                                              WebEngineProcess process) override;

    // The view whose web process the shared views are made related to: hidden, never loaded and kept for the
    // engine's life, so that the process outlives every page shown in it. When a page ended that process, the
    // engine starts a new one for the anchor as the next shared view is made.
    WebKitWebView* anchorView();

    bool dispatchPending() override {
        int turns = 0;
        while (turns < 64 && g_main_context_iteration(context_, FALSE)) ++turns;
        return turns > 0;
    }

    bool dispatchUntil(const std::function<bool()>& done, double timeoutSeconds) override {
        bool expired = false;
        auto* timer = g_timeout_source_new(static_cast<guint>(std::max(0.0, timeoutSeconds) * 1000));
        g_source_set_callback(
            timer,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &expired, nullptr);
        g_source_attach(timer, context_);
        while (!done() && !expired) g_main_context_iteration(context_, TRUE);
        g_source_destroy(timer);
        g_source_unref(timer);
        return done();
    }

    WebKitWebContext* webContext() const { return webContext_; }

    void cookiesForURL(const std::string& url, std::function<void(std::vector<WebEngineCookie>)> done) override {
        auto* call = new std::function<void(std::vector<WebEngineCookie>)>(std::move(done));
        webkit_cookie_manager_get_cookies(
            cookieManager(), url.c_str(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(std::vector<WebEngineCookie>)>> done(
                    static_cast<std::function<void(std::vector<WebEngineCookie>)>*>(data));
                std::vector<WebEngineCookie> cookies;
                GList* list = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                for (GList* item = list; item; item = item->next) {
                    auto* soup = static_cast<SoupCookie*>(item->data);
                    WebEngineCookie cookie;
                    cookie.name = soup_cookie_get_name(soup);
                    cookie.value = soup_cookie_get_value(soup);
                    std::string domain = soup_cookie_get_domain(soup);
                    cookie.hostOnly = domain.empty() || domain[0] != '.';
                    cookie.domain = cookie.hostOnly ? domain : domain.substr(1);
                    cookie.path = soup_cookie_get_path(soup) ? soup_cookie_get_path(soup) : "/";
                    if (auto* expires = soup_cookie_get_expires(soup))
                        cookie.expires = double(g_date_time_to_unix(expires));
                    cookie.secure = soup_cookie_get_secure(soup);
                    cookie.httpOnly = soup_cookie_get_http_only(soup);
                    cookies.push_back(std::move(cookie));
                }
                g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                (*done)(std::move(cookies));
            },
            call);
    }

    void replaceCookies(const std::vector<WebEngineCookie>& cookies, std::function<void()> done) override {
        struct Replace {
            WPEEngine* engine;
            std::vector<WebEngineCookie> cookies;
            std::function<void()> done;
            size_t pending = 0;
        };
        auto* replace = new Replace{this, cookies, std::move(done)};
        auto* manager = webkit_web_context_get_website_data_manager(webContext_);
        webkit_website_data_manager_clear(
            manager, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* replace = static_cast<Replace*>(data);
                webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
                auto added = [](GObject* source, GAsyncResult* result, gpointer data) {
                    auto* replace = static_cast<Replace*>(data);
                    if (source) webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                    if (--replace->pending == 0) {
                        replace->done();
                        delete replace;
                    }
                };
                replace->pending = replace->cookies.size() + 1;
                for (const auto& cookie : replace->cookies) {
                    std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
                    auto* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(),
                                                 cookie.path.c_str(), -1);
                    if (cookie.expires > 0) {
                        auto* expires = g_date_time_new_from_unix_utc(static_cast<gint64>(cookie.expires));
                        soup_cookie_set_expires(soup, expires);
                        g_date_time_unref(expires);
                    }
                    soup_cookie_set_secure(soup, cookie.secure);
                    soup_cookie_set_http_only(soup, cookie.httpOnly);
                    webkit_cookie_manager_add_cookie(replace->engine->cookieManager(), soup, nullptr, added, replace);
                    soup_cookie_free(soup);
                }
                // The clear's own share of the count: done comes after every cookie was added.
                added(nullptr, nullptr, replace);
            },
            replace);
    }

    void setCookiePolicy(WebEngineCookiePolicy policy) override {
        static const WebKitCookieAcceptPolicy policies[] = {WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS,
                                                            WEBKIT_COOKIE_POLICY_ACCEPT_NEVER,
                                                            WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY};
        webkit_cookie_manager_set_accept_policy(cookieManager(), policies[static_cast<int>(policy)]);
    }

    void removeCachedResponses() override {
        auto* manager = webkit_web_context_get_website_data_manager(webContext_);
        webkit_website_data_manager_clear(
            manager,
            static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
            nullptr, nullptr, nullptr);
    }

    void setCacheEnabled(bool enabled) override {
        webkit_web_context_set_cache_model(webContext_, enabled ? WEBKIT_CACHE_MODEL_WEB_BROWSER
                                                                : WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    }

    WebKitCookieManager* cookieManager() const {
        return webkit_website_data_manager_get_cookie_manager(webkit_web_context_get_website_data_manager(webContext_));
    }

private:
    GMainContext* context_ = nullptr;
    WebKitWebContext* webContext_ = nullptr;
    WebKitWebView* anchor_ = nullptr;
};

class WPEView final : public WebEngineView {
public:
    // The engine may hold a view backend, and send frames to it, after its view is gone: frames reach the view
    // through a target that outlives it and is freed with the exportable, with the view's backend, when the engine
    // lets go of the view. A target without a view gives each frame straight back.
    static WebKitWebViewBackend* makeBackend(ExportTarget* target, int width, int height) {
        static const wpe_view_backend_exportable_fdo_client exportClient{
            nullptr, nullptr,
            [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
                auto* target = static_cast<ExportTarget*>(data);
                if (target->view) {
                    target->view->frameExported(buffer);
                    return;
                }
                wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(target->exportable, buffer);
                wpe_view_backend_exportable_fdo_dispatch_frame_complete(target->exportable);
            },
            nullptr, nullptr};
        target->exportable = wpe_view_backend_exportable_fdo_create(&exportClient, target, static_cast<uint32_t>(width),
                                                                    static_cast<uint32_t>(height));
        return webkit_web_view_backend_new(
            wpe_view_backend_exportable_fdo_get_view_backend(target->exportable),
            [](gpointer data) {
                auto* target = static_cast<ExportTarget*>(data);
                wpe_view_backend_exportable_fdo_destroy(target->exportable);
                delete target;
            },
            target);
    }

    WPEView(WPEEngine& engine, WebEngineViewClient& client, int width, int height, double scale,
            WebEngineProcess process)
        : client_(client), alive_(std::make_shared<bool>(true)) {
        exportTarget_ = new ExportTarget{this, nullptr};
        auto* viewBackend = makeBackend(exportTarget_, width, height);
        exportable_ = exportTarget_->exportable;
        auto* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);

        userContent_ = webkit_user_content_manager_new();
        auto* script = webkit_user_script_new_for_world(kGeometryScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kPlatformWorld,
                                                        nullptr, nullptr);
        webkit_user_content_manager_add_script(userContent_, script);
        webkit_user_script_unref(script);
        webkit_user_content_manager_register_script_message_handler_in_world(userContent_, kGeometryHandler,
                                                                             kPlatformWorld);
        g_signal_connect(userContent_, "script-message-received::geometry", G_CALLBACK(onGeometryMessage), this);

        // A local page shows the files beside it but reads none of them, nor anything of another origin.
        auto* settings = webkit_settings_new_with_settings(
            "allow-file-access-from-file-urls", FALSE, "allow-universal-access-from-file-urls", FALSE,
            "javascript-can-open-windows-automatically", TRUE, "enable-developer-extras", FALSE,
            // A page restored from the page cache would bring back its frames without their documents being
            // reported again.
            "enable-page-cache", FALSE, nullptr);
        // A shared view keeps its own settings and user content (script handlers, the geometry script); only the
        // process is the anchor's.
        view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", viewBackend, "web-context",
                                             engine.webContext(), "related-view",
                                             process == WebEngineProcess::Shared ? engine.anchorView() : nullptr,
                                             "settings", settings, "user-content-manager", userContent_, nullptr));
        g_object_unref(settings);
        wpe_view_backend_add_activity_state(backend, wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                                                         wpe_view_activity_state_in_window);
        setSize(width, height, scale);

        g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
        g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onTLSErrors), this);
        g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
        g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
        g_signal_connect(view_, "permission-request", G_CALLBACK(onPermissionRequest), this);
    }

    ~WPEView() override {
        *alive_ = false;
        exportTarget_->view = nullptr;
        cancelTimeout();
        g_signal_handlers_disconnect_by_data(view_, this);
        g_signal_handlers_disconnect_by_data(userContent_, this);
        webkit_web_view_stop_loading(view_);
        // Destroys the view backend and its exportable with it.
        g_object_unref(view_);
        g_object_unref(userContent_);
        for (auto* anchor : anchors_) g_object_unref(anchor);
    }

    void loadURL(const std::string& url, bool bypassCache, double timeoutSeconds) override {
        auto* request = webkit_uri_request_new(url.c_str());
        if (bypassCache) {
            if (auto* headers = webkit_uri_request_get_http_headers(request)) {
                soup_message_headers_replace(headers, "Cache-Control", "no-cache");
                soup_message_headers_replace(headers, "Pragma", "no-cache");
            }
        }
        startTimeout(timeoutSeconds);
        started_ = false;
        requestedURL_ = url;
        webkit_web_view_load_request(view_, request);
        g_object_unref(request);
    }

    void loadHTML(const std::string& html, const std::string& baseURL) override {
        cancelTimeout();
        webkit_web_view_load_html(view_, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
    }

    void stopLoading() override { webkit_web_view_stop_loading(view_); }
    void reload() override { webkit_web_view_reload(view_); }
    void goBack() override { webkit_web_view_go_back(view_); }
    void goForward() override { webkit_web_view_go_forward(view_); }
    bool canGoBack() const override { return webkit_web_view_can_go_back(view_); }
    bool canGoForward() const override { return webkit_web_view_can_go_forward(view_); }
    bool isLoading() const override { return webkit_web_view_is_loading(view_); }

    void evaluate(const std::string& script, std::function<void(std::optional<std::string>)> done) override {
        struct Call {
            std::weak_ptr<bool> alive;
            std::function<void(std::optional<std::string>)> done;
        };
        auto* call = new Call{alive_, std::move(done)};
        webkit_web_view_run_javascript(
            view_, script.c_str(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                GError* error = nullptr;
                auto* js = webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
                std::optional<std::string> text;
                if (js) {
                    auto* value = webkit_javascript_result_get_js_value(js);
                    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                        char* s = jsc_value_to_string(value);
                        if (s) text = s;
                        g_free(s);
                    }
                    webkit_javascript_result_unref(js);
                } else if (error) {
                    g_error_free(error);
                }
                if (auto alive = call->alive.lock(); alive && *alive) call->done(std::move(text));
            },
            call);
    }

    void setSize(int width, int height, double scale) override {
        scale_ = scale > 0 ? scale : 1;
        auto* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
        wpe_view_backend_dispatch_set_device_scale_factor(backend, static_cast<float>(scale));
        wpe_view_backend_dispatch_set_size(backend, static_cast<uint32_t>(std::max(1, width)),
                                           static_cast<uint32_t>(std::max(1, height)));
    }

    void setBackgroundColor(double red, double green, double blue, double alpha) override {
        WebKitColor color{red, green, blue, alpha};
        webkit_web_view_set_background_color(view_, &color);
    }

    void scrollTo(double x, double y) override {
        auto script = "window.scrollTo(" + std::to_string(x) + "," + std::to_string(y) + ")";
        webkit_web_view_run_javascript(view_, script.c_str(), nullptr, nullptr, nullptr);
    }

    void pointerMove(double x, double y) override {
        wpe_input_pointer_event event{wpe_input_pointer_event_type_motion,
                                      timestamp(),
                                      devicePixels(x),
                                      devicePixels(y),
                                      0,
                                      buttonState_,
                                      buttonState_ ? uint32_t(wpe_input_pointer_modifier_button1) : 0u};
        wpe_view_backend_dispatch_pointer_event(backend(), &event);
    }

    void pointerButton(double x, double y, bool pressed) override {
        buttonState_ = pressed ? 1 : 0;
        wpe_input_pointer_event event{wpe_input_pointer_event_type_button,
                                      timestamp(),
                                      devicePixels(x),
                                      devicePixels(y),
                                      1,
                                      buttonState_,
                                      pressed ? uint32_t(wpe_input_pointer_modifier_button1) : 0u};
        wpe_view_backend_dispatch_pointer_event(backend(), &event);
    }

    void setTrustAnchors(const std::vector<std::vector<uint8_t>>& derCertificates) override {
        for (auto* anchor : anchors_) g_object_unref(anchor);
        anchors_.clear();
        for (const auto& der : derCertificates) {
            gchar* base64 = g_base64_encode(der.data(), der.size());
            std::string pem = "-----BEGIN CERTIFICATE-----\n";
            for (size_t i = 0, n = std::strlen(base64); i < n; i += 64)
                pem.append(base64 + i, std::min<size_t>(64, n - i)) += '\n';
            pem += "-----END CERTIFICATE-----\n";
            g_free(base64);
            if (auto* certificate = g_tls_certificate_new_from_pem(pem.c_str(), -1, nullptr))
                anchors_.push_back(certificate);
        }
        allowAnchorsForTheirHosts();
    }

    // A page's own calls (a file page fetching a pinned https host) get no TLS-error signal to approve them on: the
    // engine accepts each pinned certificate for the hosts it names, as the pinned policy itself would, so the
    // server must still present that very certificate.
    void allowAnchorsForTheirHosts() {
        auto* context = webkit_web_view_get_context(view_);
        for (auto* anchor : anchors_) {
            if (GPtrArray* addresses = g_tls_certificate_get_ip_addresses(anchor)) {
                for (guint i = 0; i < addresses->len; ++i) {
                    gchar* host = g_inet_address_to_string(G_INET_ADDRESS(g_ptr_array_index(addresses, i)));
                    webkit_web_context_allow_tls_certificate_for_host(context, anchor, host);
                    g_free(host);
                }
                g_ptr_array_unref(addresses);
            }
            if (GPtrArray* names = g_tls_certificate_get_dns_names(anchor)) {
                for (guint i = 0; i < names->len; ++i) {
                    gsize size = 0;
                    auto* data = static_cast<const char*>(
                        g_bytes_get_data(static_cast<GBytes*>(g_ptr_array_index(names, i)), &size));
                    webkit_web_context_allow_tls_certificate_for_host(context, anchor, std::string(data, size).c_str());
                }
                g_ptr_array_unref(names);
            }
        }
    }

    void terminatePage() override { webkit_web_view_terminate_web_process(view_); }

    void keyTyped(uint32_t codePoint) override {
        // The return and backspace keys are keys of their own, not characters.
        uint32_t key = codePoint == '\n' || codePoint == '\r' ? WPE_KEY_Return
                       : codePoint == 0x08                    ? WPE_KEY_BackSpace
                                                              : wpe_unicode_to_key_code(codePoint);
        for (bool pressed : {true, false}) {
            wpe_input_keyboard_event event{timestamp(), key, 0, pressed, 0};
            wpe_view_backend_dispatch_keyboard_event(backend(), &event);
        }
    }

private:
    wpe_view_backend* backend() const { return wpe_view_backend_exportable_fdo_get_view_backend(exportable_); }
    // Input positions go to the engine in device pixels; a point outside the view stays outside.
    int devicePixels(double points) const { return points < 0 ? -1 : static_cast<int>(std::lround(points * scale_)); }
    static uint32_t timestamp() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

    void frameExported(wpe_fdo_shm_exported_buffer* buffer) {
        if (auto* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer)) {
            wl_shm_buffer_begin_access(shm);
            const auto format = wl_shm_buffer_get_format(shm);
            if (format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888) {
                client_.frameDrawn(static_cast<const uint32_t*>(wl_shm_buffer_get_data(shm)),
                                   wl_shm_buffer_get_width(shm), wl_shm_buffer_get_height(shm),
                                   wl_shm_buffer_get_stride(shm));
            }
            wl_shm_buffer_end_access(shm);
        }
        // The engine draws its next frame only once this one is given back.
        wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable_, buffer);
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable_);
    }

    void startTimeout(double seconds) {
        cancelTimeout();
        if (!(seconds > 0)) return;
        timeout_ = g_timeout_add(
            static_cast<guint>(std::min(seconds, 86400.0) * 1000),
            [](gpointer data) -> gboolean {
                auto* self = static_cast<WPEView*>(data);
                self->timeout_ = 0;
                self->timedOut_ = true;
                if (self->started_) {
                    webkit_web_view_stop_loading(self->view_);
                    return G_SOURCE_REMOVE;
                }
                // Before the engine started the load (a navigation decision or its process still pending), the
                // stop ends it without a word: the time-out is reported here.
                self->failedCurrent_ = true;
                webkit_web_view_stop_loading(self->view_);
                self->client_.loadFailed({self->requestedURL_, kTimedOut, "The request timed out."});
                return G_SOURCE_REMOVE;
            },
            this);
    }

    void cancelTimeout() {
        if (timeout_) g_source_remove(timeout_);
        timeout_ = 0;
        timedOut_ = false;
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (webkit_response_policy_decision_is_mime_type_supported(response)) {
                // Asked for the documents of the main frame and of every other frame alike: the view learns every
                // document its page holds, whichever frame shows it.
                const char* uri = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(response));
                self->client_.documentReceived(uri ? uri : "");
                return FALSE;
            }
            // Nothing is downloaded: the load fails instead.
            self->refusedDownload_ = true;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        auto* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        auto navigation = navigationFrom(action);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            self->openAsPageNavigation(navigation.url);
            return TRUE;
        }
        if (!self->approvedURL_.empty() && navigation.url == self->approvedURL_) {
            // A pinned page loaded again once its certificate was accepted: the delegate allowed it already.
            self->approvedURL_.clear();
            return FALSE;
        }
        g_object_ref(decision);
        std::weak_ptr<bool> alive = self->alive_;
        auto once = std::make_shared<bool>(false);
        self->client_.navigationRequested(navigation, [alive, once, decision](bool allow) {
            if (std::exchange(*once, true)) return;
            auto live = alive.lock();
            if (live && *live && allow)
                webkit_policy_decision_use(decision);
            else
                webkit_policy_decision_ignore(decision);
            g_object_unref(decision);
        });
        return TRUE;
    }

    static WebEngineNavigation navigationFrom(WebKitNavigationAction* action) {
        auto* request = webkit_navigation_action_get_request(action);
        WebEngineNavigation navigation;
        if (auto* uri = webkit_uri_request_get_uri(request)) navigation.url = uri;
        navigation.navigationType = static_cast<int>(webkit_navigation_action_get_navigation_type(action));
        if (auto* method = webkit_uri_request_get_http_method(request)) navigation.httpMethod = method;
        return navigation;
    }

    static WebKitWebView* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
        static_cast<WPEView*>(data)->openAsPageNavigation(navigationFrom(action).url);
        return nullptr;
    }

    // A page's new window opens in this view as the page's own navigation, never as a load of the app's: so the
    // engine's rules for the page hold (a remote page never reaches a file) and the delegate is asked about it
    // as about every navigation. A window without an address opens nothing.
    void openAsPageNavigation(const std::string& url) {
        if (url.empty()) return;
        GVariantBuilder arguments;
        g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&arguments, "{sv}", "url", g_variant_new_string(url.c_str()));
        webkit_web_view_run_async_javascript_function_in_world(view_, "location.assign(url);",
                                                               g_variant_builder_end(&arguments), kPlatformWorld,
                                                               nullptr, nullptr, nullptr);
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        const char* uri = webkit_web_view_get_uri(view);
        std::string url = uri ? uri : "";
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            // The time-out ran out before the engine started the load, and was reported then: this start ends.
            if (self->timedOut_) {
                webkit_web_view_stop_loading(view);
                break;
            }
            self->started_ = true;
            self->failedCurrent_ = false;
            self->refusedDownload_ = false;
            if (!std::exchange(self->restarting_, false)) self->client_.loadStarted(url);
            break;
        case WEBKIT_LOAD_COMMITTED:
            if (!self->committedPageTrusted()) {
                self->failTLS(uri);
                // Stopping the load would leave the committed page in the view, its scripts running: the page
                // ends with its process instead, and the next load starts a new one.
                webkit_web_view_terminate_web_process(view);
                break;
            }
            self->client_.loadCommitted(url);
            break;
        case WEBKIT_LOAD_FINISHED:
            self->cancelTimeout();
            if (!self->failedCurrent_) self->client_.loadFinished(url);
            break;
        default: break;
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        // Already reported (a page the view's trust policy stopped).
        if (self->failedCurrent_) return TRUE;
        int64_t code = urlErrorCode(error);
        if (code == kFrameLoadInterrupted && !self->refusedDownload_) {
            // A navigation that replaced this one, or one the delegate refused: nothing failed.
            self->failedCurrent_ = true;
            return TRUE;
        }
        if (self->timedOut_) code = kTimedOut;
        self->cancelTimeout();
        self->timedOut_ = false;
        self->failedCurrent_ = true;
        self->client_.loadFailed({uri ? uri : "", code, error->message ? error->message : ""});
        return TRUE;
    }

    // Whether the certificate chains to one of the pinned anchors and names the URL's host.
    bool trustedByAnchors(GTlsCertificate* certificate, const char* uri) const {
        auto* identity = g_network_address_parse_uri(uri, 443, nullptr);
        if (!identity) return false;
        bool trusted = false;
        for (auto* anchor : anchors_) {
            if (g_tls_certificate_verify(certificate, identity, anchor) == 0) {
                trusted = true;
                break;
            }
        }
        g_object_unref(identity);
        return trusted;
    }

    static gboolean onTLSErrors(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                                gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        if (!self->anchors_.empty() && self->trustedByAnchors(certificate, uri)) {
            // A pinned server the system does not know: the engine accepts this certificate for the host from
            // now on, and the load starts again (the delegate already allowed it).
            if (auto* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr)) {
                webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(view), certificate,
                                                                  g_uri_get_host(parsed));
                g_uri_unref(parsed);
            }
            self->approvedURL_ = uri;
            self->restarting_ = true;
            self->failedCurrent_ = true; // the first attempt's end is not reported
            webkit_web_view_load_uri(view, uri);
            return TRUE;
        }
        self->failTLS(uri);
        return TRUE;
    }

    void failTLS(const char* uri) {
        cancelTimeout();
        failedCurrent_ = true;
        client_.loadFailed(
            {uri ? uri : "", kServerCertificateUntrusted, "The certificate for this server is invalid."});
    }

    // A committed https page whose certificate the view's own policy does not trust (one the engine accepted
    // for another view's pinned policy, or a system-trusted one where anchors are pinned) is stopped.
    bool committedPageTrusted() {
        GTlsCertificate* certificate = nullptr;
        GTlsCertificateFlags errors = G_TLS_CERTIFICATE_NO_FLAGS;
        if (!webkit_web_view_get_tls_info(view_, &certificate, &errors) || !certificate) return true;
        const char* uri = webkit_web_view_get_uri(view_);
        if (anchors_.empty()) return errors == G_TLS_CERTIFICATE_NO_FLAGS;
        return uri && trustedByAnchors(certificate, uri);
    }

    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        auto type = static_cast<WebEngineDialog>(webkit_script_dialog_get_dialog_type(dialog));
        const char* message = webkit_script_dialog_get_message(dialog);
        if (type == WebEngineDialog::Confirm || type == WebEngineDialog::BeforeUnload)
            webkit_script_dialog_confirm_set_confirmed(dialog, type == WebEngineDialog::BeforeUnload);
        self->client_.scriptDialog(type, message ? message : "");
        return TRUE;
    }

    static gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
        webkit_permission_request_deny(request);
        return TRUE;
    }

    static void onGeometryMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
        auto* self = static_cast<WPEView*>(data);
        auto* value = webkit_javascript_result_get_js_value(result);
        char* text = jsc_value_to_string(value);
        double v[4] = {0, 0, 0, 0};
        if (text && std::sscanf(text, "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) == 4)
            self->client_.pageGeometryChanged(v[0], v[1], v[2], v[3]);
        g_free(text);
    }

    WebEngineViewClient& client_;
    std::shared_ptr<bool> alive_;
    wpe_view_backend_exportable_fdo* exportable_ = nullptr;
    ExportTarget* exportTarget_ = nullptr;
    WebKitUserContentManager* userContent_ = nullptr;
    WebKitWebView* view_ = nullptr;
    guint timeout_ = 0;
    bool timedOut_ = false;
    bool started_ = false; // the engine started the load that loadURL asked for
    std::string requestedURL_;
    bool failedCurrent_ = false;
    bool refusedDownload_ = false;
    bool restarting_ = false;
    std::vector<GTlsCertificate*> anchors_;
    uint32_t buttonState_ = 0;
    double scale_ = 1;
    std::string approvedURL_;
};

std::unique_ptr<WebEngineView> WPEEngine::createView(WebEngineViewClient& client, int width, int height, double scale,
                                                     WebEngineProcess process) {
    return std::make_unique<WPEView>(*this, client, width, height, scale, process);
}

WebKitWebView* WPEEngine::anchorView() {
    if (!anchor_) {
        auto* backend = WPEView::makeBackend(new ExportTarget{nullptr, nullptr}, 1, 1);
        anchor_ = WEBKIT_WEB_VIEW(
            g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", webContext_, nullptr));
    }
    return anchor_;
}

} // namespace
} // namespace platform::ui::detail

extern "C" __attribute__((visibility("default"))) platform::ui::detail::WebEngine*
platform_createWebEngine(const platform::ui::detail::WebEngineSettings& settings) {
    return new platform::ui::detail::WPEEngine(settings);
}

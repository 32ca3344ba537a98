#include "platform/network/detail/CurlEngine.h"

#include "platform/network/HTTPCookie.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLError.h"
#include "platform/network/detail/TrustEvaluation.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform::detail {

namespace {

bool isHeaderSafe(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

int64_t parseStatus(const std::string& line) {
    // "HTTP/1.1 200 OK" or "HTTP/2 200"
    size_t space = line.find(' ');
    if (space == std::string::npos) return 0;
    return std::strtoll(line.c_str() + space + 1, nullptr, 10);
}

int64_t urlErrorCode(CURLcode code, long osErrno, bool trustRejected) {
    if (trustRejected) return URLErrorCode::ServerCertificateUntrusted;
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return URLErrorCode::UnsupportedURL;
    case CURLE_URL_MALFORMAT: return URLErrorCode::BadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return URLErrorCode::CannotFindHost;
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ENETUNREACH || osErrno == ENETDOWN) return URLErrorCode::NotConnectedToInternet;
        return URLErrorCode::CannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT: return URLErrorCode::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return URLErrorCode::ServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR: return URLErrorCode::SecureConnectionFailed;
    case CURLE_TOO_MANY_REDIRECTS: return URLErrorCode::HTTPTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY: return URLErrorCode::BadServerResponse;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return URLErrorCode::NetworkConnectionLost;
    default: return URLErrorCode::Unknown;
    }
}

std::string noProxyList() {
    // The development station lives on loopback; an outside proxy must never see those calls.
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* env = std::getenv(name); env && *env) return list + "," + env;
    }
    return list;
}

} // namespace

TransferPlan TransferPlan::fromRequest(const URLRequest& request, const URL& url) {
    TransferPlan plan;
    plan.url = url;
    plan.method = request.httpMethod.empty() ? "GET" : request.httpMethod;
    plan.tls = request.tlsPolicy;
    bool bodyless = plan.method == "GET" || plan.method == "HEAD";
    bool appSetLength = false;
    for (const auto& [name, value] : request.allHTTPHeaderFields.fields()) {
        if (!isHeaderSafe(name) || !isHeaderSafe(value) || name.empty()) continue;
        if (HTTPHeaderFields::namesEqual(name, "Content-Length")) {
            appSetLength = true;
            continue;
        }
        plan.headers.emplace_back(name, value);
    }
    if (!bodyless) {
        plan.body = request.httpBody;
        // A length field without a body announces an empty one.
        if (!plan.body && appSetLength) plan.body = Data();
    }
    plan.storesCookies = request.httpShouldHandleCookies;
    plan.sendsStoredCookies = request.httpShouldHandleCookies && !request.allHTTPHeaderFields.contains("Cookie");
    plan.maximumBodyLength = request.maximumBodyLength;
    return plan;
}

class Transfer {
public:
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TransferPlan plan;
    std::shared_ptr<TransferSink> sink;
    TrustEvaluation trust;
    std::atomic<bool> cancelled{false};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The request going out now: the plan's, or the one a redirect led to.
    URL url;
    std::string method;
    bool sendsBody = false;
    bool appHeadersApply = true; // the app's own Cookie and Authorization fields stay with their origin
    int redirects = 0;
    curl_off_t timeLeft = 0; // microseconds of the plan's transport time-out still left for this load

    // The answer to the request going out now.
    std::vector<std::pair<std::string, std::string>> lines;
    int64_t status = 0;
    bool redirecting = false; // a redirect that will be followed: its head and body stay silent
    bool responseDelivered = false;
    int64_t bodyReceived = 0;
    curl_off_t lastUploadReported = -1;
    std::optional<Error> callbackError;
    bool ended = false; // the sink has heard the end

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    void deliverResponse() {
        if (responseDelivered || cancelled) return;
        responseDelivered = true;
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        sink->transferDidReceiveResponse(HTTPURLResponse(effective ? effective : url.absoluteString(), status, lines));
    }

    // A callback that throws ends its transfer with an error: nothing may unwind through libcurl, and the
    // network thread serves every other transfer.
    template <class R, class Fn>
    R guarded(Fn&& fn, R onFailure) noexcept {
        try {
            return fn();
        } catch (const std::exception& e) {
            if (!callbackError) callbackError = makeURLError(URLErrorCode::Unknown, url.absoluteString());
            callbackError->message = e.what();
        } catch (...) {
            if (!callbackError) callbackError = makeURLError(URLErrorCode::Unknown, url.absoluteString());
        }
        return onFailure;
    }

    void readHeaderLine(std::string line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            lines.clear();
            status = parseStatus(line);
            redirecting = false;
        } else if (line.empty()) {
            // End of a header block: interim (1xx) answers stay silent, and so do redirects that will be
            // followed, apart from the cookies they set.
            if (status < 200) return;
            redirecting = isFollowedRedirect(status) && hasField("Location");
            if (!redirecting) return deliverResponse();
            if (plan.storesCookies && !cancelled)
                HTTPCookieStorage::shared().setCookiesFromResponse(HTTPURLResponse(url.absoluteString(), status, lines),
                                                                   url);
        } else if (line[0] == ' ' || line[0] == '\t') {
            // A folded continuation of the previous field; a line of blanks only adds nothing.
            size_t start = line.find_first_not_of(" \t");
            if (start != std::string::npos && !lines.empty()) lines.back().second += " " + line.substr(start);
        } else if (size_t colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            size_t b = value.find_first_not_of(" \t");
            value = b == std::string::npos ? "" : value.substr(b);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            lines.emplace_back(line.substr(0, colon), value);
        }
    }

    bool hasField(std::string_view name) const {
        for (const auto& [n, v] : lines)
            if (HTTPHeaderFields::namesEqual(n, name)) return true;
        return false;
    }

    static bool isFollowedRedirect(int64_t code) {
        return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
    }

    static size_t onHeader(char* buffer, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        size_t length = size * count;
        return t->guarded(
            [&] {
                t->readHeaderLine(std::string(buffer, length));
                return length;
            },
            size_t(0));
    }

    static size_t onData(char* buffer, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        size_t length = size * count;
        if (t->cancelled || t->redirecting) return length;
        return t->guarded(
            [&] {
                t->deliverResponse();
                // Stopped here, on the network thread, so that no more than the bound is ever held anywhere.
                if (int64_t(length) > t->plan.maximumBodyLength - t->bodyReceived) {
                    t->callbackError = makeURLError(URLErrorCode::DataLengthExceedsMaximum, t->url.absoluteString());
                    return size_t(0);
                }
                t->bodyReceived += int64_t(length);
                if (length > 0) t->sink->transferDidReceiveData(Data(buffer, buffer + length));
                return length;
            },
            size_t(0));
    }

    static int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* t = static_cast<Transfer*>(userdata);
        if (t->cancelled || !t->sendsBody || !t->plan.body || t->plan.body->empty()) return 0;
        return t->guarded(
            [&] {
                if (uploaded != t->lastUploadReported && uploaded > 0) {
                    t->lastUploadReported = uploaded;
                    t->sink->transferDidSendBody(int64_t(uploaded), int64_t(t->plan.body->size()));
                }
                return 0;
            },
            1);
    }

    static CURLcode onSSLContext(CURL*, void* sslCtx, void* userdata) {
        installTrustEvaluation(sslCtx, &static_cast<Transfer*>(userdata)->trust);
        return CURLE_OK;
    }

    void configure() {
        static const std::string noProxy = noProxyList();
        easy = curl_easy_init();
        url = plan.url;
        method = plan.method;
        sendsBody = plan.method != "GET" && plan.method != "HEAD";
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one request at a time, so that each carries its own cookies.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        trust.policy = plan.tls;
        trust.deviceAnchors = plan.deviceAnchors;
        bool checkName = plan.tls.validatesDomainName &&
                         !(plan.tls.pinningMode == TLSPolicy::PinningMode::None && plan.tls.allowInvalidCertificates);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The anchors come from the trust evaluation (read once), not from a bundle loaded per connection.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, checkName ? 2L : 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::onSSLContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        if (plan.url.isSecure()) {
            // Each TLS connection is judged by its own request's policy: none is reused.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }

        timeLeft = curl_off_t(plan.transportTimeout * 1e6);
        prepareRequest();
    }

    // The URL, method, body and header fields of the request going out now.
    void prepareRequest() {
        static const char emptyBody[] = "";
        curl_easy_setopt(easy, CURLOPT_URL, url.absoluteString().c_str());
        // The whole load counts, redirects included: a peer that keeps sending a byte now and then is never idle.
        if (plan.transportTimeout > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max<curl_off_t>(timeLeft / 1000, 1)));
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            if (plan.body) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(plan.body->size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                                 plan.body->empty() ? emptyBody : reinterpret_cast<const char*>(plan.body->data()));
            }
            if (method != "POST" || !plan.body) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        curl_slist_free_all(headerList);
        headerList = nullptr;
        // No 100-continue round trip: bodies go at once.
        headerList = curl_slist_append(headerList, "Expect:");
        for (const auto& [name, value] : plan.headers) {
            bool originBound =
                HTTPHeaderFields::namesEqual(name, "Cookie") || HTTPHeaderFields::namesEqual(name, "Authorization");
            if (originBound && !appHeadersApply) continue;
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            headerList = curl_slist_append(headerList, line.c_str());
        }
        if (plan.sendsStoredCookies) {
            auto fields = HTTPCookie::requestHeaderFields(HTTPCookieStorage::shared().cookiesForURL(url));
            for (auto& [name, value] : fields)
                headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }

    // Moves the transfer on to the place the redirect names; an error when it may not go there.
    std::optional<Error> followRedirect() {
        if (plan.transportTimeout > 0) {
            curl_off_t spent = 0;
            curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &spent);
            timeLeft -= spent;
            if (timeLeft <= 0) return makeURLError(URLErrorCode::TimedOut, url.absoluteString());
        }
        char* target = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
        auto next = target ? URL::parse(target) : std::nullopt;
        if (!next) return makeURLError(URLErrorCode::BadServerResponse, url.absoluteString());
        // Redirects keep the security of the first request, so that a pinned call never ends up on plain text
        // and a plain call never shares a TLS connection with a differently pinned one.
        if (!next->isHTTP() || next->isSecure() != plan.url.isSecure())
            return makeURLError(URLErrorCode::UnsupportedURL, next->absoluteString());
        if (++redirects > kMaxRedirects)
            return makeURLError(URLErrorCode::HTTPTooManyRedirects, plan.url.absoluteString());
        bool sameOrigin = next->scheme() == url.scheme() && next->host() == url.host() &&
                          next->effectivePort() == url.effectivePort();
        appHeadersApply = appHeadersApply && sameOrigin;
        // As browsers do: a POST answered by 301 or 302, and anything but HEAD answered by 303, goes on as a GET.
        if ((status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST")) {
            method = "GET";
            sendsBody = false;
        }
        url = std::move(*next);
        lines.clear();
        status = 0;
        redirecting = false;
        responseDelivered = false;
        prepareRequest();
        return std::nullopt;
    }

    // Ends the request going out now; true when the transfer goes on with a redirect.
    bool complete(CURLcode code) {
        if (cancelled) return false;
        if (callbackError) return end(callbackError);
        if (code == CURLE_OK && redirecting) {
            auto refused = followRedirect();
            if (!refused) return true;
            return end(refused);
        }
        if (code == CURLE_OK) {
            deliverResponse();
            return end(std::nullopt);
        }
        long osErrno = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
        int64_t errorCode = urlErrorCode(code, osErrno, trust.rejected);
        Error error = makeURLError(errorCode, url.absoluteString());
        if (errorCode == URLErrorCode::Unknown && errorBuffer[0]) error.message = errorBuffer;
        return end(error);
    }

    bool end(std::optional<Error> error) {
        ended = true;
        sink->transferDidComplete(std::move(error));
        return false;
    }

    static constexpr int kMaxRedirects = 16;
};

struct CurlEngine::State {
    std::mutex mutex;
    std::vector<std::pair<bool, std::shared_ptr<Transfer>>> commands; // (start?, transfer)
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running;
    std::thread thread;
    std::atomic<int> open{0};

    void run() {
        while (true) {
            try {
                turn();
            } catch (...) {
                // Nothing leaves the network thread: a turn that failed (out of memory) is tried again.
            }
        }
    }

    void turn() {
        std::vector<std::pair<bool, std::shared_ptr<Transfer>>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(commands);
        }
        for (auto& [start, transfer] : batch) {
            if (start) {
                if (transfer->cancelled) {
                    transfer->sink.reset();
                    --open;
                    continue;
                }
                running[transfer->easy] = transfer;
                curl_multi_add_handle(multi, transfer->easy);
            } else {
                finish(transfer->easy, std::nullopt);
            }
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    void finish(CURL* easy, std::optional<CURLcode> result) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::shared_ptr<Transfer> transfer = it->second;
        curl_multi_remove_handle(multi, easy);
        bool goesOn = false;
        if (result) {
            goesOn = transfer->guarded([&] { return transfer->complete(*result); }, false);
            if (!goesOn && !transfer->ended && !transfer->cancelled)
                transfer->guarded([&] { return transfer->end(transfer->callbackError); }, false);
        }
        if (goesOn) {
            curl_multi_add_handle(multi, easy);
            return;
        }
        running.erase(it);
        --open;
        // The sink goes with the transfer, here on the network thread; sinks release main-thread state
        // on the main loop.
        transfer->sink.reset();
    }
};

CurlEngine& CurlEngine::shared() {
    static CurlEngine* engine = new CurlEngine(); // never destroyed: the network thread runs until exit
    return *engine;
}

CurlEngine::CurlEngine() : state_(new State) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state_->multi = curl_multi_init();
    curl_multi_setopt(state_->multi, CURLMOPT_MAXCONNECTS, kMaxIdleConnections);
    state_->thread = std::thread([s = state_] { s->run(); });
}

std::shared_ptr<Transfer> CurlEngine::start(TransferPlan plan, std::shared_ptr<TransferSink> sink) {
    auto transfer = std::make_shared<Transfer>();
    transfer->plan = std::move(plan);
    transfer->sink = std::move(sink);
    transfer->configure();
    ++state_->open;
    {
        std::lock_guard lock(state_->mutex);
        state_->commands.emplace_back(true, transfer);
    }
    curl_multi_wakeup(state_->multi);
    return transfer;
}

int CurlEngine::openTransferCount() { return shared().state_->open.load(); }

void CurlEngine::cancel(const std::shared_ptr<Transfer>& transfer) {
    if (!transfer || transfer->cancelled.exchange(true)) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->commands.emplace_back(false, transfer);
    }
    curl_multi_wakeup(state_->multi);
}

} // namespace platform::detail

#include "platform/network/detail/CurlEngine.h"

#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URLError.h"
#include "platform/network/detail/TrustEvaluation.h"

#include <curl/curl.h>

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
    if (request.httpShouldHandleCookies && !request.allHTTPHeaderFields.contains("Cookie")) {
        auto fields = HTTPCookie::requestHeaderFields(HTTPCookieStorage::shared().cookiesForURL(url));
        for (auto& [name, value] : fields) plan.headers.emplace_back(name, value);
    }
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

    std::vector<std::pair<std::string, std::string>> lines;
    int64_t status = 0;
    bool responseDelivered = false;
    curl_off_t lastUploadReported = -1;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    void deliverResponse() {
        if (responseDelivered || cancelled) return;
        responseDelivered = true;
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        sink->transferDidReceiveResponse(
            HTTPURLResponse(effective ? effective : plan.url.absoluteString(), status, lines));
    }

    static size_t onHeader(char* buffer, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        size_t length = size * count;
        std::string line(buffer, length);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            t->lines.clear();
            t->status = parseStatus(line);
        } else if (line.empty()) {
            // End of a header block: interim (1xx) answers and redirects that will be followed stay silent.
            bool interim = t->status < 200;
            bool redirect = t->status >= 300 && t->status < 400 && [&] {
                for (auto& [n, v] : t->lines)
                    if (HTTPHeaderFields::namesEqual(n, "Location")) return true;
                return false;
            }();
            if (!interim && !redirect) t->deliverResponse();
        } else if ((line[0] == ' ' || line[0] == '\t') && !t->lines.empty()) {
            t->lines.back().second += " " + line.substr(line.find_first_not_of(" \t"));
        } else if (size_t colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            size_t b = value.find_first_not_of(" \t");
            value = b == std::string::npos ? "" : value.substr(b);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            t->lines.emplace_back(line.substr(0, colon), value);
        }
        return length;
    }

    static size_t onData(char* buffer, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        size_t length = size * count;
        if (t->cancelled) return length;
        t->deliverResponse();
        if (length > 0) t->sink->transferDidReceiveData(Data(buffer, buffer + length));
        return length;
    }

    static int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* t = static_cast<Transfer*>(userdata);
        if (t->cancelled || !t->plan.body || t->plan.body->empty()) return 0;
        if (uploaded != t->lastUploadReported && uploaded > 0) {
            t->lastUploadReported = uploaded;
            t->sink->transferDidSendBody(int64_t(uploaded), int64_t(t->plan.body->size()));
        }
        return 0;
    }

    static CURLcode onSSLContext(CURL*, void* sslCtx, void* userdata) {
        installTrustEvaluation(sslCtx, &static_cast<Transfer*>(userdata)->trust);
        return CURLE_OK;
    }

    void configure() {
        static const std::string noProxy = noProxyList();
        static const char emptyBody[] = "";
        easy = curl_easy_init();
        const std::string& text = plan.url.absoluteString();
        curl_easy_setopt(easy, CURLOPT_URL, text.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects keep the security of the first request, so that a pinned call never ends up on
        // plain text and a plain call never shares a TLS connection with a differently pinned one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, plan.url.isSecure() ? "https" : "http");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        if (plan.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (plan.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            if (plan.body) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(plan.body->size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                                 plan.body->empty() ? emptyBody : reinterpret_cast<const char*>(plan.body->data()));
            }
            if (plan.method != "POST" || !plan.body) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, plan.method.c_str());
        }

        // No 100-continue round trip: bodies go at once.
        headerList = curl_slist_append(headerList, "Expect:");
        for (const auto& [name, value] : plan.headers) {
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            headerList = curl_slist_append(headerList, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

        trust.policy = plan.tls;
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

        if (plan.transportTimeout > 0) {
            long seconds = long(plan.transportTimeout + 0.999);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
        }
    }

    void complete(CURLcode code) {
        if (cancelled) return;
        if (code == CURLE_OK) {
            deliverResponse();
            sink->transferDidComplete(std::nullopt);
            return;
        }
        long osErrno = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
        int64_t errorCode = urlErrorCode(code, osErrno, trust.rejected);
        Error error = makeURLError(errorCode, plan.url.absoluteString());
        if (errorCode == URLErrorCode::Unknown && errorBuffer[0]) error.message = errorBuffer;
        sink->transferDidComplete(error);
    }
};

struct CurlEngine::State {
    std::mutex mutex;
    std::vector<std::pair<bool, std::shared_ptr<Transfer>>> commands; // (start?, transfer)
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running;
    std::thread thread;

    void run() {
        while (true) {
            std::vector<std::pair<bool, std::shared_ptr<Transfer>>> batch;
            {
                std::lock_guard lock(mutex);
                batch.swap(commands);
            }
            for (auto& [start, transfer] : batch) {
                if (start) {
                    if (transfer->cancelled) {
                        transfer->sink.reset();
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
    }

    void finish(CURL* easy, std::optional<CURLcode> result) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::shared_ptr<Transfer> transfer = it->second;
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        if (result) transfer->complete(*result);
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
    state_->thread = std::thread([s = state_] { s->run(); });
}

std::shared_ptr<Transfer> CurlEngine::start(TransferPlan plan, std::shared_ptr<TransferSink> sink) {
    auto transfer = std::make_shared<Transfer>();
    transfer->plan = std::move(plan);
    transfer->sink = std::move(sink);
    transfer->configure();
    {
        std::lock_guard lock(state_->mutex);
        state_->commands.emplace_back(true, transfer);
    }
    curl_multi_wakeup(state_->multi);
    return transfer;
}

void CurlEngine::cancel(const std::shared_ptr<Transfer>& transfer) {
    if (!transfer || transfer->cancelled.exchange(true)) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->commands.emplace_back(false, transfer);
    }
    curl_multi_wakeup(state_->multi);
}

} // namespace platform::detail

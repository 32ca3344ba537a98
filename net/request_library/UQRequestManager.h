#pragma once

#include "net/request_library/UQBaseRequest.h"
#include "net/request_library/UQSecurityPolicy.h"
#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPClient.h"
#include "platform/network/HTTPHeaderFields.h"
#include "platform/network/TLSPolicy.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

// Error domain of requests the library refuses before any call (an unknown method).
inline constexpr const char* kUQRequestErrorDomain = "UQRequestErrorDomain";
inline constexpr int64_t kUQRequestErrorUnknownMethod = 1;

// The request library's engine: turns a request into a call of the HTTP client, keeps running requests in
// its table (which holds them until their completion) and delivers each completion to its request.
// Every call carries its own serialisers, header fields and TLS policy, so nothing of one request reaches
// another, and a failover retry runs with the failed request's own. Main thread only.
class UQRequestManager : public platform::Object {
    APP_OBJECT(UQRequestManager, platform::Object)
public:
    static std::shared_ptr<UQRequestManager> sharedManager();

    std::shared_ptr<platform::HTTPClient> sessionManager;

    void addRequest(const std::shared_ptr<UQBaseRequest>& request);
    void startRequestWithBaseRequest(const std::shared_ptr<UQBaseRequest>& request, const std::string& urlPath);
    // Cancels the request's call; the table entry goes when the cancellation completes.
    void removeRequest(const std::shared_ptr<UQBaseRequest>& request);
    static platform::TLSPolicy transSecurityPolicy(const UQSecurityPolicy& policy);

    // The requests whose calls run, by the call's task identifier.
    size_t runningRequestCount() const { return requests_.size(); }

    // The URL of a request: a complete URL as it is, else the base (its own or the global one) followed by
    // the path with the global query items. Nothing when no base is known.
    static std::optional<std::string> _URLStringFromRequest(const UQBaseRequest& request);
    // The host alone ("10.1.2.3" for "http://10.1.2.3:8080/api/x"); empty for a text without "://".
    static std::string _headCookieUrl(const std::string& url);
    // The default fields, the request's own over them, then the cookie server's. Entries that are not two
    // texts, or that hold a line break, are left out.
    static platform::HTTPHeaderFields _headDictionaryFromRequest(const UQBaseRequest& request, const std::string& url);
    // The json validator's verdict when the request has one, else the status check.
    static bool _checkResult(const UQBaseRequest& request);

protected:
    UQRequestManager() = default;
    void init();

private:
    // What a request's calls are made with; kept for its failover retries.
    struct CallSetup {
        std::shared_ptr<platform::HTTPRequestSerializer> requestSerializer;
        std::shared_ptr<platform::HTTPResponseSerializer> responseSerializer;
        platform::HTTPHeaderFields headers;
        std::set<std::string> triedBases;
    };
    struct Entry {
        std::shared_ptr<UQBaseRequest> request;
        CallSetup setup;
    };

    void startCall(const std::shared_ptr<UQBaseRequest>& request, const std::string& url, CallSetup setup);
    platform::HTTPTaskPtr rawBodyPOST(const std::string& url, const UQBaseRequest& request, const CallSetup& setup);
    void _handleResponse(uint64_t taskIdentifier, const platform::Value& responseObject,
                         const std::optional<platform::Error>& error);
    // Ends a request that made no call (bad URL, unknown method) with a failure, on the next turn.
    void failWithoutCall(const std::shared_ptr<UQBaseRequest>& request, platform::Error error);
    static void _handleResponseSuccess(const std::shared_ptr<UQBaseRequest>& request, const platform::Value& object);
    static void deliverFailure(const std::shared_ptr<UQBaseRequest>& request, const platform::Error& error);
    // True when the request was sent to another station instead.
    bool retryOnNextStation(const std::shared_ptr<UQBaseRequest>& request, Entry& entry);

    std::map<uint64_t, Entry> requests_;
    std::shared_ptr<platform::HTTPRequestSerializer> defaultRequestSerializer_;
    std::shared_ptr<platform::HTTPResponseSerializer> defaultResponseSerializer_;
};

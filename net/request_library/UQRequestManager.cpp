/*
 * Turns requests into calls of one shared HTTP client and brings each completion back to its
 * request. addRequest prepares the URL, header fields and serialisers; startCall sends by method
 * and files the request in requests_ under the task identifier. _handleResponse finds it there
 * again and delivers success, moves on to another station or delivers the failure. The client's
 * serialisers and TLS policy are swapped in just before a call and put back right after it, which
 * relies on the work staying on the main thread.
 */
#include "net/request_library/UQRequestManager.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "net/request_library/UQNetworkConfig.h"
#include "net/request_library/UQNetworkHelper.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/network/URLError.h"

using platform::Error;
using platform::HTTPTaskPtr;
using platform::Value;

std::shared_ptr<UQRequestManager> UQRequestManager::sharedManager() {
    return platform::LaunchScope::shared<UQRequestManager>();
}

void UQRequestManager::init() {
    // The defaults must be read before the first startCall, which replaces the client's
    // serialisers and later puts these two objects back.
    sessionManager = platform::HTTPClient::create();
    // What a request with a serialiser type of neither kind gets: the client's own defaults, never another
    // request's.
    defaultRequestSerializer_ = sessionManager->requestSerializer;
    defaultResponseSerializer_ = sessionManager->responseSerializer;
}

namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isHeaderText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

void addHeaderEntries(platform::HTTPHeaderFields& fields, const Value& dictionary) {
    const auto* entries = dictionary.dictionaryPtr();
    if (!entries) return;
    for (const auto& [key, value] : *entries) {
        // Only text fields go out, and none that could start another header line.
        if (!value.isString() || !isHeaderText(key) || !isHeaderText(*value.stringPtr())) continue;
        fields.set(key, *value.stringPtr());
    }
}

} // namespace

std::optional<std::string> UQRequestManager::_URLStringFromRequest(const UQBaseRequest& request) {
    std::string path = request.requestURL();
    // Only the first four letters are tested. A complete URL returns here, so the global query
    // items reach relative paths alone.
    if (startsWithNoCase(path, "http")) return path;
    auto config = UQNetworkConfig::shareInstance();
    if (config->hasBaseUrlComponent()) path = UQNetworking::uq_appendComponentDict(path, config->globalUrlComponents);
    std::string base = request.requestBaseURL();
    if (base.empty()) base = config->globalBaseURL;
    if (base.empty()) return std::nullopt;
    return base + path;
}

std::string UQRequestManager::_headCookieUrl(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find(':'));
    return rest.substr(0, rest.find('/'));
}

platform::HTTPHeaderFields UQRequestManager::_headDictionaryFromRequest(const UQBaseRequest& request,
                                                                        const std::string& url) {
    platform::HTTPHeaderFields fields;
    addHeaderEntries(fields, request.requestDefaultHeader());
    addHeaderEntries(fields, request.requestHeader());
    // The cookie server is held weakly; once it has gone, the request is sent without its fields.
    if (auto cookies = request.cookieServer.lock()) {
        for (const auto& [name, value] : cookies->getNSHTTPCookieWithUrlstr(_headCookieUrl(url))) {
            if (isHeaderText(name) && isHeaderText(value)) fields.set(name, value);
        }
    }
    return fields;
}

bool UQRequestManager::_checkResult(const UQBaseRequest& request) {
    if (auto validator = request.jsonValidator()) return UQNetworkHelper::checkJSON(request.responseObject, *validator);
    return request.statusCodeValidator();
}

platform::TLSPolicy UQRequestManager::transSecurityPolicy(const UQSecurityPolicy& policy) {
    platform::TLSPolicy tls;
    switch (policy.SSLPiningMode) {
    case 1: tls.pinningMode = platform::TLSPolicy::PinningMode::PublicKey; break;
    case 2: tls.pinningMode = platform::TLSPolicy::PinningMode::Certificate; break;
    // Mode 0 and any number above 2 both end here and pin nothing, although the certificate list
    // is still handed over below.
    default: tls.pinningMode = platform::TLSPolicy::PinningMode::None; break;
    }
    tls.pinnedCertificates = policy.pinnedCertificates;
    tls.allowInvalidCertificates = policy.allowInvalidCertificates;
    tls.validatesDomainName = policy.validatesDomainName;
    return tls;
}

void UQRequestManager::addRequest(const std::shared_ptr<UQBaseRequest>& request) {
    APP_ASSERT_MAIN_THREAD();
    CallSetup setup;
    switch (request->requestSerializerType()) {
    case UQRequestSerializerTypeJSON:
        setup.requestSerializer = std::make_shared<platform::JSONRequestSerializer>();
        break;
    case UQRequestSerializerTypeHTTP:
        setup.requestSerializer = std::make_shared<platform::HTTPRequestSerializer>();
        break;
    default:
        // Copied, because the timeout and the header fields are written into it below; writing
        // into the shared default would carry them into later requests.
        setup.requestSerializer = std::make_shared<platform::HTTPRequestSerializer>(*defaultRequestSerializer_);
        break;
    }
    setup.requestSerializer->timeoutInterval = request->requestTimeoutInterval();

    auto url = _URLStringFromRequest(*request);
    if (!url) {
        // The failure is posted, so the caller hears of it only after addRequest has returned.
        failWithoutCall(request, platform::makeURLError(platform::URLErrorCode::BadURL, request->requestURL()));
        return;
    }
    // The URL has to be known first, since its host decides which cookie fields are added.
    setup.headers = _headDictionaryFromRequest(*request, *url);
    // The serialiser carries the fields for the client's own methods, while setup.headers keeps
    // them for rawBodyPOST, which takes only the timeout from the serialiser.
    for (const auto& [name, value] : setup.headers.fields()) setup.requestSerializer->setValue(value, name);

    switch (request->responseSerializerType()) {
    case UQResponseSerializerTypeHTTP:
        setup.responseSerializer = std::make_shared<platform::HTTPResponseSerializer>();
        break;
    case UQResponseSerializerTypeJSON:
        setup.responseSerializer = std::make_shared<platform::JSONResponseSerializer>();
        break;
    // The default can be shared here without a copy, since nothing in this class writes into it.
    default: setup.responseSerializer = defaultResponseSerializer_; break;
    }
    startCall(request, *url, std::move(setup));
}

void UQRequestManager::startRequestWithBaseRequest(const std::shared_ptr<UQBaseRequest>& request,
                                                   const std::string& urlPath) {
    // Sends to urlPath as given. Only the timeout comes from the request here; setup.headers stays
    // empty, so neither its own header fields nor cookies are added.
    CallSetup setup;
    setup.requestSerializer = std::make_shared<platform::HTTPRequestSerializer>(*defaultRequestSerializer_);
    setup.requestSerializer->timeoutInterval = request->requestTimeoutInterval();
    setup.responseSerializer = defaultResponseSerializer_;
    startCall(request, urlPath, std::move(setup));
}

void UQRequestManager::startCall(const std::shared_ptr<UQBaseRequest>& request, const std::string& url,
                                 CallSetup setup) {
    APP_ASSERT_MAIN_THREAD();
    const uint64_t method = request->requestMethod();
    // Refused before the client is touched. A method added to the enum also needs a case in the
    // switch below, or the task stays null.
    if (method > UQRequestMethodHEAD) {
        failWithoutCall(request, Error(kUQRequestErrorDomain, kUQRequestErrorUnknownMethod,
                                       "Unknown request method " + std::to_string(method)));
        return;
    }
    // Read anew for each call, so a failover retry asks the request for its parameters again,
    // whereas its header fields stay those kept in the setup.
    const Value parameters = request->requestParameters();
    auto construction = request->requestConstructionCallback();
    auto uploadProgress = request->uploadProgressCallback();

    auto& client = *sessionManager;
    // The client takes these into the call when it starts; the next call sets its own.
    client.securityPolicy = url.starts_with("https://") ? transSecurityPolicy(*request->securityPolicy())
                                                        : platform::TLSPolicy::systemDefault();
    client.requestSerializer = setup.requestSerializer;
    client.responseSerializer = setup.responseSerializer;

    // The callbacks hold the manager weakly and carry just the task identifier; the request itself
    // is found through the table. A completion that arrives after the manager has gone is dropped.
    std::weak_ptr<UQRequestManager> weakSelf = sharedAs<UQRequestManager>();
    auto success = [weakSelf](const HTTPTaskPtr& task, const Value& object) {
        if (auto self = weakSelf.lock()) self->_handleResponse(task->taskIdentifier(), object, std::nullopt);
    };
    auto failure = [weakSelf](const HTTPTaskPtr& task, const Error& error) {
        if (auto self = weakSelf.lock()) self->_handleResponse(task->taskIdentifier(), Value(), error);
    };

    HTTPTaskPtr task;
    switch (method) {
    case UQRequestMethodGET: {
        platform::HTTPClient::ProgressHandler progress;
        if (auto download = request->downloadProgressCallback()) progress = download;
        task = client.GET(url, parameters, progress, success, failure);
        break;
    }
    case UQRequestMethodPOST:
        // The raw body comes first: when it is chosen, the parameters, the construction callback
        // and the upload progress are not used. Upload progress is passed on for multipart calls
        // alone.
        if (request->bOnlyTransferBinary()) {
            task = rawBodyPOST(url, *request, setup);
        } else if (construction) {
            task = client.POSTMultipart(url, parameters, construction, uploadProgress, success, failure);
        } else {
            task = client.POST(url, parameters, nullptr, success, failure);
        }
        break;
    case UQRequestMethodPUT: task = client.PUT(url, parameters, success, failure); break;
    case UQRequestMethodDELETE: task = client.DELETE(url, parameters, success, failure); break;
    case UQRequestMethodPATCH: task = client.PATCH(url, parameters, success, failure); break;
    case UQRequestMethodHEAD:
        // A HEAD reply has no body, so its handler takes only the task and success is reported
        // with an empty Value.
        task = client.HEAD(
            url, parameters,
            [weakSelf](const HTTPTaskPtr& t) {
                if (auto self = weakSelf.lock()) self->_handleResponse(t->taskIdentifier(), Value(), std::nullopt);
            },
            failure);
        break;
    }
    // The swapped settings are needed only until the call has started. Putting the defaults back
    // keeps them away from code that uses the public sessionManager directly.
    client.requestSerializer = defaultRequestSerializer_;
    client.responseSerializer = defaultResponseSerializer_;
    client.securityPolicy = platform::TLSPolicy::systemDefault();

    platform::HTTPClient::setNetworkActivityIndicatorEnabled(request->showActivityIndicator());
    request->task = task;
    // The entry is made after the call has been created, so completions must arrive later: one
    // delivered inside GET or POST would find no entry and be ignored. A null task gets no entry.
    if (task) requests_[task->taskIdentifier()] = Entry{request, std::move(setup)};
    // A failover retry passes here too, so this runs once for each call, not once for each
    // request.
    request->toggleAccessoriesRequestDidStart();
}

HTTPTaskPtr UQRequestManager::rawBodyPOST(const std::string& url, const UQBaseRequest& request,
                                          const CallSetup& setup) {
    platform::URLRequest call(url, setup.requestSerializer->timeoutInterval);
    call.httpMethod = "POST";
    call.httpBody = request.reqData();
    // Only the request's own fields; the client writes the one Content-Length from the body itself.
    for (const auto& [name, value] : setup.headers.fields()) {
        if (!platform::text::equalsIgnoringCase(name, "Content-Length")) call.setValue(value, name);
    }
    if (!request.contentType().empty() && isHeaderText(request.contentType())) {
        call.setValue(request.contentType(), "Content-Type");
    }
    // The handler is built before its task exists and so cannot capture the identifier by value.
    // Both share this cell, which is 0 until the task is known: for task 7 it is set to 7 below,
    // and the handler reads 7 when it runs.
    auto identifier = std::make_shared<uint64_t>(0);
    std::weak_ptr<UQRequestManager> weakSelf = sharedAs<UQRequestManager>();
    auto task = sessionManager->dataTaskWithRequest(
        std::move(call), nullptr, nullptr,
        [weakSelf, identifier](const std::optional<platform::HTTPURLResponse>&, const Value& object,
                               const std::optional<Error>& error) {
            if (auto self = weakSelf.lock()) self->_handleResponse(*identifier, error ? Value() : object, error);
        });
    if (task) *identifier = task->taskIdentifier();
    return task;
}

void UQRequestManager::removeRequest(const std::shared_ptr<UQBaseRequest>& request) {
    APP_ASSERT_MAIN_THREAD();
    // A request without a task, or whose task is no longer running, is left alone.
    if (request->task && request->task->state() == platform::HTTPTask::State::Running) request->task->cancel();
}

void UQRequestManager::failWithoutCall(const std::shared_ptr<UQBaseRequest>& request, Error error) {
    // The lambda owns the request, which has no table entry to keep it alive. It needs no manager,
    // since deliverFailure is static.
    platform::RunLoop::main().post([request, error = std::move(error)] {
        request->setRunning(false);
        request->setCanceling(false);
        request->toggleAccessoriesRequestWillStop();
        deliverFailure(request, error);
        request->toggleAccessoriesRequestDidStop();
    });
}

void UQRequestManager::_handleResponse(uint64_t taskIdentifier, const Value& responseObject,
                                       const std::optional<Error>& error) {
    APP_ASSERT_MAIN_THREAD();
    auto it = requests_.find(taskIdentifier);
    // An identifier without an entry is ignored, so a call already answered is not delivered
    // twice.
    if (it == requests_.end()) return;
    Entry entry = it->second; // holds the request while it is answered
    auto request = entry.request;
    // Cleared before any callback runs; retryOnNextStation sets it again when it sends a new call.
    request->setRunning(false);

    // A cancellation tells only cancelCallback: no stop stages, no failure and no retry. The
    // canceling flag is cleared after that callback, but before the callbacks in the other branch.
    if (error && error->domain == platform::kURLErrorDomain && error->code == platform::URLErrorCode::Cancelled) {
        if (request->cancelCallback) request->cancelCallback(request);
        request->setCanceling(false);
    } else {
        request->setCanceling(false);
        request->toggleAccessoriesRequestWillStop();
        std::optional<Error> failure = error;
        if (!failure) {
            // The filter can turn a received reply into a failure, which may then move to another
            // station just as a network error does.
            if (auto filter = request->responseFilterCallback()) failure = filter(request, responseObject);
        }
        if (!failure) {
            _handleResponseSuccess(request, responseObject);
        } else if (!retryOnNextStation(request, entry)) {
            deliverFailure(request, *failure);
        }
        request->toggleAccessoriesRequestDidStop();
    }
    // Erased by identifier because the callbacks may have changed the table. If call 5 failed and
    // its retry runs as 6, this removes 5 and leaves the entry under 6.
    requests_.erase(taskIdentifier);
}

bool UQRequestManager::retryOnNextStation(const std::shared_ptr<UQBaseRequest>& request, Entry& entry) {
    if (request->mainFun() == 0) return false;
    auto stations = request->serverManager.lock();
    if (!stations || !UQNetworkConfig::shareInstance()->bConnectReTry) return false;
    auto base = stations->switchUrlPathWithMainFun(request->mainFun());
    if (!base || base->empty()) return false;
    // A station already tried in this run ends the walk, so every request completes.
    if (!entry.setup.triedBases.insert(*base).second) return false;
    std::string url = base->substr(0, base->size() - 1) + request->requestURL();
    request->setRunning(true);
    // The setup is copied with the base just added, so a further failure continues the same walk
    // instead of starting over.
    startCall(request, url, entry.setup);
    return true;
}

void UQRequestManager::_handleResponseSuccess(const std::shared_ptr<UQBaseRequest>& request, const Value& object) {
    // The request keeps the reply as received; a parser's result goes only to the success callback
    // and the delegate.
    request->responseObject = object;
    request->error.reset();
    if (auto cookies = request->cookieServer.lock()) {
        // Cookies are saved before the finish hook and the callbacks, so they are already handed
        // over if one of those starts another request.
        if (auto text = request->responseHeader().get(cookies->getResponseCookieKey())) cookies->saveCookieArray(*text);
    }
    request->requestDidFinishSuccess();
    Value delivered = object;
    if (auto parser = request->dataParser.lock()) {
        if (auto parsed = parser->parseNetworkResponseData(object)) delivered = *parsed;
    }
    if (request->successCallback) request->successCallback(request, delivered);
    if (auto delegate = request->delegate.lock()) delegate->request(request, delivered);
}

void UQRequestManager::deliverFailure(const std::shared_ptr<UQBaseRequest>& request, const Error& error) {
    // Both fields are set before the callbacks, which may read them from the request. Clearing the
    // object keeps an earlier run's reply from standing beside the new error, as the success path
    // clears an old error.
    request->responseObject = Value();
    request->error = error;
    request->requestDidFinishFailure();
    if (request->failureCallback) request->failureCallback(request, error);
    // Locked only now, so a delegate released during failureCallback is not called.
    if (auto delegate = request->delegate.lock()) delegate->request(request, error);
}

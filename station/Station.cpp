/*
 * Decides how a request is answered and records it. The public methods fill the tables of routes,
 * file trees, WebSockets and faults, which the server's io thread searches under the same mutex,
 * newest entry first, so a later registration overrides an earlier one. An ordinary request goes
 * through a fault lookup, then the routes, then the files, then a 404, and is captured last. Route
 * handlers run with the mutex released.
 */
#include "station/Station.h"

#include "station/StationImpl.h"

#include "platform/core/SafePath.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace station {

namespace fs = std::filesystem;

namespace {

// Paths are matched with repeated slashes merged, as common web servers do ("base/" + "/path").
std::vector<std::string> segments(const std::string& path) {
    // "/a//b/" gives {a, b}, and "/" gives an empty list; a trailing slash therefore makes no
    // difference.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < path.size()) {
        size_t next = path.find('/', i);
        if (next == std::string::npos) next = path.size();
        if (next > i) out.push_back(path.substr(i, next - i));
        i = next + 1;
    }
    return out;
}

std::string mimeTypeFor(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"},
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css"},
        {".js", "text/javascript"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".svg", "image/svg+xml"},
        {".pdf", "application/pdf"},
        {".zip", "application/zip"},
        {".plist", "application/xml"},
        {".cer", "application/pkix-cert"},
    };
    std::string ext = file.extension().string();
    // Lower-cased, so "LOGO.PNG" is found under ".png". An extension not in the table is sent as
    // application/octet-stream.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto it = types.find(ext);
    return it == types.end() ? "application/octet-stream" : it->second;
}

} // namespace

WebSocketHandler WebSocketHandler::echo() {
    WebSocketHandler handler;
    handler.onMessage = [](const std::shared_ptr<WebSocketPeer>& peer, const WebSocketMessage& message) {
        if (message.binary)
            peer->sendBinary(message.data);
        else
            peer->sendText(message.data);
    };
    return handler;
}

bool Station::Impl::matchPattern(const std::string& pattern, const std::string& path,
                                 std::map<std::string, std::string>* params) {
    auto want = segments(pattern);
    auto have = segments(path);
    // Gathered apart, so `params` stays untouched when the match fails halfway.
    std::map<std::string, std::string> found;
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == "*" && i + 1 == want.size()) {
            if (params) *params = std::move(found);
            return true;
        }
        if (i >= have.size()) return false;
        if (want[i].size() > 2 && want[i].front() == '{' && want[i].back() == '}') {
            // Decoded after the split, so an encoded slash stays inside its parameter. Literal
            // segments are compared as sent, without decoding.
            found[want[i].substr(1, want[i].size() - 2)] = percentDecode(have[i]);
        } else if (want[i] != have[i]) {
            return false;
        }
    }
    // The loop has checked the pattern's segments; this refuses a path that has more.
    if (want.size() != have.size()) return false;
    if (params) *params = std::move(found);
    return true;
}

Station::Impl::Plan Station::Impl::plan(HttpRequest& request) {
    Plan plan;
    {
        std::lock_guard lock(mutex);
        for (auto it = faults.rbegin(); it != faults.rend(); ++it) {
            // A used-up fault is passed over, and an older one for the same path can apply again.
            if (it->fault.times == 0 || !matchPattern(it->pattern, request.path, nullptr)) continue;
            plan.fault = it->fault;
            // With only(2) the count goes 2, 1, 0 and the third request passes. -1 is left alone
            // and lasts until cleared.
            if (it->fault.times > 0) --it->fault.times;
            break;
        }
    }
    using Kind = Fault::Kind;
    // Delay is a mere placeholder when there is no fault; the tests below check plan.fault as
    // well.
    Kind kind = plan.fault ? plan.fault->kind : Kind::Delay;
    if (plan.fault && kind == Kind::Status) {
        // The route is not run, so its handler has no effect under a status fault.
        plan.response = HttpResponse::text(plan.fault->body, plan.fault->status);
    } else if (!plan.fault || (kind != Kind::Stall && kind != Kind::DropConnection)) {
        // Delayed, halved and malformed answers need the real one first; a stall or a dropped
        // connection sends nothing, so the route is skipped.
        plan.response = dispatch(request);
    }
    if (plan.fault && kind == Kind::MalformedBody) {
        if (!plan.fault->body.empty()) {
            plan.response.body = plan.fault->body;
        } else {
            // Keeps the first half and adds bytes that are invalid in UTF-8 and an unclosed
            // string: a body of 7 bytes becomes 3 + 5 = 8.
            plan.response.body = plan.response.body.substr(0, plan.response.body.size() / 2) + "\xff\xfe{\"<";
        }
    }
    // After dispatch, so the captured request has its route parameters, and a test woken by it
    // knows that the handler has run.
    capture(request);
    return plan;
}

HttpResponse Station::Impl::dispatch(HttpRequest& request) {
    // A copy, so the handler can run after the lock is released and may itself use station methods
    // that take it.
    Handler handler;
    {
        std::lock_guard lock(mutex);
        for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
            bool methodMatches =
                it->method == "*" || it->method == request.method || (it->method == "GET" && request.method == "HEAD");
            std::map<std::string, std::string> params;
            if (methodMatches && matchPattern(it->pattern, request.path, &params)) {
                handler = it->handler;
                request.params = std::move(params);
                break;
            }
        }
    }
    if (handler) return handler(request);
    if (auto file = serveFile(request)) return *file;
    return HttpResponse::text("not found", 404);
}

std::optional<HttpResponse> Station::Impl::serveFile(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "HEAD") return std::nullopt;
    std::vector<Files> trees;
    {
        std::lock_guard lock(mutex);
        // Copied newest first, with the data folder last as the fallback for the whole path space.
        trees.assign(files.rbegin(), files.rend());
        if (!options.dataDir.empty()) trees.push_back({"/", options.dataDir});
    }
    // Decoded before the split, unlike in matchPattern(), so "%2F" separates segments here.
    std::string path = percentDecode(request.path);
    for (const auto& tree : trees) {
        auto prefix = segments(tree.prefix);
        auto parts = segments(path);
        // At least one segment must follow the prefix; asking for the prefix itself finds no file.
        if (parts.size() <= prefix.size() || !std::equal(prefix.begin(), prefix.end(), parts.begin())) continue;
        std::string rest;
        for (size_t i = prefix.size(); i < parts.size(); ++i) rest += (rest.empty() ? "" : "/") + parts[i];
        auto file = platform::safeJoinPath(tree.folder, rest);
        // A path that cannot be joined, a folder or a missing file moves on to the next tree.
        if (!file.ok() || !fs::is_regular_file(*file)) continue;
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return HttpResponse::bytes(std::move(bytes), mimeTypeFor(*file));
    }
    return std::nullopt;
}

std::optional<WebSocketHandler> Station::Impl::webSocketFor(HttpRequest& request) {
    std::lock_guard lock(mutex);
    for (auto it = sockets.rbegin(); it != sockets.rend(); ++it) {
        if (!matchPattern(it->path, request.path, &request.params)) continue;
        WebSocketHandler handler = it->handler;
        if (handler.onOpenRequest)
            handler.onOpen = [open = handler.onOpenRequest, request](const std::shared_ptr<WebSocketPeer>& peer) {
                open(peer, request);
            };
        return handler;
    }
    return std::nullopt;
}

void Station::Impl::capture(const HttpRequest& request) {
    {
        std::lock_guard lock(mutex);
        captured.push_back(request);
        // bodySize still tells the size of a body dropped here. A limit of 0 keeps every body, and
        // likewise every request below.
        if (options.captureBodyLimit > 0 && request.body.size() > options.captureBodyLimit) {
            captured.back().body.clear();
            captured.back().body.shrink_to_fit();
        }
        // The oldest go first: with a limit of 100 and 101 captured, one is erased from the front.
        if (options.captureLimit > 0 && captured.size() > options.captureLimit)
            captured.erase(captured.begin(), captured.end() - long(options.captureLimit));
    }
    // Notified after unlocking, so a woken waiter need not wait for the mutex again.
    captured_cv.notify_all();
}

Station::Station() : Station(Options{}) {}

Station::Station(Options options) : impl_(std::make_shared<Impl>()) {
    impl_->options = std::move(options);
    impl_->server = Server::create(*impl_);
}

// Joins the io thread before impl_ goes, which the server refers to.
Station::~Station() { stop(); }

platform::Status Station::start() { return impl_->server->start(); }

void Station::stop() { impl_->server->stop(); }

bool Station::isRunning() const { return impl_->server->port() != 0; }

const Station::Options& Station::options() const { return impl_->options; }

uint16_t Station::port() const { return impl_->server->port(); }

uint16_t Station::httpsPort() const { return impl_->server->httpsPort(); }

std::string Station::baseURL() const { return "http://" + host() + ":" + std::to_string(port()) + "/"; }

std::string Station::httpsBaseURL() const { return "https://" + host() + ":" + std::to_string(httpsPort()) + "/"; }

std::string Station::webSocketURL(const std::string& path, bool secure) const {
    // "feed" and "/feed" give the same URL.
    std::string p = path.empty() || path[0] != '/' ? "/" + path : path;
    return (secure ? "wss://" : "ws://") + host() + ":" + std::to_string(secure ? httpsPort() : port()) + p;
}

void Station::route(const std::string& method, const std::string& pattern, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes.push_back({method, pattern, std::move(handler)});
}

void Station::serveFiles(const std::string& prefix, const std::string& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->files.push_back({prefix, folder});
}

void Station::webSocket(const std::string& path, WebSocketHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->sockets.push_back({path, std::move(handler)});
}

void Station::setFault(const std::string& pattern, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({pattern, std::move(fault)});
}

// Requests already stalled stay held; releaseStalls() closes those.
void Station::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

void Station::releaseStalls() { impl_->server->releaseStalls(); }

std::vector<HttpRequest> Station::capturedRequests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->captured;
}

std::vector<HttpRequest> Station::capturedRequests(const std::string& path) const {
    std::vector<HttpRequest> out;
    for (auto& request : capturedRequests()) {
        // `path` may be a pattern with "{name}" or "*", as for routes. Moving is fine, since the
        // loop runs over a copy.
        if (Impl::matchPattern(path, request.path, nullptr)) out.push_back(std::move(request));
    }
    return out;
}

size_t Station::capturedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->captured.size();
}

void Station::clearCaptured() {
    std::lock_guard lock(impl_->mutex);
    impl_->captured.clear();
}

// Returns at once if enough are there, and false on timeout. It counts the requests still kept, so
// a count above captureLimit, when one is set, cannot be reached.
bool Station::waitForCaptured(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->captured_cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                       [&] { return impl_->captured.size() >= count; });
}

} // namespace station

#include "platform/services/MessagingApp.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>

namespace platform {

namespace {

using Response = MessagingAppResponse;
using Request = MessagingAppRequest;

// The names the hand-back URLs carry for each kind.
constexpr std::array<std::pair<Response::Kind, const char*>, 10> kResponseKinds = {{
    {Response::Kind::SendMessage, "sendMessage"},
    {Response::Kind::Auth, "auth"},
    {Response::Kind::AddCard, "addCard"},
    {Response::Kind::ChooseCard, "chooseCard"},
    {Response::Kind::ChooseInvoice, "chooseInvoice"},
    {Response::Kind::SubscribeMsg, "subscribeMsg"},
    {Response::Kind::LaunchMiniProgram, "launchMiniProgram"},
    {Response::Kind::InvoiceAuthInsert, "invoiceAuthInsert"},
    {Response::Kind::NonTaxpay, "nonTaxpay"},
    {Response::Kind::PayInsurance, "payInsurance"},
}};
constexpr std::array<std::pair<Request::Kind, const char*>, 3> kRequestKinds = {{
    {Request::Kind::GetMessage, "getMessage"},
    {Request::Kind::ShowMessage, "showMessage"},
    {Request::Kind::LaunchFromApp, "launchFromApp"},
}};

template <class Kind, size_t N>
std::string nameOf(const std::array<std::pair<Kind, const char*>, N>& table, Kind kind) {
    for (const auto& [k, name] : table)
        if (k == kind) return name;
    return "other";
}

template <class Kind, size_t N>
Kind kindOf(const std::array<std::pair<Kind, const char*>, N>& table, const std::string& name) {
    for (const auto& [k, n] : table)
        if (name == n) return k;
    return Kind::Other;
}

std::string encoded(const std::string& value) {
    return text::percentEncode(value, text::AllowedCharacters::unreserved());
}

std::string query(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string out;
    for (const auto& [key, value] : items) out += (out.empty() ? "" : "&") + key + "=" + encoded(value);
    return out;
}

std::map<std::string, std::string> queryItems(const std::string& url) {
    std::map<std::string, std::string> items;
    auto mark = url.find('?');
    if (mark == std::string::npos) return items;
    size_t at = mark + 1;
    while (at <= url.size()) {
        auto next = url.find('&', at);
        auto item = url.substr(at, next == std::string::npos ? std::string::npos : next - at);
        auto equals = item.find('=');
        if (equals != std::string::npos)
            if (auto value = text::percentDecode(item.substr(equals + 1))) items[item.substr(0, equals)] = *value;
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return items;
}

// A check of four hex digits over the code's first sixteen.
uint32_t checkOf(const std::string& body) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : body) hash = (hash ^ c) * 16777619u;
    return hash & 0xffff;
}

} // namespace

std::shared_ptr<MessagingApp> MessagingApp::shared() { return LaunchScope::shared<MessagingApp>(); }

bool MessagingApp::registerApp(const std::string& appId) {
    APP_ASSERT_MAIN_THREAD();
    if (appId.empty()) return false;
    appId_ = appId;
    return true;
}

void MessagingApp::startLogByLevel(int64_t level, LogCallback callback) {
    APP_ASSERT_MAIN_THREAD();
    logLevel_ = level;
    logCallback_ = std::move(callback);
}

void MessagingApp::registerAppSupportContentFlag(uint64_t flags) {
    APP_ASSERT_MAIN_THREAD();
    contentFlags_ = flags;
}

bool MessagingApp::handleOpenURL(const std::string& url, const std::weak_ptr<MessagingAppDelegate>& delegate) {
    APP_ASSERT_MAIN_THREAD();
    auto colon = url.find(':');
    bool handled =
        appId_ && colon != std::string::npos && colon > 0 && text::equalsIgnoringCase(url.substr(0, colon), *appId_);
    openedURLs_.push_back({url, handled});
    if (!handled) return false;
    auto receiver = delegate.lock();
    if (!receiver) return true;
    const auto path =
        url.substr(colon + 1, url.find('?') == std::string::npos ? std::string::npos : url.find('?') - colon - 1);
    auto items = queryItems(url);
    if (path == "//resp") {
        Response response;
        response.kind = kindOf(kResponseKinds, items["kind"]);
        response.errCode = text::intValue(items["errCode"]);
        response.errStr = items["errStr"];
        if (auto code = items.find("code"); code != items.end()) response.code = code->second;
        response.state = items["state"];
        receiver->onResp(response);
    } else if (path == "//req") {
        Request request;
        request.kind = kindOf(kRequestKinds, items["kind"]);
        request.openID = items["openID"];
        request.messageExt = items["messageExt"];
        receiver->onReq(request);
    }
    return true;
}

bool MessagingApp::sendReq(const SendRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    if (!installed_ || !supportsApi_) return false;
    sentRequests_.push_back(request);
    return true;
}

bool MessagingApp::sendAuthReq(const AuthRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    if (!installed_ || !supportsApi_) return false;
    authRequests_.push_back(request);
    return true;
}

std::string MessagingApp::urlFor(const MessagingAppResponse& response) const {
    std::vector<std::pair<std::string, std::string>> items = {{"kind", nameOf(kResponseKinds, response.kind)},
                                                              {"errCode", std::to_string(response.errCode)}};
    if (!response.errStr.empty()) items.emplace_back("errStr", response.errStr);
    if (response.code) items.emplace_back("code", *response.code);
    if (response.kind == Response::Kind::Auth) items.emplace_back("state", response.state);
    return appId_.value_or("") + "://resp?" + query(items);
}

std::string MessagingApp::urlFor(const MessagingAppRequest& request) const {
    std::vector<std::pair<std::string, std::string>> items = {{"kind", nameOf(kRequestKinds, request.kind)}};
    if (!request.openID.empty()) items.emplace_back("openID", request.openID);
    if (!request.messageExt.empty()) items.emplace_back("messageExt", request.messageExt);
    return appId_.value_or("") + "://req?" + query(items);
}

void MessagingApp::answer(const MessagingAppResponse& response) {
    APP_ASSERT_MAIN_THREAD();
    if (!appId_) return;
    ui::Application::shared()->openURLFromSystem(urlFor(response), kSourceApplication);
}

void MessagingApp::ask(const MessagingAppRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    if (!appId_) return;
    ui::Application::shared()->openURLFromSystem(urlFor(request), kSourceApplication);
}

void MessagingApp::approveAuthorization() {
    Response response;
    response.kind = Response::Kind::Auth;
    response.code = issuedAuthCode(issuedCodes_++);
    if (!authRequests_.empty()) response.state = authRequests_.back().state;
    answer(response);
}

void MessagingApp::cancelAuthorization() {
    Response response;
    response.kind = Response::Kind::Auth;
    response.errCode = Response::kUserCancel;
    if (!authRequests_.empty()) response.state = authRequests_.back().state;
    answer(response);
}

void MessagingApp::refuseAuthorization() {
    Response response;
    response.kind = Response::Kind::Auth;
    response.errCode = Response::kAuthDeny;
    if (!authRequests_.empty()) response.state = authRequests_.back().state;
    answer(response);
}

void MessagingApp::answerSend(int32_t errCode) {
    Response response;
    response.kind = Response::Kind::SendMessage;
    response.errCode = errCode;
    answer(response);
}

std::string MessagingApp::issuedAuthCode(uint64_t serial) {
    char body[17];
    std::snprintf(body, sizeof body, "%016llx", static_cast<unsigned long long>((serial + 1) * 0x9e3779b97f4a7c15ull));
    char check[5];
    std::snprintf(check, sizeof check, "%04x", checkOf(body));
    return std::string(body) + check;
}

bool MessagingApp::isIssuedAuthCode(const std::string& code) {
    if (code.size() != 20) return false;
    for (char c : code)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    char check[5];
    std::snprintf(check, sizeof check, "%04x", checkOf(code.substr(0, 16)));
    return code.substr(16) == check;
}

} // namespace platform

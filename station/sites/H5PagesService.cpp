// The station's pages for the app's web screens.
#include "station/sites/H5PagesService.h"

#include "station/Routes.h"

#include <string>
#include <utility>
#include <vector>

namespace station {

namespace {

struct H5Pages {};

// The base commands a page may send, with sample parameters: name, then the text after "NUV_Native://".
const std::vector<std::pair<const char*, const char*>> kBridgeButtons = {
    {"setTradeTimeout", "setTradeTimeout:5"},
    {"timerAction", "timerAction:ptjy:start"},
    {"ShowRegisterView", "ShowRegisterView"},
    {"log", "log:hello:world"},
    {"SaveOrUpdateLocalData", "SaveOrUpdateLocalData:ptjyLszhList:[\"1001\",\"1002\"]"},
    {"onLoginTrade", "onLoginTrade:{\"fundid\":\"1001\"}"},
    {"setRiskInfo", "setRiskInfo:{\"level\":\"C3\"}"},
    {"closeApp", "closeApp"},
    {"addUserStock", "addUserStock:x:600000:1"},
    {"shareToWechat", "shareToWechat:标题:https://127.0.0.1/share.html:描述:iVBORw0KGgo="},
    {"tradeClientId", "tradeClientId:[{\"ptjy\":\"p1\",\"rzrq\":\"r1\"}]"},
    {"gotoLoginViewAsLoginType", "gotoLoginViewAsLoginType:ptjy:onLogin"},
    {"getUserData", "getUserData:PHONE_NUM:onUserData"},
    {"setActionBarBgColor", "setActionBarBgColor:FF0000"},
    {"getTradeAccountAndCheckLimit", "getTradeAccountAndCheckLimit:onLogin:https://127.0.0.1/quiz"},
    {"UpdateH5", "UpdateH5"},
    {"UpdateApp", "UpdateApp"},
    {"batchAddUserStock", "batchAddUserStock:[{\"stockCode\":\"600000\",\"marketId\":\"1\"}]"},
    {"cheakUserStockInfo", "cheakUserStockInfo:[{\"stockCode\":\"600000\",\"marketId\":\"1\"}]"},
    {"setTitleType", "setTitleType:1:1"},
    {"setIsShowShareBtn", "setIsShowShareBtn:1"},
    {"passRXTUrlStringFromYJDX", "passRXTUrlStringFromYJDX"},
    {"setNativeTitle", "setNativeTitle:桥接页"},
    {"getSM4Encrypt", "getSM4Encrypt:0:2:t1:abc"},
};

std::string escapedAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

HttpResponse page(std::string html) { return HttpResponse::bytes(std::move(html), "text/html; charset=utf-8"); }

// Every answer the app evaluates lands in `answers` and in the list on the page.
HttpResponse bridgePage(const H5Pages&, const HttpRequest&) {
    std::string buttons;
    for (const auto& [name, command] : kBridgeButtons)
        buttons += "<button data-command=\"" + escapedAttribute(command) +
                   "\" onclick=\"send(this.dataset.command)\">" + name + "</button>\n";
    return page(R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>桥接页</title>
<style>body{font-family:sans-serif;margin:0;padding:8px;background:#FFF;color:#222}h3{margin-left:44px}button{margin:3px;font-size:13px}#answers{white-space:pre-wrap;font-size:11px}</style>
<script>
var answers = [];
function show(name, args) {
  answers.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
    document.getElementById("answers").textContent = answers.join("\n");
}
function send(command) { location.href = "NUV_Native://" + command; }
function onUserData() { show("onUserData", arguments); }
function onLogin() { show("onLogin", arguments); }
function setUserStockList() { show("setUserStockList", arguments); }
function getSM4DecryptData() { show("getSM4DecryptData", arguments); }
function setTabIndex() { show("setTabIndex", arguments); }
</script></head>
<body><h3>页面命令</h3>
)page" + buttons +
                R"page(<pre id="answers"></pre></body></html>)page");
}

HttpResponse neverPage(const H5Pages&, const HttpRequest&) {
    return page("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>加载中</title></head><body>"
                "<p>这张图片永远不会到达</p><img src=\"never.png\"></body></html>");
}

HttpResponse loopPage(const H5Pages&, const HttpRequest&) {
    return page("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>死循环</title></head><body>"
                "<p>页面加载后脚本永远循环</p>"
                "<script>window.addEventListener('load', function () { setTimeout(function () { for (;;) {} }, 0); });"
                "</script></body></html>");
}

constexpr ServiceRoute<H5Pages> kH5PagesRoutes[] = {
    {"GET", "/h5/bridge.html", bridgePage},
    {"GET", "/h5/never.html", neverPage},
    {"GET", "/h5/loop.html", loopPage},
};

} // namespace

void installH5PagesService(Station& station) {
    installRoutes(station, std::make_shared<const H5Pages>(), kH5PagesRoutes);
    station.setFault("/h5/never.png", Fault::stall());
}

} // namespace station

// The pages the app's web screens show in tests and tours. A page sends a native command by navigating to a
// "NUV_Native://name:p0:p1..." address, as the broker's own pages do; the app answers by calling the page function
// the command named, with a JSON object.

#include "station/sites/ScreenPages.h"

#include "station/Routes.h"

#include <string>

namespace station {

namespace {

struct Pages {};

// The frame every page shares: a phone viewport, the page's title and style, and the command sender.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width,"
           "initial-scale=1\"><title>" +
           title +
           "</title><style>"
           "body{margin:0;font-family:sans-serif;background:#F5F6F8;color:#333}"
           // The title keeps its left end clear for the app's round back control of a page opened without a bar.
           "h1{font-size:18px;margin:0;padding:14px 16px 14px 52px;background:#FFF}"
           "p{margin:10px 16px;font-size:14px;line-height:1.5}"
           ".cmds{display:flex;flex-wrap:wrap;gap:8px;padding:12px 16px}"
           "button{font-size:14px;padding:8px 10px;border:1px solid #1E90FF;border-radius:4px;background:#FFF;"
           "color:#1E90FF}"
           "pre{margin:0 16px;padding:8px;min-height:40px;background:#FFF;font-size:12px;white-space:pre-wrap;"
           "word-break:break-all}"
           ".pics{display:flex;gap:8px;padding:0 16px}.pics img{flex:1;width:30%;border-radius:4px}"
           "</style><script>"
           "window.answers=[];"
           "function send(command){location.href='NUV_Native://'+command;}"
           "function show(name,answer){var text=name+': '+JSON.stringify(answer);window.answers.push(text);"
           "document.getElementById('answer').textContent=text;}"
           "</script></head><body>" +
           body + "</body></html>";
}

// A button that sends the command (the text is placed in a single-quoted script string).
std::string button(const std::string& label, const std::string& command) {
    return "<button onclick=\"send('" + command + "')\">" + label + "</button>";
}

HttpResponse html(const std::string& text) { return HttpResponse::bytes(text, "text/html; charset=utf-8"); }

HttpResponse providerPage(const Pages&, const HttpRequest&) {
    return html(page(
        "基金超市",
        "<h1>基金超市</h1><p>合作机构页面：设置标题栏、返回方式或关闭窗口。</p><div class=\"cmds\">" +
            button("蓝色标题栏", "setActionBarStyle:NUV_TICKET_NO_GMJJ:1E90FF::{&quot;titleName&quot;:&quot;基金超市"
                                 "&quot;}") +
            button("Level-2 标题栏", "setActionBarStyle:NUV_PHONE_TICKET_NO_LEVEL2_PDMY:D23C3C:FFFFFF:{&quot;titleName&"
                                     "quot;:&quot;Level-2&quot;}") +
            button("返回即关闭", "setWebPageBackType:provider.html:1") + button("关闭窗口", "closeCurrentWindow") +
            "</div><pre id=\"answer\"></pre>"));
}

HttpResponse genericPage(const Pages&, const HttpRequest&) {
    return html(page(
        "通用页面",
        "<script>"
        "function onLoginState(a){show('getLoginStateTG',a);}"
        "function onRegister(a){show('ShowRegisterView',a);}"
        "function onPicture(a){show('pickImage',{length:a.pickImage[0].imageData?a.pickImage[0].imageData.length:0});}"
        "</script><h1>通用页面</h1><p>原生功能：</p><div class=\"cmds\">" +
            button("登录状态", "getLoginStateTG:onLoginState") +
            button("个股详情", "gotoStockDetailTG:onDetail:600000:1") + button("注册", "ShowRegisterView:onRegister") +
            button("交易登录", "gotoTradeLoginViewTG:onLogin") +
            button("分享", "showShareTG:onShare:开发站页面:页面摘要:https://127.0.0.1/h5/generic.html") +
            button("提示", "showToast:onToast:开发站的提示") + button("图片", "pickImage:onPicture") +
            button("新窗口", "openNewWindow:' + location.origin + '/h5/plain.html") +
            "</div><pre id=\"answer\"></pre>"));
}

HttpResponse plainPage(const Pages&, const HttpRequest&) {
    const char* picture = "<img alt=\"\" src=\"data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' "
                          "width='120' height='80'><rect width='120' height='80' fill='%23";
    const char* end = "'/></svg>\">";
    return html(page("开发站资讯", "<h1>开发站资讯</h1><p>沪深两市今日平稳运行，开发站以样本数据演示资讯页面。</p>"
                                   "<div class=\"pics\">" +
                                       std::string(picture) + "D23C3C" + end + picture + "1E90FF" + end + picture +
                                       "2BA34A" + end + "</div><p>以上图片由开发站绘制。</p>"));
}

constexpr ServiceRoute<Pages> kPageRoutes[] = {
    {"GET", "/h5/provider.html", providerPage},
    {"GET", "/h5/generic.html", genericPage},
    {"GET", "/h5/plain.html", plainPage},
    {"GET", "/news/{file}", plainPage},
};

} // namespace

void installScreenPages(Station& station) { installRoutes(station, std::make_shared<const Pages>(), kPageRoutes); }

} // namespace station

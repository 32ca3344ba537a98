// The mobile business hall.
#include "station/sites/PalmHallService.h"

#include "platform/core/Text.h"
#include "station/Routes.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <optional>
#include <string>

namespace station {

namespace {

struct PalmHall {
    std::string privateKeyPem;
};

// The token's plain text: base64 of RSA PKCS#1 v1.5 blocks of the key's size, each decrypted and joined.
std::optional<std::string> decryptToken(const std::string& keyPem, const std::string& token) {
    if (keyPem.empty()) return std::nullopt;
    auto cipher = platform::text::base64Decode(token);
    if (!cipher || cipher->empty()) return std::nullopt;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(keyPem.data(), int(keyPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key) return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        EVP_PKEY_CTX_free);
    const size_t block = size_t(EVP_PKEY_get_size(key.get()));
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 || cipher->size() % block != 0)
        return std::nullopt;
    std::string plain;
    for (size_t at = 0; at < cipher->size(); at += block) {
        std::string out(block, '\0');
        size_t length = block;
        if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length, cipher->data() + at,
                             block) <= 0)
            return std::nullopt;
        plain.append(out.data(), length);
    }
    return plain;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The hall's services by the page code the app's shortcuts send, with what each page offers.
struct HallService {
    const char* page;
    const char* title;
    const char* text;
};
constexpr HallService kHallServices[] = {
    {"kaihu", "我要开户", "身份证、银行卡准备齐全，约十分钟完成线上开户。"},
    {"zhuanhu", "我要转户", "将证券账户转入本公司，转户期间持仓与资金不受影响。"},
    {"mmxg", "密码修改", "修改交易密码或资金密码，修改后下次登录生效。"},
    {"zlxg", "资料修改", "更新联系电话、通讯地址与职业等个人资料。"},
    {"ywbl", "业务办理", "创业板、科创板权限开通及其他常用业务在线办理。"},
    {"fxcp", "风险测评", "完成风险承受能力测评，了解适合您的产品与服务。"},
};

HttpResponse hallPage(const PalmHall& hall, const HttpRequest& request) {
    if (!request.secure) return HttpResponse::text("the business hall answers over https only", 403);
    auto items = request.queryItems();
    const std::string page = items.count("page") ? items["page"] : "";
    const std::string user = items.count("username") ? items["username"] : "";
    std::string signedIn = "未登录";
    if (items.count("token"))
        signedIn = decryptToken(hall.privateKeyPem, items["token"]) ? "已登录，身份已核验" : "登录已失效，请重新登录";
    std::string title = "营业厅首页", text = "开户、转户、密码与资料修改等业务，足不出户即可办理。";
    if (!page.empty()) {
        title = "暂未开通的业务";
        text = "该业务暂未在掌上营业厅开通，请致电客服或前往营业部办理。";
        for (const auto& service : kHallServices) {
            if (page != service.page) continue;
            title = service.title;
            text = service.text;
        }
    }
    std::string html = R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>掌上营业厅</title>
<style>body{margin:0;font-family:sans-serif;background:#F5F6F8;color:#1F2329}
header{background:#4898F6;color:#fff;padding:18px 16px;font-size:18px}
h2{margin:16px 16px 4px;font-size:18px}p{margin:0 16px;color:#5C6370;font-size:14px;line-height:1.5}
dl{margin:16px;background:#fff;border-radius:8px;padding:12px 16px}dt{color:#8A919C;font-size:13px;margin-top:8px}
dd{margin:2px 0 6px;font-size:16px}
html.night body{background:#111318;color:#E6E8EB}html.night header{background:#1A1D24}html.night p{color:#9AA0A8}
html.night dl{background:#1A1D24}html.night dt{color:#9AA0A8}</style></head><body><header>掌上营业厅</header>)page";
    html += "<h2 id=\"page\" data-page=\"" + escaped(page) + "\">" + title + "</h2><p>" + text + "</p><dl>";
    html += "<dt>资金账号</dt><dd id=\"username\">" + escaped(user.empty() ? "未登录" : user) + "</dd>";
    html += "<dt>登录状态</dt><dd id=\"token\">" + signedIn + "</dd></dl></body></html>";
    return HttpResponse::bytes(std::move(html), "text/html; charset=utf-8");
}

constexpr ServiceRoute<PalmHall> kPalmHallRoutes[] = {
    {"GET", "/palmhall/*", hallPage},
    {"GET", "/palmhall", hallPage},
};

} // namespace

void installPalmHallService(Station& station) {
    installRoutes(station, std::make_shared<const PalmHall>(PalmHall{station.options().palmHallKeyPem}),
                  std::span<const ServiceRoute<PalmHall>>(kPalmHallRoutes));
}

} // namespace station

// The business hall's page: what it was asked, for whom, and whether the token opens with the hall's key.
#include "station/sites/PalmHallService.h"

#include "me/root/RSAPublicKeyEncryption.h"
#include "platform/core/Text.h"
#include "platform/network/URLConnection.h"
#include "station/Station.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

using namespace station;

namespace {

struct HallKey {
    std::string privatePem, publicBase64;
    HallKey() {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        long length = BIO_get_mem_data(bio, &data);
        privatePem.assign(data, size_t(length));
        BIO_free(bio);
        unsigned char* der = nullptr;
        int derLength = i2d_PUBKEY(key, &der);
        publicBase64 = platform::text::base64Encode(std::string_view(reinterpret_cast<char*>(der), size_t(derLength)));
        OPENSSL_free(der);
        EVP_PKEY_free(key);
    }
};

class PalmHallServiceTest : public testing::Test {
protected:
    static TlsIdentity identity() {
        static auto made = TlsIdentity::generate({"127.0.0.1"});
        return *made;
    }
    static const HallKey& hallKey() {
        static HallKey key;
        return key;
    }
    void SetUp() override {
        Station::Options options;
        options.tls = identity();
        options.palmHallKeyPem = hallKey().privatePem;
        server = std::make_unique<Station>(options);
        installPalmHallService(*server);
        ASSERT_TRUE(server->start().ok());
    }
    struct Page {
        int64_t status = 0;
        std::string body;
    };
    Page get(const std::string& query, bool secure = true) {
        platform::URLRequest r((secure ? server->httpsBaseURL() : server->baseURL()) + "palmhall/?" + query, 10);
        r.tlsPolicy = platform::TLSPolicy::anchoredTo({identity().certificateDER});
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        Page page;
        if (result.response) page.status = result.response->statusCode();
        page.body.assign(result.data.begin(), result.data.end());
        return page;
    }
    static std::string encoded(const std::string& text) {
        return platform::text::percentEncode(text, platform::text::AllowedCharacters::unreserved());
    }
    std::unique_ptr<Station> server;
};

TEST_F(PalmHallServiceTest, PageShowsTheServiceTheClientAndWhetherTheTokenOpens) {
    const std::string good = *rsaEncryptToBase64("135790", hallKey().publicBase64);
    const std::string other = *rsaEncryptToBase64("135790", HallKey().publicBase64);
    struct Case {
        std::string query;
        std::string expected[3];
    } cases[] = {
        {"page=mmxg&username=880001&token=" + encoded(good),
         {"data-page=\"mmxg\">密码修改</h2>", "<dd id=\"username\">880001</dd>", "已登录，身份已核验"}},
        {"page=mmxg&username=880001&token=" + encoded(other), {"密码修改", "880001", "登录已失效"}},
        {"page=zlxg&username=%3Cb%3E", {"资料修改", "&lt;b&gt;", "<dd id=\"token\">未登录</dd>"}},
        {"page=%3Ci%3E", {"data-page=\"&lt;i&gt;\">暂未开通的业务", "<dd id=\"username\">未登录</dd>", "未登录"}},
        {"", {"营业厅首页", "<dd id=\"username\">未登录</dd>", "未登录"}},
    };
    for (const auto& c : cases) {
        auto page = get(c.query);
        EXPECT_EQ(page.status, 200) << c.query;
        for (const auto& text : c.expected)
            EXPECT_NE(page.body.find(text), std::string::npos) << c.query << " " << text;
    }
}

TEST_F(PalmHallServiceTest, OverPlainHttpTheHallRefuses) { EXPECT_EQ(get("page=mmxg", false).status, 403); }

} // namespace

// The Me screen's service area: the business hall's addresses, the signed-in token, the login page and account
// opening.

#include "MeRootFixture.h"

#include "home/TavShortcutMenuModel.h"
#include "platform/core/Text.h"
#include "platform/services/AccountOpeningKit.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "web/TavServiceHallWebController.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace metest;
using platform::Value;
namespace ui = platform::ui;

namespace {

// A 2048-bit test key: its public half as the app's setting, its private half to read the token.
struct TestKey {
    // Owned by the struct: made in the constructor and freed in the destructor. Pass the struct by
    // reference, as testKey() does, so that the key has one owner.
    EVP_PKEY* key = nullptr;
    std::string publicBase64;
    TestKey() {
        key = EVP_RSA_gen(2048);
        unsigned char* der = nullptr;
        // Given a null pointer, i2d_PUBKEY allocates the buffer itself and returns its length. The
        // bytes are copied into the base64 text before the buffer is freed.
        int length = i2d_PUBKEY(key, &der);
        publicBase64 = platform::text::base64Encode(std::string_view(reinterpret_cast<char*>(der), size_t(length)));
        OPENSSL_free(der);
    }
    ~TestKey() { EVP_PKEY_free(key); }
    // Undoes the token's encryption block by block and joins the pieces. Gives nullopt for text
    // that is not base64, for a length that is not a whole number of blocks and for a block that
    // fails to decrypt.
    std::optional<std::string> decrypt(const std::string& base64) const {
        auto cipher = platform::text::base64Decode(base64);
        if (!cipher) return std::nullopt;
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
        std::string out;
        // 256 bytes for the 2048-bit key; each encrypted block has exactly this size, however
        // short its plain text.
        const size_t block = size_t(EVP_PKEY_get_size(key));
        bool ok = context && EVP_PKEY_decrypt_init(context) > 0 &&
                  EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) > 0 && cipher->size() % block == 0;
        // A context that could not be made or set up leaves ok false, so the loop is skipped and
        // the result is nullopt.
        for (size_t at = 0; ok && at < cipher->size(); at += block) {
            // The buffer is a full block, but PKCS#1 padding takes at least 11 bytes of it. The
            // call reads length as the room available and sets it to the plain size, and just that
            // many bytes are joined on.
            std::string plain(block, '\0');
            size_t length = block;
            ok = EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(plain.data()), &length, cipher->data() + at,
                                  block) > 0;
            out.append(plain.data(), length);
        }
        // Reached on success and on failure alike, since the loop ends through ok and not by an
        // early return. Freeing a null context does nothing.
        EVP_PKEY_CTX_free(context);
        if (!ok) return std::nullopt;
        return out;
    }
};

// Generated on the first call and shared by the tests of this process, because making an RSA key
// is slow. The public half put in the settings and the private half used to decrypt therefore
// match.
const TestKey& testKey() {
    static TestKey key;
    return key;
}

// It has to be https: the signed-in page is not opened for a plain http hall, as a case below
// shows.
constexpr const char* kHall = "https://127.0.0.1:8686/palmhall/";

class MeServicesTest : public MeRootFixture {
protected:
    // The key, the address and the account are in place before open() builds the screen. The plus
    // sign in the account number is deliberate, since it changes its meaning in a query unless it
    // is encoded.
    void SetUp() override {
        MeRootFixture::SetUp();
        platform::UserDefaults::standard().set("PalmHallPublicKey", Value(testKey().publicBase64));
        auto settings = NUV_SettingManager::shareInstance();
        settings->bKHAdress = kHall;
        settings->h5UserInfoDic = {{"khbz", Value("1000+1")}, {"jymm", Value("135790")}, {"name", Value("张三")}};
        open();
    }
    // The grid's item with the title.
    std::shared_ptr<TavShortcutMenuModel> item(const std::string& title) {
        // Searches by title through the screen's own list. An unknown title records a failure and
        // gives null, which callers pass straight on.
        for (const auto& model : me->getShortcutMenuDataArray())
            if (model->funDic["title"].asString() == title) return model;
        ADD_FAILURE() << title;
        return nullptr;
    }
    // Runs the loop first so that a push just asked for has taken place. Null means that the top
    // screen is of another type.
    std::shared_ptr<TavServiceHallWebController> hallOnTop() {
        platform::RunLoop::main().runOnce();
        return std::dynamic_pointer_cast<TavServiceHallWebController>(top());
    }
};

TEST_F(MeServicesTest, GridItemsAreTheSixServicesWithTheGridsLook) {
    auto items = me->getShortcutMenuDataArray();
    std::vector<std::string> titles;
    for (const auto& model : items) {
        titles.push_back(model->funDic["title"].asString());
        EXPECT_FALSE(model->bClip);
        EXPECT_TRUE(model->font && model->color);
        // The leading ampersand is what lets the path follow an address that already has a query;
        // the next test shows both joins.
        EXPECT_EQ(model->funDic["srcUrl"].asString().substr(0, 1), "&");
    }
    // Compares the order as well as the titles, so moving a service in the grid fails here too.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"我要开户", "我要转户", "密码修改", "资料修改", "业务办理", "风险测评"}));
}

// An address without a query gets a question mark in place of the path's ampersand, so "&page=1"
// becomes "?page=1". An address that already has one keeps the ampersand. An empty path still
// leaves a bare question mark at the end.
TEST_F(MeServicesTest, ServiceAddressJoinsTheItemsPathToTheHallsAddress) {
    struct Case {
        std::string base, srcUrl, expected;
    } cases[] = {
        {"https://h/palmhall/", "&page=1", "https://h/palmhall/?page=1"},
        {"https://h/palmhall/?from=app", "&page=1", "https://h/palmhall/?from=app&page=1"},
        {"https://h/palmhall/", "", "https://h/palmhall/?"},
    };
    for (const auto& c : cases) {
        NUV_SettingManager::shareInstance()->bKHAdress = c.base;
        EXPECT_EQ(me->assembleBaseURLWithParam(c.srcUrl), c.expected) << c.base << " " << c.srcUrl;
    }
}

TEST_F(MeServicesTest, SignedInPageCarriesTheAccountAndThePasswordUnderTheHallsKey) {
    trade->loggedIn = true;
    me->functionhandleWithModel(item("密码修改"));
    auto page = hallOnTop();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->navigationBarTitle, "密码修改");
    // A page is opened either by file name or by address. Here the address is used, so the file
    // name must be empty.
    EXPECT_TRUE(page->fileName.empty());
    // The account 1000+1 must arrive as 1000%2B1, because a bare plus in a query is commonly read
    // as a space.
    const std::string prefix = std::string(kHall) + "?page=mmxg&username=1000%2B1&token=";
    ASSERT_EQ(page->urlPath.substr(0, prefix.size()), prefix);
    const std::string token = page->urlPath.substr(prefix.size());
    // Encoded whole: nothing in it can start another query item.
    EXPECT_EQ(token.find_first_of("+/=&"), std::string::npos);
    auto decoded = platform::text::percentDecode(token);
    ASSERT_TRUE(decoded);
    // One block of 256 bytes is 85 groups of three and one byte over: 86 groups of four characters
    // make 344, and the single last byte leaves two padding signs.
    EXPECT_EQ(decoded->size(), 344u);
    EXPECT_EQ(decoded->substr(342), "==");
    // PKCS#1 encryption padding is random, so the token differs on each run and can't be compared
    // as text. Decrypting it is what proves the password.
    EXPECT_EQ(testKey().decrypt(*decoded), "135790");
}

TEST_F(MeServicesTest, LongPasswordsAreEncryptedInBlocksOfTheKeySizeLessEleven) {
    trade->loggedIn = true;
    // A 256-byte block holds at most 245 bytes of password, so 300 are split into 245 and 55.
    const std::string password(300, 'p');
    NUV_SettingManager::shareInstance()->h5UserInfoDic["jymm"] = Value(password);
    auto parameter = me->getTradeLoginParam();
    ASSERT_TRUE(parameter);
    // Seven is the length of "&token=", so the rest of the parameter is the encoded token.
    auto token = platform::text::percentDecode(parameter->substr(parameter->find("&token=") + 7));
    ASSERT_TRUE(token);
    // Two blocks of 256 bytes.
    EXPECT_EQ(platform::text::base64Decode(*token)->size(), 512u);
    EXPECT_EQ(testKey().decrypt(*token), password);
}

// Each case takes away one thing the signed-in page needs and leaves the others in place, so a
// fallback to the login page can be put down to that one thing.
TEST_F(MeServicesTest, WithoutWhatTheSignedInPageNeedsTheHallsLoginPageOpens) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::string base;
        std::optional<std::string> dropKey;
        std::string publicKey;
    } cases[] = {
        {"no trade login", false, kHall, std::nullopt, testKey().publicBase64},
        {"plain http hall", true, "http://127.0.0.1:8686/palmhall/", std::nullopt, testKey().publicBase64},
        {"no password", true, kHall, "jymm", testKey().publicBase64},
        {"no account", true, kHall, "khbz", testKey().publicBase64},
        {"a key that is not a key", true, kHall, std::nullopt, "bm90IGEga2V5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = NUV_SettingManager::shareInstance();
        trade->loggedIn = c.loggedIn;
        settings->bKHAdress = c.base;
        // Filled anew in each round, because the case before may have erased a key.
        settings->h5UserInfoDic = {{"khbz", Value("1000")}, {"jymm", Value("135790")}};
        if (c.dropKey) settings->h5UserInfoDic.erase(*c.dropKey);
        platform::UserDefaults::standard().set("PalmHallPublicKey", Value(c.publicKey));
        auto model = item("资料修改");
        // A quote inside the value tests the escaping: it must reach the script as \" or it would
        // end the string early.
        model->funDic.set("webUrl", Value("zl\"xg"));
        me->functionhandleWithModel(model);
        auto page = hallOnTop();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->fileName, TavMyRootViewController::kPalmHallLoginPage);
        EXPECT_TRUE(page->urlPath.empty());
        EXPECT_EQ(page->jsCommands_onLoad,
                  std::vector<std::string>{"jumpToZhangTing(\"toSpecifiedPage\", \"zl\\\"xg\")"});
        // Back to the root, so that the next round cannot find this page on top and pass by
        // mistake.
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

// Environment 0 gives the kit type 0, while 1 and 2 both give type 1. The ext value follows the
// item alone, and the login state varies between the cases to show that it plays no part.
TEST_F(MeServicesTest, OpeningAndTransferPresentTheAccountOpeningKitWhateverTheLogin) {
    struct Case {
        const char* title;
        const char* ext;
        const char* environment;
        const char* type;
        bool loggedIn;
    } cases[] = {
        {"我要开户", "&open_type=1", "0", "0", false},
        {"我要转户", "&open_type=3", "0", "0", true},
        {"我要开户", "&open_type=1", "1", "1", true},
        {"我要转户", "&open_type=3", "2", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " environment " + c.environment);
        platform::UserDefaults::standard().set(NUV_SettingKeys::kAppENVStatus, Value(std::string(c.environment)));
        trade->loggedIn = c.loggedIn;
        me->functionhandleWithModel(item(c.title));
        auto kit = std::dynamic_pointer_cast<platform::AccountOpeningViewController>(me->presentedViewController());
        ASSERT_TRUE(kit);
        EXPECT_EQ(kit->ext(), c.ext);
        EXPECT_EQ(kit->type(), c.type);
        EXPECT_EQ(kit->accessKey(), NUV_SettingManager::shareInstance()->sOpenAccountAccessKey());
        EXPECT_FALSE(kit->accessKey().empty());
        EXPECT_EQ(kit->topViewColor(), platform::Color::rgba(1.0, 59 / 255.0, 48 / 255.0, 1.0));
        // The kit is presented over the screen and not pushed, so the stack keeps its single root.
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        kit->leave();
        // Gives the dismissal time to finish on the test clock; the next round needs the screen
        // free to present again.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(me->presentedViewController());
    }
}

TEST_F(MeServicesTest, TheServiceTitleRowOpensTheBusinessHallAndTheOtherRowNothing) {
    // The row that does nothing goes first, while the stack and the recorded events are still
    // untouched. After the other row both would have changed.
    me->onHeaderViewDidClick(*me->headerView1());
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(recorded("account004"));

    me->headerView0()->onTitleHeadClick();
    auto page = hallOnTop();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, TavMyRootViewController::kPalmHallPage);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_TRUE(recorded("account004"));
}

} // namespace

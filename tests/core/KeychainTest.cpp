/*
 * Stores values under a service and account pair, then checks the files on disk, what a relaunch
 * reads back and what a mismatched file or key gives. The items and the key are separate files in
 * the library folder, and a Keychain made from explicit paths needs both. Values that cannot be
 * decrypted read as absent.
 */
#include "platform/core/Keychain.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using namespace platform;

namespace {

// A missing file gives 0, which can never equal the expected 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// Searches the raw bytes. An unreadable file also gives false, so that answer means something only
// once the file is known to exist.
bool fileContains(const std::string& path, const std::string& needle) {
    auto bytes = files::readFile(path);
    if (!bytes) return false;
    return std::search(bytes->begin(), bytes->end(), needle.begin(), needle.end()) != bytes->end();
}

} // namespace

TEST(KeychainTest, SecretsAreEncryptedInPrivateFilesOutsideDocuments) {
    auto& keychain = Keychain::standard();
    const std::string secret = "token-5f1d9c2e-very-secret";
    const Value item = Value::dictionary({{"nuv_IdentifierId", "13800138000"}, {"nuv_IdentifierPass", secret}});
    ASSERT_TRUE(keychain.set("com.nuv.C1.keyChain.519", "com.nuv.C1.keyChain.519", item).ok());

    const std::string path = keychain.itemsPath();
    EXPECT_EQ(path, AppHome::library() + "/" + Keychain::kItemsFileName);
    EXPECT_TRUE(files::exists(path));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(AppHome::library() + "/" + Keychain::kKeyFileName), 0600u);
    EXPECT_FALSE(fileContains(path, secret));
    EXPECT_FALSE(fileContains(path, "13800138000"));
    // The names inside the stored dictionary have to be hidden as well as its values.
    EXPECT_FALSE(fileContains(path, "nuv_IdentifierPass"));
    EXPECT_TRUE(files::contentsOfDirectory(AppHome::documents())->empty());
}

TEST(KeychainTest, ItemsSurviveARelaunchAndReplaceEachOther) {
    testsupport::TempAppHome home;
    {
        auto& keychain = Keychain::standard();
        ASSERT_TRUE(keychain.set("svc", "acct", Value::dictionary({{"uuid", "A"}})).ok());
        // The same service and account again, so B replaces A and the pair is listed once.
        ASSERT_TRUE(keychain.set("svc", "acct", Value::dictionary({{"uuid", "B"}})).ok());
        ASSERT_TRUE(keychain.set("svc", "other", "x").ok());
        ASSERT_TRUE(keychain.set("gone", "gone", 1).ok());
        EXPECT_TRUE(keychain.remove("gone", "gone"));
        // Nothing is left to remove the second time, and the result says so.
        EXPECT_FALSE(keychain.remove("gone", "gone"));
        // A null value cannot be stored, and the refused pair does not turn up in items().
        EXPECT_FALSE(keychain.set("svc", "bad", Value()).ok());
    }
    home.relaunch();
    auto& keychain = Keychain::standard();
    EXPECT_EQ(keychain.get("svc", "acct"), Value::dictionary({{"uuid", "B"}}));
    EXPECT_EQ(keychain.get("svc", "other"), Value("x"));
    EXPECT_FALSE(keychain.get("gone", "gone").has_value());
    EXPECT_EQ(keychain.items(), (std::vector<std::pair<std::string, std::string>>{{"svc", "acct"}, {"svc", "other"}}));
}

TEST(KeychainTest, DamagedOrForeignFilesReadAsEmpty) {
    auto& keychain = Keychain::standard();
    ASSERT_TRUE(keychain.set("svc", "acct", "v").ok());
    const std::string path = keychain.itemsPath();

    auto bytes = *files::readFile(path);
    // Flips a single bit in the middle. The length stays the same, yet the item must no longer be
    // readable.
    bytes[bytes.size() / 2] ^= 0x01;
    ASSERT_TRUE(files::writeAtomically(path, bytes, 0600).ok());
    EXPECT_FALSE(Keychain(path, AppHome::library() + "/" + Keychain::kKeyFileName).get("svc", "acct").has_value());

    // Another key cannot open it either.
    ASSERT_TRUE(keychain.set("svc", "acct", "v2").ok());
    const std::string otherKey = AppHome::tmp() + "/key";
    ASSERT_TRUE(files::writeAtomically(otherKey, Data(32, 7), 0600).ok());
    // The file is intact here and only the key differs, which again reads as no value.
    EXPECT_FALSE(Keychain(path, otherKey).get("svc", "acct").has_value());
    EXPECT_EQ(keychain.get("svc", "acct"), Value("v2"));
}

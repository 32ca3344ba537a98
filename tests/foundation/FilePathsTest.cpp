/*
 * Checks the helpers that build paths, measure and remove files, name cached files and encrypt a
 * text. Expected paths are put together from AppHome and Bundle, and the file tests work on real
 * files below Documents. The encryption test swaps the main bundle, because the key is looked up
 * there at the time of the call.
 */
#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NSString+NUV_ThreeDES.h"
#include "foundation/NUV_FilePathTool.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace NUV_FileHandle;

TEST(FilePathsTest, PathsIntoDocumentsCachesAndTheBundle) {
    std::string docs = platform::AppHome::documents();
    EXPECT_EQ(nuv_getDocumentPathWithFileName(), docs);
    // An empty name gives the folder itself, with no slash at the end.
    EXPECT_EQ(nuv_getDocumentPathWithFileName(""), docs);
    EXPECT_EQ(nuv_getDocumentPathWithFileName("a/b.plist"), docs + "/a/b.plist");
    EXPECT_EQ(nuv_getCachesPathWithFileName("x.db"), platform::AppHome::caches() + "/x.db");
    EXPECT_EQ(NUV_FilePathTool::pathOfAppleDocumentDirectory(), docs);
    EXPECT_EQ(NUV_FilePathTool::pathOfAppleCachesDirectory(), platform::AppHome::caches());

    std::string bundle = platform::Bundle::main()->bundlePath();
    EXPECT_EQ(nuv_getMainbundlePathWithFileName("trade/config.txt"), bundle + "/trade/config.txt");
    // The flag picks the root: true is Documents, false is the bundle.
    EXPECT_EQ(nuv_fullPathForTradeFilesWithFileName("trade/views/a.html", true), docs + "/trade/views/a.html");
    EXPECT_EQ(nuv_fullPathForTradeFilesWithFileName("trade/views/a.html", false), bundle + "/trade/views/a.html");
}

TEST(FilePathsTest, SizesFoldersRemovalAndCacheNames) {
    std::string docs = platform::AppHome::documents();
    ASSERT_TRUE(NUV_FilePathTool::createDirectoryAtPath(docs, "NewsCache/NewsPDFCache"));
    // Creating a folder that is already there counts as success.
    EXPECT_TRUE(NUV_FilePathTool::createDirectoryAtPath(docs, "NewsCache/NewsPDFCache"));
    ASSERT_TRUE(platform::files::writeAtomically(docs + "/NewsCache/ten.bin", std::string(10, 'x')).ok());
    ASSERT_TRUE(platform::files::writeAtomically(docs + "/NewsCache/NewsPDFCache/five.bin", std::string(5, 'y')).ok());
    // A folder's size adds up files at every depth, here 10 + 5 = 15; a missing path counts as 0.
    EXPECT_EQ(nuv_fileSize(docs + "/NewsCache"), 15);
    EXPECT_EQ(nuv_fileSize(docs + "/NewsCache/ten.bin"), 10);
    EXPECT_EQ(nuv_fileSize(docs + "/missing"), 0);
    EXPECT_FALSE(NUV_FilePathTool::createDirectoryAtPath(docs + "/NewsCache", "ten.bin")); // a file is in the way

    EXPECT_TRUE(NUV_FilePathTool::removeFileWithPath(docs + "/NewsCache"));
    EXPECT_FALSE(platform::files::exists(docs + "/NewsCache"));
    // Nothing is left to remove, so the second call reports failure.
    EXPECT_FALSE(NUV_FilePathTool::removeFileWithPath(docs + "/NewsCache"));

    // The extension stays behind the 32 hex digits; a text without one gives the digits alone.
    EXPECT_EQ(NUV_FilePathTool::MD5StringWithString("http://news.example/api/news20pdf/77.pdf"),
              "54087603d56580137de880720a3977dd.pdf");
    EXPECT_EQ(NUV_FilePathTool::MD5StringWithString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NUV_FilePathTool::MD5StringWithString(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(FilePathsTest, MessageServiceKeyComesFromTheResources) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto encrypted = NUV_ThreeDES::encode3DesStr("13800138000");
    ASSERT_TRUE(encrypted.ok()) << encrypted.error().message;
    // Passing the key directly must give the same ciphertext, which shows where encode3DesStr gets
    // its own.
    EXPECT_EQ(*encrypted, *NUV_ThreeDES::getEncryptWithString("13800138000", "730518462937051846293705", ""));
    EXPECT_EQ(*NUV_ThreeDES::decode3DesStr(*encrypted), "13800138000");
    EXPECT_EQ(*NUV_ThreeDES::encode3DesStr(""), "");

    // Without the setting there is no key: a parameter error, never a ciphertext under some other key.
    testsupport::TempFolder empty;
    platform::Bundle::setMainBundlePath(empty.path());
    EXPECT_EQ(NUV_ThreeDES::encode3DesStr("13800138000").error().code, NUV_ThreeDES::kParamError);
}

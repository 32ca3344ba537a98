#include "foundation/NUV_PublicMethod.h"
#include "foundation/ZipArchive.h"
#include "platform/core/Bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    std::string content;
    bool link = false; // a Unix symbolic link whose target is the content
};

// Writes a zip with minizip's writer, entries in order.
void writeZip(const fs::path& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        uLong madeBy = 0;
        if (e.link) {
            info.external_fa = uLong(S_IFLNK | 0777) << 16;
            madeBy = (3u << 8) | 20u;
        }
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, madeBy, 0, 0),
                  ZIP_OK);
        if (!e.content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, e.content.data(), unsigned(e.content.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Every path below the folder with its content ("/" for folders), to compare trees before and after.
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out[fs::relative(e.path(), folder).string()] = e.is_directory() ? "/" : read(e.path());
    return out;
}

class H5PackageTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "h5package-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        documents = root / "home" / "Documents";
        fs::create_directories(documents);
    }
    void TearDown() override { fs::remove_all(root); }

    platform::Status unzip(const std::vector<Entry>& entries, const fs::path& destination) {
        fs::path zipPath = root / "package.zip";
        writeZip(zipPath, entries);
        ZipArchive archive;
        if (auto s = archive.open(zipPath.string()); !s.ok()) return s;
        return archive.extractTo(destination.string());
    }

    fs::path root, documents;
};

const std::vector<Entry> kPackage = {
    {"trade/", ""},
    {"trade/config.txt", R"({"version":"2.0.1","SVNVERSION":"r812"})"},
    {"trade/views/ptjy/home/ptjy_header.html", "<html>new header</html>"},
    {"trade/views/ptjy/new.html", std::string(200000, 'x')},
};

} // namespace

TEST_F(H5PackageTest, UnpacksIntoTheDestinationReplacingOlderPagesAndKeepingOthers) {
    write(documents / "trade/views/ptjy/home/ptjy_header.html", "<html>old header</html>");
    write(documents / "trade/views/only-old.html", "kept");
    write(documents / "ZiXuanGu.plist", "other state");

    ASSERT_TRUE(unzip(kPackage, documents).ok());
    EXPECT_EQ(read(documents / "trade/views/ptjy/home/ptjy_header.html"), "<html>new header</html>");
    EXPECT_EQ(read(documents / "trade/views/ptjy/new.html"), std::string(200000, 'x'));
    EXPECT_EQ(read(documents / "trade/config.txt"), R"({"version":"2.0.1","SVNVERSION":"r812"})");
    EXPECT_EQ(read(documents / "trade/views/only-old.html"), "kept");
    EXPECT_EQ(read(documents / "ZiXuanGu.plist"), "other state");
    // Nothing of the staging folder stays behind.
    EXPECT_EQ(tree(root / "home").size(), tree(documents).size() + 1);
}

TEST_F(H5PackageTest, CreatesAMissingDestination) {
    fs::path temp = documents / "H5FileTempDir";
    ASSERT_TRUE(unzip(kPackage, temp).ok());
    EXPECT_TRUE(fs::is_regular_file(temp / "trade/views/ptjy/home/ptjy_header.html"));
}

TEST_F(H5PackageTest, ALinkInTheDestinationIsReplacedNeverFollowed) {
    fs::create_directories(root / "outside");
    fs::create_directory_symlink(root / "outside", documents / "trade");
    ASSERT_TRUE(unzip(kPackage, documents).ok());
    EXPECT_FALSE(fs::is_symlink(documents / "trade"));
    EXPECT_TRUE(fs::is_regular_file(documents / "trade/config.txt"));
    EXPECT_TRUE(fs::is_empty(root / "outside"));
}

TEST_F(H5PackageTest, HostileArchivesAreRefusedWithNothingWrittenAnywhere) {
    write(documents / "trade/views/ptjy/home/ptjy_header.html", "<html>in use</html>");
    fs::create_directories(root / "outside");
    auto before = tree(root);

    struct Case {
        const char* what;
        std::vector<Entry> entries;
    } cases[] = {
        {"parent folder", {{"trade/views/a.html", "a"}, {"../escaped.html", "x"}}},
        {"deep parent", {{"trade/views/../../../escaped.html", "x"}}},
        {"absolute", {{"trade/a.html", "a"}, {(root / "outside/abs.html").string(), "x"}}},
        {"link entry", {{"trade/evil", (root / "outside").string(), true}, {"trade/evil/x.html", "x"}}},
        {"link inside", {{"trade/ok", "views", true}}},
    };
    for (const auto& c : cases) {
        auto status = unzip(c.entries, documents);
        EXPECT_FALSE(status.ok()) << c.what;
        fs::remove(root / "package.zip");
        EXPECT_EQ(tree(root), before) << c.what;
    }
}

TEST_F(H5PackageTest, DamagedArchivesFailAndLeaveThePagesInUse) {
    write(documents / "trade/config.txt", "in use");
    auto before = tree(documents);

    // A damaged entry late in the archive: the earlier ones must not reach the destination either.
    fs::path zipPath = root / "damaged.zip";
    writeZip(zipPath, {{"trade/config.txt", "new"}, {"trade/views/b.html", std::string(5000, 'b')}});
    std::string bytes = read(zipPath);
    size_t at = bytes.find("trade/views/b.html") + 18 + 10; // inside the compressed data of the second entry
    bytes[at] = char(bytes[at] ^ 0x5a);
    std::ofstream(zipPath, std::ios::binary | std::ios::trunc) << bytes;

    ZipArchive archive;
    ASSERT_TRUE(archive.open(zipPath.string()).ok());
    EXPECT_FALSE(archive.extractTo(documents.string()).ok());
    EXPECT_EQ(tree(documents), before);

    write(root / "not-a-zip.zip", "plain text");
    EXPECT_FALSE(archive.open((root / "not-a-zip.zip").string()).ok());
    EXPECT_FALSE(archive.isOpen());
    EXPECT_FALSE(archive.extractTo(documents.string()).ok());
    EXPECT_FALSE(archive.open((root / "missing.zip").string()).ok());
}

// --- The toolbox's H5 package methods ---------------------------------------------------------------------

TEST_F(H5PackageTest, ToolboxUnpacksWithRetriesAndReadsVersions) {
    std::string docs = NUV_PublicMethod::getDocumentPathWithFileName();
    std::string temp = NUV_PublicMethod::getDocumentPathWithFileName("H5FileTempDir");
    writeZip(root / "download.zip", kPackage);
    ASSERT_TRUE(NUV_PublicMethod::unzipTradeFileToDocumentWithPath((root / "download.zip").string(), temp));
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion(temp + "/trade/config.txt"), "2.0.1");
    EXPECT_EQ(NUV_PublicMethod::h5SvnVersion(temp + "/trade/config.txt"), "r812");

    // A hostile or missing archive: NO, and Documents as it was.
    auto before = tree(docs);
    writeZip(root / "hostile.zip", {{"trade/config.txt", "x"}, {"../../escaped.html", "x"}});
    EXPECT_FALSE(NUV_PublicMethod::unzipTradeFileToDocumentWithPath((root / "hostile.zip").string(), temp));
    EXPECT_FALSE(NUV_PublicMethod::unzipTradeFileToDocumentWithPath((root / "missing.zip").string(), temp));
    EXPECT_EQ(tree(docs), before);
    EXPECT_FALSE(fs::exists(root / "escaped.html"));

    EXPECT_FALSE(NUV_PublicMethod::h5FileVersion(docs + "/missing/config.txt").has_value());
    write(docs + "/bad.txt", "not json");
    EXPECT_FALSE(NUV_PublicMethod::h5FileVersion(docs + "/bad.txt").has_value());
    write(docs + "/numeric.txt", R"({"version": 3})");
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion(docs + "/numeric.txt"), "3");
}

TEST_F(H5PackageTest, ShippedPackageUnpacksIntoDocuments) {
    fs::path bundle = root / "bundle";
    fs::create_directories(bundle);
    writeZip(bundle / "trade.zip", kPackage);
    platform::Bundle::setMainBundlePath(bundle.string());
    ASSERT_TRUE(NUV_PublicMethod::tradeHtml5CodeWriteToDocumentWithZipName("trade.zip"));
    EXPECT_EQ(
        NUV_PublicMethod::h5FileVersion(NUV_PublicMethod::fullPathForTradeFilesWithFileName("trade/config.txt", true)),
        "2.0.1");
    EXPECT_FALSE(NUV_PublicMethod::tradeHtml5CodeWriteToDocumentWithZipName("absent.zip"));
}

/*
 * Builds zip archives with minizip, some of them altered on purpose, and unpacks them over a
 * folder of pages through ZipArchive or the toolbox methods built around such packages. An archive
 * has to be opened before it is extracted, and either step may report failure. The main check
 * compares the whole folder tree before and after, so a refused or interrupted unpacking has to
 * leave the old pages complete. The fixture gives each test a temporary root with home/Documents
 * inside, which makes files landing beside Documents visible too.
 */
#include "foundation/NUV_PublicMethod.h"
#include "foundation/ZipArchive.h"
#include "platform/core/Bundle.h"
#include "support/CrashPoints.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One entry to be written; a name ending in a slash with no content makes a folder.
struct Entry {
    std::string name;
    std::string content;
    bool link = false;   // a Unix symbolic link whose target is the content
    bool stored = false; // kept as it is, not compressed
};

// Writes a zip with minizip's writer, entries in order.
void writeZip(const fs::path& path, const std::vector<Entry>& entries) {
    // APPEND_STATUS_CREATE starts a new archive over whatever is at the path, so tests can write
    // to the same path again and again.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // An ASSERT in a helper leaves only the helper: the calling test is marked as failed but runs
    // on.
    ASSERT_NE(zip, nullptr);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        uLong madeBy = 0;
        if (e.link) {
            // The Unix file mode sits in the upper 16 bits of the external attributes. It has that
            // meaning only when the "made by" field names Unix, which is the 3 in its high byte;
            // the 20 in the low byte is zip version 2.0.
            info.external_fa = uLong(S_IFLNK | 0777) << 16;
            madeBy = (3u << 8) | 20u;
        }
        // Method 0 stores the bytes as they are. The negative window size makes zlib write a raw
        // deflate stream without its own header, which is the form a zip entry holds.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          e.stored ? 0 : Z_DEFLATED, e.stored ? 0 : Z_DEFAULT_COMPRESSION, 0,
                                          -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0),
                  ZIP_OK);
        if (!e.content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, e.content.data(), unsigned(e.content.size())), ZIP_OK);
        }
        // Closing the entry completes its checksum and sizes; the central directory is written
        // only when the whole zip is closed, so both calls are needed.
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void writeLE32(std::string& b, size_t at, uint32_t v) {
    // Zip fields are little-endian: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(uint8_t(v >> (8 * i)));
}

// Declares another unpacked size for the entry, in its local header and in the directory, as a hostile archive
// may; with damage, one byte of its (stored) data changes too.
void redeclare(std::string& zip, const std::string& name, uint32_t size, bool damage) {
    // The name stands right behind a fixed header of 30 bytes in the local header and 46 in the
    // central directory, so each match is tested for the signature that far back. Checking the
    // position first keeps the subtraction from wrapping below zero. Only the unpacked size is
    // overwritten, at offset 22 or 24; the packed size and the checksum stay as they were.
    for (size_t at = zip.find(name); at != std::string::npos; at = zip.find(name, at + 1)) {
        if (at >= 30 && zip.compare(at - 30, 4, "PK\x03\x04") == 0) {
            writeLE32(zip, at - 30 + 22, size);
            // The data begins after the name and the extra field, whose length is the two-byte
            // number at offset 28, low byte first.
            size_t data = at + name.size() + (uint8_t(zip[at - 30 + 28]) | uint8_t(zip[at - 30 + 29]) << 8);
            if (damage) zip[data] = char(zip[data] ^ 0x20);
        } else if (at >= 46 && zip.compare(at - 46, 4, "PK\x01\x02") == 0) {
            writeLE32(zip, at - 46 + 24, size);
        }
    }
}

// Returns an empty string for a missing file as well as for an empty one, so a test that must tell
// them apart has to check existence too.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& content) {
    // Creates the parent folders first, since opening an ofstream does not make them.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Every path below the folder with its content ("/" for folders), to compare trees before and after.
std::map<std::string, std::string> tree(const fs::path& folder) {
    // Keys are relative paths in a sorted map, so two trees compare equal whatever order the file
    // system lists them in. Links to folders are not descended into.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out[fs::relative(e.path(), folder).string()] = e.is_directory() ? "/" : read(e.path());
    return out;
}

// Owns a fresh root folder for each test and removes it afterwards. The space around Documents
// belongs to the test as well, so stray files there can be found.
class H5PackageTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "h5package-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // pattern then holds the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        documents = root / "home" / "Documents";
        fs::create_directories(documents);
    }
    void TearDown() override { fs::remove_all(root); }

    // Leaves package.zip in the root after the call; a test that compares the whole root has to
    // remove it first. An archive that does not open returns its status before anything is
    // extracted.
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
    // Documents/trade now points outside, so writing through it would put the pages there. The
    // outside folder must still be empty at the end, and trade must be a real folder.
    fs::create_directory_symlink(root / "outside", documents / "trade");
    ASSERT_TRUE(unzip(kPackage, documents).ok());
    EXPECT_FALSE(fs::is_symlink(documents / "trade"));
    EXPECT_TRUE(fs::is_regular_file(documents / "trade/config.txt"));
    EXPECT_TRUE(fs::is_empty(root / "outside"));
}

TEST_F(H5PackageTest, HostileArchivesAreRefusedWithNothingWrittenAnywhere) {
    write(documents / "trade/views/ptjy/home/ptjy_header.html", "<html>in use</html>");
    fs::create_directories(root / "outside");
    // Taken over the whole root rather than Documents alone, so that a file escaping upwards or
    // into the outside folder shows as a difference.
    auto before = tree(root);

    // Some cases start with an acceptable entry, which must not be left behind when a later one is
    // refused. In "deep parent" the path goes down two folders and up three, ending one above the
    // destination. The last case shows that even a link pointing inside the package is refused.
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
        // The archive itself was not there when the snapshot was taken, so it has to go before the
        // comparison.
        fs::remove(root / "package.zip");
        EXPECT_EQ(tree(root), before) << c.what;
    }
}

TEST_F(H5PackageTest, DamagedArchivesFailAndLeaveThePagesInUse) {
    write(documents / "trade/config.txt", "in use");
    auto before = tree(documents);

    // A damaged entry late in the archive: the earlier ones must not reach the destination either.
    fs::path zipPath = root / "damaged.zip";
    // The first entry is sound and would replace the configuration in use, which makes a partial
    // unpacking visible.
    writeZip(zipPath, {{"trade/config.txt", "new"}, {"trade/views/b.html", std::string(5000, 'b')}});
    std::string bytes = read(zipPath);
    // The first match is the local header, because the central directory comes after all the data.
    // The name is 18 characters long, and 10 bytes further on lies compressed data.
    size_t at = bytes.find("trade/views/b.html") + 18 + 10; // inside the compressed data of the second entry
    bytes[at] = char(bytes[at] ^ 0x5a);
    std::ofstream(zipPath, std::ios::binary | std::ios::trunc) << bytes;

    ZipArchive archive;
    // Opening still succeeds, since the directory is intact; the damage shows only when the entry
    // is unpacked.
    ASSERT_TRUE(archive.open(zipPath.string()).ok());
    EXPECT_FALSE(archive.extractTo(documents.string()).ok());
    EXPECT_EQ(tree(documents), before);

    write(root / "not-a-zip.zip", "plain text");
    // The same object is used again after a successful open. A failed open leaves it closed, so a
    // later extractTo cannot fall back on the earlier archive.
    EXPECT_FALSE(archive.open((root / "not-a-zip.zip").string()).ok());
    EXPECT_FALSE(archive.isOpen());
    EXPECT_FALSE(archive.extractTo(documents.string()).ok());
    EXPECT_FALSE(archive.open((root / "missing.zip").string()).ok());
}

TEST_F(H5PackageTest, EntriesAreCheckedAgainstTheirChecksumsAndTheArchiveAgainstItsBounds) {
    write(documents / "trade/config.txt", "in use");
    auto before = tree(documents);
    fs::path zipPath = root / "hostile.zip";
    auto unpack = [&] {
        ZipArchive archive;
        // Opening is expected to work in each case here, so the refusal has to come from
        // extractTo.
        EXPECT_TRUE(archive.open(zipPath.string()).ok());
        return archive.extractTo(documents.string());
    };
    const std::string content = "a new configuration";

    // The content is 19 bytes long, so the declared sizes are 29, 29 and 14, while 600u << 20 is
    // 600 MiB. The stored bytes themselves change only in the damaged case.
    struct Case {
        const char* what;
        uint32_t declared;
        bool damage;
    } cases[] = {
        {"longer than its data, damaged", uint32_t(content.size() + 10), true},
        {"longer than its data", uint32_t(content.size() + 10), false},
        {"shorter than its data", uint32_t(content.size() - 5), false},
        {"more than the archive may unpack to", 600u << 20, false},
    };
    for (const auto& c : cases) {
        // The entry is stored, not compressed, so the damaged byte is a byte of the content and
        // the checksum is what no longer fits.
        writeZip(zipPath, {{"trade/config.txt", content, false, true}});
        std::string bytes = read(zipPath);
        redeclare(bytes, "trade/config.txt", c.declared, c.damage);
        // The temporary stream is closed at the end of this statement, so the altered bytes are in
        // the file before unpack reads it.
        std::ofstream(zipPath, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(unpack().ok()) << c.what;
        EXPECT_EQ(tree(documents), before) << c.what;
    }

    std::vector<Entry> many;
    // The <= makes one entry more than kMaxEntries.
    for (uint64_t i = 0; i <= ZipArchive::kMaxEntries; ++i) many.push_back({"trade/e" + std::to_string(i), ""});
    writeZip(zipPath, many);
    EXPECT_FALSE(unpack().ok());
    EXPECT_EQ(tree(documents), before);

    // The same entry with its true size unpacks, so the refusals above come from the altered
    // fields and not from the way the archive is built.
    writeZip(zipPath, {{"trade/config.txt", content, false, true}});
    EXPECT_TRUE(unpack().ok());
    EXPECT_EQ(read(documents / "trade/config.txt"), content);
}

TEST_F(H5PackageTest, AnUnpackingKilledAtAnyPointLeavesThePagesWhollyOldOrWhollyNew) {
    const std::map<std::string, std::string> oldPages = {
        {"trade/config.txt", "old"}, {"trade/views/a.html", "old a"}, {"trade/views/only-old.html", "kept"}};
    fs::path zipPath = root / "package.zip";
    writeZip(zipPath, {{"trade/config.txt", "new"}, {"trade/views/a.html", "new a"}, {"trade/views/b.html", "new b"}});
    auto unpack = [&] {
        ZipArchive archive;
        return archive.open(zipPath.string()).ok() && archive.extractTo(documents.string()).ok();
    };
    auto putOldPages = [&] {
        // Clears the folder first, so pages of a finished unpacking such as b.html do not remain
        // in the next run.
        fs::remove_all(documents);
        for (const auto& [name, content] : oldPages) write(documents / name, content);
    };
    putOldPages();
    // Both reference trees come from a real run without interruption. The new one also holds
    // only-old.html, which the package does not contain, because unpacking merges into the folder.
    const auto oldTree = tree(documents);
    ASSERT_TRUE(unpack());
    const auto newTree = tree(documents);
    ASSERT_EQ(read(documents / "trade/views/only-old.html"), "kept");

    // The result of the unpacking is dropped, as a run may be cut short; only the tree it leaves
    // counts. A mixture of old and new pages matches neither reference and fails.
    int points = testsupport::forEachCrashPoint(
        putOldPages, [&] { (void)unpack(); },
        [&](int point) {
            auto after = tree(documents);
            EXPECT_TRUE(after == oldTree || after == newTree) << "killed at change " << point;
            // The next unpacking succeeds and clears what the killed one left beside the pages.
            EXPECT_TRUE(unpack()) << point;
            EXPECT_EQ(tree(documents), newTree) << point;
            // Looks in the parent folder because the leftovers carry the destination's name in
            // their own and lie beside it, not inside.
            for (const auto& entry : fs::directory_iterator(documents.parent_path()))
                EXPECT_EQ(entry.path().filename().string().find(".Documents.unzip-"), std::string::npos) << point;
        });
#ifdef APP_HAS_CRASH_POINTS
    // Keeps the test from passing when hardly any crash point was reached.
    EXPECT_GT(points, 10);
#else
    GTEST_SKIP() << "no crash points on this platform (" << points << ")";
#endif
}

TEST_F(H5PackageTest, EveryMutationOfAPackageUnpacksOrIsRefusedAndNothingLandsOutsideItsDestination) {
    fs::path samplePath = root / "sample.zip", mutated = root / "mutated.zip", destination = root / "dest";
    // A folder, compressed entries and a stored one are all in the sample, so mutations can hit
    // each kind.
    writeZip(samplePath, {{"trade/", ""},
                          {"trade/config.txt", R"({"version":"2.0.1"})"},
                          {"trade/views/a.html", std::string(300, 'a')},
                          {"trade/views/b.html", "<html>b</html>", false, true}});
    std::string sample = read(samplePath);
    // Either outcome is fine for a single input, so the statuses are ignored. What counts is what
    // stands in the root after all inputs.
    testsupport::forEachMutation(
        {platform::Data(sample.begin(), sample.end())}, 400, 18, [&](const platform::Data& input) {
            std::ofstream(mutated, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
            ZipArchive archive;
            if (archive.open(mutated.string()).ok()) (void)archive.extractTo(destination.string());
        });
    // Nothing but extractTo creates "dest", so its presence shows that at least one input got as
    // far as unpacking. Any other new name, a leftover staging folder included, fails the
    // comparison.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"dest", "home", "mutated.zip", "sample.zip"}));
}

// --- The toolbox's H5 package methods ---------------------------------------------------------------------

TEST_F(H5PackageTest, ToolboxUnpacksWithRetriesAndReadsVersions) {
    // This is the app's own Documents as the toolbox sees it, not the fixture's documents folder.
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
    // A number is returned as text, whereas a missing file or broken JSON gives no value.
    write(docs + "/numeric.txt", R"({"version": 3})");
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion(docs + "/numeric.txt"), "3");
}

TEST_F(H5PackageTest, ShippedPackageUnpacksIntoDocuments) {
    fs::path bundle = root / "bundle";
    fs::create_directories(bundle);
    // The method takes a bare file name, so the zip is placed in the folder that becomes the main
    // bundle. The version is then read from the copy in Documents.
    writeZip(bundle / "trade.zip", kPackage);
    platform::Bundle::setMainBundlePath(bundle.string());
    ASSERT_TRUE(NUV_PublicMethod::tradeHtml5CodeWriteToDocumentWithZipName("trade.zip"));
    EXPECT_EQ(
        NUV_PublicMethod::h5FileVersion(NUV_PublicMethod::fullPathForTradeFilesWithFileName("trade/config.txt", true)),
        "2.0.1");
    EXPECT_FALSE(NUV_PublicMethod::tradeHtml5CodeWriteToDocumentWithZipName("absent.zip"));
}

/*
 * Runs the file helpers on real folders under the app home: listing, sizing, copying, moving,
 * removing, atomic writing and joining names onto a base folder. Atomic writes are cut short by a
 * size limit and by simulated kills, after which the tests read the target and list its folder for
 * leftovers. Failures come back as values, mostly with an error code, and the later steps of a
 * test often rely on the files left by earlier ones.
 */
#include "platform/core/Files.h"
#include "platform/core/AppHome.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "support/CrashPoints.h"
#include "support/FileSizeLimit.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using platform::text::appendingPathComponent;

namespace {

// Any read failure turns into a marker text, so a comparison fails with a readable message.
std::string textOf(const std::string& path) { return files::readText(path).value_or("<missing>"); }

} // namespace

TEST(AppHomeTest, StandardFoldersUnderTheChosenRoot) {
    testsupport::TempAppHome home;
    EXPECT_EQ(AppHome::root(), home.path());
    for (const auto& folder :
         {AppHome::documents(), AppHome::library(), AppHome::caches(), AppHome::preferences(), AppHome::tmp()}) {
        EXPECT_TRUE(files::isDirectory(folder)) << folder;
        // The added slash makes the match end at a whole folder name: /x/home must not match
        // /x/home2/tmp.
        EXPECT_TRUE(text::hasPrefix(folder, home.path() + "/")) << folder;
    }
    EXPECT_EQ(AppHome::caches(), home.path() + "/Library/Caches");
    const auto before = LaunchScope::generation();
    home.relaunch();
    EXPECT_EQ(LaunchScope::generation(), before + 1);
}

TEST(FilesTest, FolderOperations) {
    const std::string base = AppHome::documents();
    const std::string tree = appendingPathComponent(base, "a/b/c");
    ASSERT_TRUE(files::createDirectories(tree).ok());
    EXPECT_TRUE(files::createDirectories(tree).ok()); // already there
    ASSERT_TRUE(files::writeAtomically(tree + "/one.txt", std::string_view("12345")).ok());
    ASSERT_TRUE(files::writeAtomically(base + "/a/two.bin", Data(100, 7)).ok());
    ASSERT_TRUE(files::writeAtomically(base + "/a/B.txt", std::string_view("x")).ok());

    EXPECT_TRUE(files::exists(tree + "/one.txt"));
    EXPECT_FALSE(files::isDirectory(tree + "/one.txt"));
    EXPECT_TRUE(files::isDirectory(tree));
    EXPECT_EQ(files::fileSize(tree + "/one.txt"), 5u);
    EXPECT_FALSE(files::fileSize(base + "/none").has_value());
    // The sum goes through subfolders: 5 bytes in one.txt, 100 in two.bin and 1 in B.txt make 106.
    EXPECT_EQ(files::totalSize(base + "/a"), 106u);
    // A missing folder totals zero, while fileSize gives no value for a missing file.
    EXPECT_EQ(files::totalSize(base + "/none"), 0u);
    EXPECT_GT(files::freeSpace(base).value_or(0), 0u);
    EXPECT_TRUE(files::modificationDate(tree + "/one.txt").has_value());

    auto listing = files::contentsOfDirectory(base + "/a");
    ASSERT_TRUE(listing.ok());
    // Names come in byte order, so the capital B sorts before b, and nested files are not listed.
    EXPECT_EQ(*listing, (std::vector<std::string>{"B.txt", "b", "two.bin"}));
    EXPECT_EQ(files::contentsOfDirectory(base + "/none").error().code, files::kReadNoSuchFile);

    // Copy and move refuse an existing destination, as the phone system does.
    ASSERT_TRUE(files::copyItem(base + "/a", base + "/copy").ok());
    EXPECT_EQ(textOf(base + "/copy/b/c/one.txt"), "12345");
    EXPECT_EQ(files::copyItem(base + "/a", base + "/copy").error().code, files::kFileExists);
    // The refused move must leave its source in place, since the next line moves the same folder.
    EXPECT_EQ(files::moveItem(base + "/copy", base + "/a").error().code, files::kFileExists);
    ASSERT_TRUE(files::moveItem(base + "/copy", base + "/moved").ok());
    EXPECT_FALSE(files::exists(base + "/copy"));
    EXPECT_TRUE(files::exists(base + "/moved/two.bin"));

    ASSERT_TRUE(files::removeItem(base + "/moved").ok());
    EXPECT_FALSE(files::exists(base + "/moved"));
    // Removing a missing item gives a different code from reading or listing one.
    EXPECT_EQ(files::removeItem(base + "/moved").error().code, files::kNoSuchFile);
    EXPECT_EQ(files::readFile(base + "/none").error().code, files::kReadNoSuchFile);
    EXPECT_FALSE(files::readFile(base + "/a").ok()); // a folder
}

TEST(FilesTest, FailedAtomicWriteLeavesThePreviousFileWhole) {
    const std::string path = AppHome::library() + "/state.json";
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("{\"version\":1}")).ok());
    const std::string big(64 * 1024, 'x');
    {
        // The content is 65536 bytes, so the write runs into the limit partway. The limit must end
        // with this block, because the same write has to succeed further down.
        testsupport::FileSizeLimit limit(4096);
        auto status = files::writeAtomically(path, big);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().domain, files::kErrorDomain);
    }
    EXPECT_EQ(textOf(path), "{\"version\":1}");
    // No temporary file is left behind.
    EXPECT_EQ(*files::contentsOfDirectory(AppHome::library()),
              (std::vector<std::string>{"Caches", "Preferences", "state.json"}));

    EXPECT_TRUE(files::writeAtomically(path, big).ok());
    EXPECT_EQ(files::fileSize(path), big.size());
    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(files::writeAtomically(AppHome::library() + "/no/such/folder/f", std::string_view("x")).ok());
}

TEST(FilesTest, AWriterKilledAtAnyPointLeavesTheFileWholeAndItsTemporaryFileGoesAtTheNextWrite) {
    const std::string folder = AppHome::library(), path = folder + "/state.json";
    const std::string newer(100000, 'n');
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("old")).ok());
    const auto before = *files::contentsOfDirectory(folder);
    // The first callback has nothing to prepare, the second is the write to be cut short, and the
    // third checks the folder after each point.
    int points =
        testsupport::forEachCrashPoint([] {}, [&] { (void)files::writeAtomically(path, newer); },
                                       [&](int point) {
                                           auto text = textOf(path);
                                           // A kill may fall before or after the new content takes
                                           // its place, so both texts are right but a mixture is
                                           // not.
                                           EXPECT_TRUE(text == "old" || text == newer) << point;
                                           // This write restores the old text for the next point
                                           // and also clears what the killed writer left, so the
                                           // listing matches again.
                                           ASSERT_TRUE(files::writeAtomically(path, std::string_view("old")).ok());
                                           EXPECT_EQ(*files::contentsOfDirectory(folder), before) << point;
                                       });
#ifdef APP_HAS_CRASH_POINTS
    // Guards against the loop passing simply because no point was reached.
    EXPECT_GE(points, 3);
#endif
    // A temporary file of a writer that is still at work stays.
    int fd = ::open((folder + "/.state.json.AbC123").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // The lock is what marks the temporary file as in use. Its name has to follow the writer's own
    // pattern, or the file would stay for the wrong reason.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("old")).ok());
    EXPECT_TRUE(files::exists(folder + "/.state.json.AbC123"));
    ::close(fd);
    // Closing the descriptor released the lock, so this write treats the file as abandoned and
    // removes it.
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("old")).ok());
    EXPECT_FALSE(files::exists(folder + "/.state.json.AbC123"));
}

TEST(FilesTest, AtomicWriteSetsTheMode) {
    const std::string path = AppHome::library() + "/secret";
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("s"), 0600).ok());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner
    // only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FilesTest, SafeJoinKeepsOutsideNamesInsideTheBase) {
    const std::string base = AppHome::documents() + "/h5";
    ASSERT_TRUE(files::createDirectories(base + "/css").ok());
    // One link leads out of the base, one stays inside it, and one has no target at all.
    ASSERT_EQ(symlink("/etc", (base + "/out").c_str()), 0);
    ASSERT_EQ(symlink("css", (base + "/in").c_str()), 0);
    ASSERT_EQ(symlink("/nonexistent-outside", (base + "/dangling").c_str()), 0);

    // The file need not exist. "." parts are dropped, and a link that stays inside keeps its own
    // name in the result.
    EXPECT_EQ(files::safeJoin(base, "css/a.css"), base + "/css/a.css");
    EXPECT_EQ(files::safeJoin(base, "./new/./b.js"), base + "/new/b.js");
    EXPECT_EQ(files::safeJoin(base, "in/a.css"), base + "/in/a.css");
    // Names that end at the base itself, such as "." and "a/..", are refused along with those that
    // climb out, are absolute or pass through an outside or dangling link.
    for (const char* bad :
         {"", "/etc/passwd", "../x", "css/../../x", "out/passwd", ".", "a/..", "dangling", "dangling/x"})
        EXPECT_FALSE(files::safeJoin(base, bad).has_value()) << bad;
}

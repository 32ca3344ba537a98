/*
 * Checks how platform::safeJoinPath puts a relative name below a base folder and refuses a name
 * that would end outside the base or at the base itself. The tests run on a temporary tree, built
 * before and deleted after each one, with a base, a folder inside it and a sibling outside it, so
 * that symbolic links can lead to real places on both sides.
 */
#include "platform/core/SafePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SafePathTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // string and root can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "safepath-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        base = root / "base";
        fs::create_directories(base / "inner");
        fs::create_directories(root / "outside");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, base;
};

} // namespace

TEST_F(SafePathTest, JoinsRelativeNamesInsideTheBase) {
    // Dots matter only as a whole path component: "a..b/..c" is kept, while "." and doubled
    // slashes drop out.
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"a.html", "/a.html"},
        {"trade/views/a.html", "/trade/views/a.html"},
        {"./trade//views/./a.html", "/trade/views/a.html"},
        {"folder/", "/folder"},
        {"a..b/..c", "/a..b/..c"},
    };
    for (const auto& c : cases) {
        auto r = platform::safeJoinPath(base.string(), c.name);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message;
        EXPECT_EQ(*r, base.string() + c.expected) << c.name;
    }
    EXPECT_EQ(*platform::safeJoinPath(base.string() + "/", "x"), base.string() + "/x");
}

TEST_F(SafePathTest, RefusesNamesThatLeaveTheBase) {
    fs::create_directory_symlink(root / "outside", base / "out");
    fs::create_symlink(root / "outside" / "missing.txt", base / "dangling");
    fs::create_directory_symlink(base / "inner", base / "in");
    // "a/.." stays within the tree but lands on the base itself, which is refused too. The length
    // 3 keeps the zero byte in the last name; without it the string would end at "a".
    for (std::string name : std::vector<std::string>{"", "/", ".", "./", "/etc/passwd", "../x", "a/../../x", "a/..",
                                                     "..", "out/x.html", "out", "dangling", std::string("a\0b", 3)}) {
        auto r = platform::safeJoinPath(base.string(), name);
        EXPECT_FALSE(r.ok()) << name;
        if (!r.ok()) {
            EXPECT_EQ(r.error().domain, platform::kSafePathErrorDomain);
        }
    }
    // A link that stays inside the base is fine.
    EXPECT_TRUE(platform::safeJoinPath(base.string(), "in/x.html").ok());
    EXPECT_FALSE(platform::safeJoinPath("", "x").ok());
}

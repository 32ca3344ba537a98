/*
 * Runs one table of version pairs through compareVersions, each pair in both argument orders, and
 * then checks versionIsOlder on two pairs. The expected Ordering describes the first version
 * against the second, and the reversed call must give its negation. That holds only while
 * Ordering's values are symmetric around zero as integers.
 */
#include "foundation/VersionCompare.h"

#include <gtest/gtest.h>

using platform::text::Ordering;

TEST(VersionCompareTest, ComparesSegmentBySegmentWithDigitsByValue) {
    struct Case {
        const char* a;
        const char* b;
        VersionCase letterCase;
        Ordering expected;
    };
    const auto I = VersionCase::Insensitive, S = VersionCase::Sensitive;
    // In the first row the last segments 9 and 10 compare as numbers, so the result is Ascending,
    // although as text '9' sorts after '1'. One row has a digit run too long for a 64-bit integer,
    // so comparing by value can't rest on converting to one.
    const Case cases[] = {
        // Those a text comparison gets wrong.
        {"1.9", "1.10", I, Ordering::Ascending},
        {"2.9.0", "2.10.0", S, Ordering::Ascending},
        {"1.0.9", "1.0.10", S, Ordering::Ascending},
        {"1.2.9", "1.2.10", I, Ordering::Ascending},
        {"2.0.10", "2.0.9", I, Ordering::Descending},
        // Those it gets right hold.
        {"1.2.0", "1.2.0", I, Ordering::Same},
        {"1.2.0", "1.3.0", I, Ordering::Ascending},
        {"2.9.1", "2.9.0", S, Ordering::Descending},
        {"1.1.0", "1.0.9", S, Ordering::Descending},
        {"2.0.1", "2.0.0", I, Ordering::Descending},
        // Letters: case folded only when asked.
        {"1.0A", "1.0a", I, Ordering::Same},
        {"1.0A", "1.0a", S, Ordering::Ascending},
        {"3.2.0.b12.1", "3.2.0.b12.2", I, Ordering::Ascending},
        // Leading zeros, long runs, missing and empty segments.
        {"1.01", "1.1", I, Ordering::Same},
        {"1.99999999999999999999", "1.100000000000000000000", I, Ordering::Ascending},
        {"1.0", "1.0.0", I, Ordering::Ascending},
        {"", "0", I, Ordering::Ascending},
        {"", "", I, Ordering::Same},
        {"1.", "1", I, Ordering::Descending},
        {"0", "(null)", I, Ordering::Descending},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b, c.letterCase), c.expected) << c.a << " / " << c.b;
        // The comparison is antisymmetric.
        EXPECT_EQ(int(compareVersions(c.b, c.a, c.letterCase)), -int(c.expected)) << c.b << " / " << c.a;
    }
    EXPECT_TRUE(versionIsOlder("1.9", "1.10"));
    // Equal versions are not older, so the test is strict.
    EXPECT_FALSE(versionIsOlder("1.10", "1.10"));
}

/*
 * Checks typed reading and writing of loosely typed arrays and dictionaries, then substring and
 * list helpers. Readers return a null pointer, nullopt, zero or false when an element is missing
 * or does not convert, so callers need no bounds or type check of their own. Arrays and
 * dictionaries convert text by different rules, which two separate tests pin down. Geometry is
 * written as text and parsed again on reading.
 */
#include "foundation/NSArray+UQ_Extend.h"
#include "foundation/NSArray+UQ_SafeAccess.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Value;
namespace S = UQ_SafeAccess;

TEST(SafeAccessTest, ArrayReadersOnMissingNullAndWrongTypes) {
    // Three slots: a text, the null marker and a dictionary. Index 3 is therefore the first one
    // past the end.
    const Value array = Value::array({"a", Value(), Value::dictionary({{"k", 1}})});
    EXPECT_EQ(S::objAtIndex(array, 3), nullptr);
    EXPECT_EQ(S::stringAtIndex(array, -1), std::nullopt);
    EXPECT_EQ(S::stringAtIndex(array, 0), "a");

    // The null marker comes back from objAtIndex only.
    ASSERT_NE(S::objAtIndex(array, 1), nullptr);
    EXPECT_TRUE(S::objAtIndex(array, 1)->isNull());
    EXPECT_EQ(S::stringAtIndex(array, 1), std::nullopt);
    EXPECT_EQ(S::arrayAtIndex(array, 1), nullptr);
    EXPECT_EQ(S::numberAtIndex(array, 1), std::nullopt);
    EXPECT_EQ(S::integerAtIndex(array, 1), 0);
    EXPECT_FALSE(S::boolAtIndex(array, 1));

    // Both calls return pointers, so this compares addresses: the typed reader hands out the
    // stored element itself.
    EXPECT_EQ(S::dictionaryAtIndex(array, 2), S::objAtIndex(array, 2));
    EXPECT_EQ(S::arrayAtIndex(array, 2), nullptr);
    EXPECT_EQ(S::stringAtIndex(array, 2), std::nullopt);
    EXPECT_EQ(S::doubleAtIndex(array, 2), 0.0);
    EXPECT_EQ(S::CGPointAtIndex(array, 2), platform::Point{});

    // A receiver that is not an array reads as empty.
    EXPECT_EQ(S::objAtIndex(Value("abc"), 0), nullptr);
    EXPECT_EQ(S::integerAtIndex(Value(), 0), 0);
}

TEST(SafeAccessTest, ArrayConversionsReadTextDirectly) {
    // Array readers take the leading number of a text and drop the rest. "42abc" gives 42, and "
    // -7.25e1x" skips the blank, reads -7.25e1 and stops at x, giving -72.5. The last element
    // needs more than 32 bits.
    const Value array = Value::array({12.5, "42abc", "<null>", true, " -7.25e1x", "yes", "0012", int64_t(1) << 40});
    EXPECT_EQ(S::stringAtIndex(array, 0), "12.5");
    // The conversion to an integer drops the fraction.
    EXPECT_EQ(S::integerAtIndex(array, 0), 12);
    EXPECT_EQ(S::integerAtIndex(array, 1), 42);
    EXPECT_EQ(S::intAtIndex(array, 1), 42);
    EXPECT_EQ(S::numberAtIndex(array, 1), std::nullopt); // the formatter wants the whole text
    EXPECT_EQ(S::stringAtIndex(array, 2), std::nullopt); // "<null>" counts as null here
    EXPECT_EQ(S::stringAtIndex(array, 3), "1");
    EXPECT_TRUE(S::boolAtIndex(array, 3));
    EXPECT_DOUBLE_EQ(S::doubleAtIndex(array, 4), -72.5);
    EXPECT_DOUBLE_EQ(S::CGFloatAtIndex(array, 4), -72.5);
    EXPECT_TRUE(S::boolAtIndex(array, 5));
    // Leading zeros do not make the text false, as a nonzero digit follows.
    EXPECT_TRUE(S::boolAtIndex(array, 6));
    EXPECT_EQ(S::longLongAtIndex(array, 7), int64_t(1) << 40);
    EXPECT_EQ(S::numberAtIndex(array, 0), Value(12.5));
}

TEST(SafeAccessTest, DictionaryReadersParseTextAsANumberFirst) {
    const Value dict = Value::dictionary({{"null", Value()},
                                          {"text", "<null>"},
                                          {"one", 1},
                                          {"mixed", "42abc"},
                                          {"grouped", "1,234"},
                                          {"real", "12.75"},
                                          {"list", Value::array({1})},
                                          {"yes", "YES"},
                                          {"flag", false}});
    // A key holding the null marker exists, yet objForKey reports it like a missing one; hasKey is
    // what separates the two cases.
    EXPECT_TRUE(S::hasKey(dict, "null"));
    EXPECT_EQ(S::objForKey(dict, "null"), nullptr);
    EXPECT_FALSE(S::hasKey(dict, "missing"));
    EXPECT_EQ(S::objForKey(dict, "missing"), nullptr);

    EXPECT_EQ(S::stringForKey(dict, "text"), "<null>"); // unchanged on this side
    EXPECT_EQ(S::stringForKey(dict, "one"), "1");
    EXPECT_EQ(S::stringForKey(dict, "list"), std::nullopt);
    EXPECT_EQ(S::arrayForKey(dict, "list"), S::objForKey(dict, "list"));
    EXPECT_EQ(S::dictionaryForKey(dict, "list"), nullptr);

    // The whole text has to be a number on this side, so "42abc" gives 0 where the array reader
    // gives 42. In return the grouping comma of "1,234" is understood.
    EXPECT_EQ(S::intValueForKey(dict, "mixed"), 0);
    EXPECT_EQ(S::integerValueForKey(dict, "grouped"), 1234);
    EXPECT_EQ(S::longLongValueForKey(dict, "one"), 1);
    EXPECT_DOUBLE_EQ(S::doubleValueForKey(dict, "real"), 12.75);
    EXPECT_EQ(S::integerValueForKey(dict, "real"), 12);
    EXPECT_DOUBLE_EQ(S::CGFloatValueForKey(dict, "missing"), 0.0);
    EXPECT_FALSE(S::boolValueForKey(dict, "yes")); // not a number in the decimal style
    EXPECT_FALSE(S::boolValueForKey(dict, "flag"));
    EXPECT_TRUE(S::boolValueForKey(dict, "one"));
    EXPECT_EQ(S::numberForKey(dict, "list"), std::nullopt);
    // An array passed as the receiver reads like a dictionary without the key.
    EXPECT_EQ(S::intValueForKey(Value::array({1}), "one"), 0);
}

TEST(SafeAccessTest, GeometryTravelsAsText) {
    // Starts as the null marker; the first value added turns it into an array.
    Value array;
    S::addCGPoint(array, {1.5, -2});
    S::addCGSize(array, {3, 4});
    S::addRect(array, platform::Rect(1, 2, 3, 4));
    // Reading the element as a string shows the stored form, which the geometry readers then
    // parse.
    EXPECT_EQ(S::stringAtIndex(array, 0), "{1.5, -2}");
    EXPECT_EQ(S::CGPointAtIndex(array, 0), (platform::Point{1.5, -2}));
    EXPECT_EQ(S::CGSizeAtIndex(array, 1), (platform::Size{3, 4}));
    EXPECT_EQ(S::CGRectAtIndex(array, 2), platform::Rect(1, 2, 3, 4));

    Value dict;
    S::setCGPoint(dict, {5, 6}, "p");
    S::setCGSize(dict, {7, 8}, "s");
    S::setCGRect(dict, platform::Rect(0, 0, 9, 9), "r");
    S::setString(dict, "garbage", "g");
    EXPECT_EQ(S::CGPointForKey(dict, "p"), (platform::Point{5, 6}));
    EXPECT_EQ(S::CGSizeForKey(dict, "s"), (platform::Size{7, 8}));
    EXPECT_EQ(S::CGRectForKey(dict, "r"), platform::Rect(0, 0, 9, 9));
    // Text that does not parse yields a zero rectangle, just as a missing key below yields a zero
    // point.
    EXPECT_EQ(S::CGRectForKey(dict, "g"), platform::Rect());
    EXPECT_EQ(S::CGPointForKey(dict, "missing"), platform::Point{});
}

TEST(SafeAccessTest, WritersSkipMissingValues) {
    Value array;
    S::addObj(array, std::nullopt);
    S::addString(array, std::nullopt);
    // Skipped values do not even create the array.
    EXPECT_TRUE(array.isNull());
    S::addObj(array, Value()); // the null marker is a value
    S::addString(array, "s");
    S::addBool(array, true);
    S::addInt(array, -3);
    S::addInteger(array, int64_t(1) << 40);
    S::addDouble(array, 0.5);
    S::addCGFloat(array, 1.5);
    // The order follows the calls above, and the two skipped values left no gap.
    EXPECT_EQ(array, Value::array({Value(), "s", true, -3, int64_t(1) << 40, 0.5, 1.5}));

    Value dict = Value::dictionary({{"k", "before"}});
    S::setObj(dict, std::nullopt, "k");
    S::setString(dict, std::nullopt, "k");
    // Writing a missing value keeps the old entry; it does not remove the key.
    EXPECT_EQ(dict["k"].asString(), "before");
    S::setBool(dict, true, "b");
    S::setInt(dict, 7, "i");
    S::setInteger(dict, 8, "n");
    S::setLongLong(dict, 9, "l");
    S::setCGFloat(dict, 2.5, "f");
    S::setObj(dict, Value::array({1}), "a");
    EXPECT_TRUE(dict["b"].isBool());
    // The sum 7 + 8 + 9 = 24 covers the three integer writers at once.
    EXPECT_EQ(dict["i"].asInteger() + dict["n"].asInteger() + dict["l"].asInteger(), 24);
    EXPECT_EQ(dict["f"].asReal(), 2.5);
    EXPECT_EQ(dict["a"], Value::array({1}));

    // Our dictionaries already ignore removing a key that is not there.
    dict.erase("missing");
    // The keys are k, b, i, n, l, f and a.
    EXPECT_EQ(dict.size(), 7u);
}

TEST(SafeAccessTest, SafeSubstrings) {
    struct Case {
        const char* text;
        int64_t index;
        const char* to;
        const char* from;
    };
    // An index from 0 up to and including the length is valid: 3 on "abc" gives the whole text and
    // an empty rest. Beyond that both results are empty. The emoji takes two UTF-16 units, so b
    // sits at index 3.
    const Case cases[] = {
        {"abc", 0, "", "abc"},
        {"abc", 2, "ab", "c"},
        {"abc", 3, "abc", ""},
        {"abc", 4, "", ""},
        {"abc", -1, "", ""},
        {"", 0, "", ""},
        {"股票代码", 2, "股票", "代码"},
        {"a😀b", 3, "a😀", "b"}, // indexes count UTF-16 units
    };
    for (const auto& c : cases) {
        // The cast turns -1 into a huge unsigned index, which falls out of range like any other
        // index past the end.
        EXPECT_EQ(S::substringToIndexSafe(c.text, uint64_t(c.index)), c.to) << c.text << " " << c.index;
        EXPECT_EQ(S::substringFromIndexSafe(c.text, c.index), c.from) << c.text << " " << c.index;
    }
    EXPECT_EQ(S::deleteLastCharacter("ab"), "a");
    EXPECT_EQ(S::deleteLastCharacter(""), "");
    // Removes a whole character, not the last byte of its UTF-8 form.
    EXPECT_EQ(S::deleteLastCharacter("行情"), "行");
    EXPECT_EQ(S::deleteFirstCharacter("a"), "");
    EXPECT_EQ(S::deleteFirstCharacter("abc"), "bc");

    std::string text = "hello";
    // A location of kNotFound, as a failed search would give, leaves the text alone.
    S::replaceCharactersInRangeSafe(text, {platform::text::kNotFound, 2}, "X");
    EXPECT_EQ(text, "hello");
    // The range is location and length: three characters from index 1, "ell", give way to two.
    S::replaceCharactersInRangeSafe(text, {1, 3}, "EL");
    EXPECT_EQ(text, "hELo");
}

TEST(SafeAccessTest, ListOperations) {
    Value array = Value::array({1, 2, 3});
    EXPECT_EQ(UQ_Extend::subarrayWithFront(array, 2), (platform::ValueArray{1, 2}));
    EXPECT_EQ(UQ_Extend::subarrayWithBehind(array, 2), (platform::ValueArray{2, 3}));
    EXPECT_EQ(UQ_Extend::subarrayWithBehind(array, 0), platform::ValueArray{});
    EXPECT_EQ(UQ_Extend::subarrayWithFront(array, 3), (platform::ValueArray{1, 2, 3}));

    // GetCapturedStderr ends the capture, and GoogleTest allows one at a time, so a new capture is
    // started for the next group. The messages are compared exactly, in call order.
    testing::internal::CaptureStderr();
    EXPECT_EQ(UQ_Extend::subarrayWithFront(array, 4), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error : extends beyond bounds. (-subarrayWithFront:)\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(UQ_Extend::subarrayWithBehind(array, -1), std::nullopt);
    EXPECT_EQ(UQ_Extend::subarrayWithFront(array, -1), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error : extends beyond bounds. (subarrayWithBehind:)\nerror : extends beyond bounds. "
              "(-subarrayWithFront:)\n");

    std::set<int64_t> seen;
    // With an even pick, the chance that 200 draws miss one of three elements is about 2 in 10^35,
    // so the check is stable in practice.
    for (int i = 0; i < 200; ++i) seen.insert(UQ_Extend::randomObject(array)->asInteger());
    EXPECT_EQ(seen, (std::set<int64_t>{1, 2, 3}));
    EXPECT_EQ(UQ_Extend::randomObject(Value::array()), nullptr);

    // The third argument is the fallback: 9 is added when the object is missing, 4 wins over it
    // when present, and with both missing nothing is added.
    UQ_Extend::addObject(array, std::nullopt, Value(9));
    UQ_Extend::addObject(array, Value(4), Value(9));
    UQ_Extend::addObject(array, std::nullopt, std::nullopt);
    EXPECT_EQ(array, Value::array({1, 2, 3, 9, 4}));

    UQ_Extend::appendObjectsFromArray(array, nullptr);
    const Value copy = array;
    // Five elements plus a copy of them make ten.
    UQ_Extend::appendObjectsFromArray(array, &copy);
    EXPECT_EQ(array.size(), 10u);
    // Source and target are the same array here, so the append must not keep reading elements it
    // has just added; ten become exactly twenty.
    UQ_Extend::appendObjectsFromArray(array, &array); // itself
    EXPECT_EQ(array.size(), 20u);

    Value list = Value::array({1, 2, 3});
    UQ_Extend::removeFirstObject(list);
    UQ_Extend::removeLastObject(list);
    EXPECT_EQ(list, Value::array({2}));
    EXPECT_EQ(UQ_Extend::popLastObject(list), Value(2));
    // On an empty list the pops return nullopt and the removals below do nothing.
    EXPECT_EQ(UQ_Extend::popLastObject(list), std::nullopt);
    EXPECT_EQ(UQ_Extend::popFirstObject(list), std::nullopt);
    UQ_Extend::removeFirstObject(list);
    UQ_Extend::removeLastObject(list);
    EXPECT_EQ(list, Value::array());

    Value target = Value::array({1, 4});
    UQ_Extend::insertObjects(target, {2, 3}, 1);
    EXPECT_EQ(target, Value::array({1, 2, 3, 4}));
    EXPECT_EQ(UQ_Extend::popFirstObject(target), Value(1));
    // An index past the end is treated as the end, so 5 is appended to 2, 3, 4.
    UQ_Extend::insertObjects(target, {5}, 99);
    EXPECT_EQ(target, Value::array({2, 3, 4, 5}));
}

} // namespace

/*
 * Pins down a number type that keeps a scaled single-precision value together with its digits and
 * unit. A packed word holds the mantissa above four low bits, two for the digits and the lowest
 * two for the unit. Unpacking scales the value once, and copies, dictionaries and arithmetic then
 * work on the scaled value. Missing operands count as zero in arithmetic and comparison.
 */
#include "quote_protocol/NFloat.h"
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct WordCase {
    int32_t word;
    uint8_t unit;
    uint8_t digit;
    float value;
};

TEST(NFloatTest, UnpacksWordsIntoUnitDigitsAndScaledValue) {
    // 197529 is 12345 * 16 + 9, and 9 is 2 * 4 + 1: two digits and unit 1, a factor of 10^4. Unit
    // 2 stands for 10^8. Negative words keep their sign in the mantissa, as in -125 * 16 + 9.
    const WordCase cases[] = {
        {0, 0, 0, 0.0f},
        {197529, 1, 2, 123.45f * 10000.0f}, // mantissa 12345
        {4890, 2, 2, 3.05f * 100000000.0f}, // mantissa 305
        {-16, 0, 0, -1.0f},
        {19756, 0, 3, 1.234f},
        {16 * 7 + 3, 3, 0, 7.0f}, // unit 3: no factor
        {16 * -125 + 4 * 2 + 1, 1, 2, -1.25f * 10000.0f},
    };
    for (const auto& c : cases) {
        auto n = NFloat::initWithValue(c.word);
        EXPECT_EQ(n->nUnit, c.unit) << c.word;
        EXPECT_EQ(n->nDigit, c.digit) << c.word;
        EXPECT_FLOAT_EQ(n->fValue, c.value) << c.word;
    }
}

TEST(NFloatTest, ScalesOneDivisionPerDigitInSinglePrecision) {
    auto n = NFloat::initWithValue(1234567, 3, 0);
    float expected = 1234567.0f;
    // Dividing step by step in float can round differently from one division by 1000, and the
    // comparison below is exact, so the steps must be the same.
    for (int i = 0; i < 3; ++i) expected /= 10.0f;
    EXPECT_EQ(n->fValue, expected);

    auto wan = NFloat::initWithValue(305, 2, 1);
    // The digits are divided out before the unit is multiplied in; the order matters for the last
    // bits.
    EXPECT_EQ(wan->fValue, (305.0f / 10.0f / 10.0f) * 10000.0f);
    // Digits and unit are narrowed to 8 bits.
    auto narrowed = NFloat::initWithValue(5, 256 + 1, 0);
    EXPECT_EQ(narrowed->nDigit, 1);
    EXPECT_FLOAT_EQ(narrowed->fValue, 0.5f);
}

TEST(NFloatTest, PacksPlainValuesIntoWords) {
    struct Case {
        double value;
        int32_t unit;
        int32_t digit;
        int32_t word;
    };
    // The mantissa is rounded half away from zero: 2.5 gives 3 * 16 = 48 and -2.5 gives -48. With
    // 5 digits the value is not scaled: 7 stays the mantissa and 5 * 4 = 20 is added.
    const Case cases[] = {
        {123.45 * 10000, 1, 2, 197529}, {-1.25, 0, 1, -204},  {2.5, 0, 0, 48}, {-2.5, 0, 0, -48},
        {3.05e8, 2, 2, 4890},           {1.234, 0, 3, 19756}, {0, 0, 0, 0},    {7.0, 0, 5, 7 * 16 + 20},
    };
    for (const auto& c : cases) EXPECT_EQ(NFloat::dataWith(c.value, c.unit, c.digit), c.word) << c.value;
    // A round trip through the word keeps the value.
    auto back = NFloat::initWithValue(NFloat::dataWith(-1.25, 0, 1));
    // One digit makes the mantissa -12.5, rounded to -13, so the word is -13 * 16 + 4 = -204 and
    // -1.3 comes back.
    EXPECT_FLOAT_EQ(back->fValue, -1.3f);
    // Values that cannot be packed stay defined.
    EXPECT_NO_FATAL_FAILURE(NFloat::dataWith(std::numeric_limits<double>::infinity(), 0, 0));
    EXPECT_NO_FATAL_FAILURE(NFloat::dataWith(std::nan(""), 0, 3));
}

TEST(NFloatTest, ConstructorsAndCopies) {
    auto z = NFloat::zeroWithDigit(2);
    EXPECT_EQ(z->fValue, 0.0f);
    EXPECT_EQ(z->nDigit, 2);
    EXPECT_EQ(NFloat::initWithfloatValue(1.5f), nullptr);
    EXPECT_EQ(NFloat::toCopy(nullptr), nullptr);

    auto n = NFloat::initWithValue(197529);
    auto copy = NFloat::toCopy(n);
    EXPECT_NE(copy, n);
    EXPECT_EQ(copy->fValue, n->fValue); // not scaled again
    EXPECT_EQ(copy->nUnit, 1);
    EXPECT_EQ(copy->className(), "NFloat");

    auto m = NFloat::create();
    EXPECT_EQ(m->fValue, 0.0f);
    EXPECT_EQ(m->nDigit, 0);
    EXPECT_EQ(m->nUnit, 0);
    // The value is taken as already scaled; digits and unit are just stored beside it.
    m->changeValue(12.5f, 1, 3);
    EXPECT_EQ(m->fValue, 12.5f);
}

TEST(NFloatTest, DictionaryRoundTripKeepsTheThreeFields) {
    auto n = NFloat::initWithValue(4890);
    platform::Value d = NFloat::nFloatDictionary(n);
    EXPECT_TRUE(d["fValue"].isReal());
    EXPECT_EQ(d["nDigit"].asInteger(), 2);
    EXPECT_EQ(d["nUnit"].asInteger(), 2);
    auto back = NFloat::nfloatDictionary(d);
    // Exact equality holds because the scaled value itself is stored and is not scaled a second
    // time on reading.
    EXPECT_EQ(back->fValue, n->fValue);
    EXPECT_EQ(back->nDigit, n->nDigit);
    EXPECT_EQ(back->nUnit, n->nUnit);
    // Missing entries read as zero.
    auto empty = NFloat::nfloatDictionary(platform::Value::dictionary());
    EXPECT_EQ(empty->fValue, 0.0f);
}

TEST(NFloatTest, UnitForPlainValues) {
    // The limits themselves still belong to the smaller unit: 100000 gives 0 and 100001 gives 1.
    // The sign is not removed, so a large negative value gets unit 0.
    const std::pair<double, int32_t> cases[] = {{100000, 0},    {100001, 1}, {100000000, 1},
                                                {100000001, 2}, {-5e9, 0},   {0, 0}};
    for (auto [value, unit] : cases) EXPECT_EQ(NFloat::get_units(value), unit) << value;
}

TEST(NFloatTest, ArithmeticTakesTheLargerDigitsAndUnit) {
    auto a = NFloat::initWithValue(1234, 2, 0); // 12.34
    auto b = NFloat::initWithValue(5, 1, 1);    // 0.5 x 10^4
    auto sum = NFloat::add(a, b);
    EXPECT_EQ(sum->nDigit, 2);
    EXPECT_EQ(sum->nUnit, 1);
    EXPECT_FLOAT_EQ(sum->fValue, 12.34f + 5000.0f);
    // Gives the value in its own unit: 5012.34 with unit 1 is 0.501234.
    EXPECT_FLOAT_EQ(sum->adjustFloatWithUnit(), (12.34f + 5000.0f) / 10000.0f);

    EXPECT_FLOAT_EQ(NFloat::sub(a, b)->fValue, 12.34f - 5000.0f);
    EXPECT_FLOAT_EQ(NFloat::mul(a, b)->fValue, 12.34f * 5000.0f);
    auto times = NFloat::mul(a, int64_t(3));
    EXPECT_FLOAT_EQ(times->fValue, 12.34f * 3);
    EXPECT_EQ(times->nDigit, 2);

    // A missing operand counts as zero.
    EXPECT_FLOAT_EQ(NFloat::add(nullptr, a)->fValue, 12.34f);
    EXPECT_FLOAT_EQ(NFloat::sub(nullptr, a)->fValue, -12.34f);
    EXPECT_EQ(NFloat::mul(nullptr, int64_t(4))->fValue, 0.0f);
}

TEST(NFloatTest, DivisionNearZeroGivesTheZeroValue) {
    // 1000 with two digits is 10, and unit 1 makes it 100000; the divisor is 0.4.
    auto a = NFloat::initWithValue(1000, 2, 1);
    auto b = NFloat::initWithValue(4, 1, 0);
    auto q = NFloat::div(a, b);
    EXPECT_FLOAT_EQ(q->fValue, 100000.0f / 0.4f);
    EXPECT_EQ(q->nDigit, 2);
    EXPECT_EQ(q->nUnit, 1);

    auto tiny = NFloat::create();
    // Given digits 3 and unit 2, so that a result which took them over would show up in the checks
    // for 0 below.
    tiny->changeValue(0.0000005f, 3, 2);
    // Zero, nearly zero or missing, on either side of the division.
    const std::pair<std::shared_ptr<NFloat>, std::shared_ptr<NFloat>> zeroCases[] = {
        {NFloat::zeroWithDigit(3), b}, {a, tiny}, {tiny, a}, {nullptr, b}, {a, nullptr}};
    for (const auto& [x, y] : zeroCases) {
        auto r = NFloat::div(x, y);
        EXPECT_EQ(r->fValue, 0.0f);
        EXPECT_EQ(r->nDigit, 0); // not the operands' digits
        EXPECT_EQ(r->nUnit, 0);
    }
    EXPECT_FLOAT_EQ(NFloat::div(a, int64_t(4))->fValue, 25000.0f);
    EXPECT_EQ(NFloat::div(a, int64_t(0))->fValue, 0.0f);
    EXPECT_EQ(NFloat::div(tiny, int64_t(2))->nUnit, 0);
}

TEST(NFloatTest, CompareWithinTolerance) {
    auto make = [](float v) {
        auto n = NFloat::create();
        n->changeValue(v, 0, 0);
        return n;
    };
    // A difference of about 1e-7 counts as equal and one of about 1e-5 does not.
    EXPECT_EQ(NFloat::compare(make(1.0000001f), make(1.0f)), 0);
    EXPECT_EQ(NFloat::compare(make(1.00001f), make(1.0f)), 1);
    EXPECT_EQ(NFloat::compare(make(1.0f), make(1.00001f)), -1);
    EXPECT_EQ(NFloat::compare(nullptr, nullptr), 0);
    EXPECT_EQ(NFloat::compare(make(0.5f), nullptr), 1);
    // NaN is neither equal within the tolerance nor greater, so it comes out as less.
    EXPECT_EQ(NFloat::compare(make(std::nanf("")), make(1.0f)), -1);
}

// The shared pointers are compared, not the values, so a copy with an equal value would fail.
TEST(NFloatTest, ExtremesReturnTheGivenObjects) {
    auto a = NFloat::initWithValue(10, 0, 0);
    auto b = NFloat::initWithValue(20, 0, 0);
    auto tie = NFloat::initWithValue(20, 0, 0);
    EXPECT_EQ(NFloat::max(a, b), b);
    EXPECT_EQ(NFloat::max(b, a), b);
    EXPECT_EQ(NFloat::max(b, tie), tie); // ties give b
    EXPECT_EQ(NFloat::min(a, b), a);
    EXPECT_EQ(NFloat::min(b, tie), tie);
    EXPECT_EQ(NFloat::max(nullptr, a), a);

    // -25 with one digit and unit 1 is -2.5 * 10^4.
    auto neg = NFloat::initWithValue(-25, 1, 1);
    auto absolute = NFloat::abs(neg);
    EXPECT_FLOAT_EQ(absolute->fValue, 25000.0f);
    EXPECT_EQ(absolute->nUnit, 1);

    // Halves go away from zero. The sign of the last zero is not checked, because -0.0 equals 0.0.
    const std::pair<float, float> rounding[] = {{2.5f, 3.0f}, {-2.5f, -3.0f}, {2.49f, 2.0f}, {-0.4f, -0.0f}};
    for (auto [in, out] : rounding) {
        auto n = NFloat::create();
        n->changeValue(in, 2, 0);
        auto r = NFloat::round(n);
        EXPECT_EQ(r->fValue, out) << in;
        EXPECT_EQ(r->nDigit, 2);
    }
}

} // namespace

/*
 * Converts quote numbers between their packed word, a scaled single-precision value and display
 * text, and does arithmetic on them. Scaling happens once, when a raw mantissa comes in through
 * init; after that fValue is in plain units, and results are built with make, which stores the
 * fields unscaled. Digits and unit travel along for display, where the value is divided by its
 * unit again. Inside the members, std::max, std::round and the like need their prefix, because the
 * class has members of the same names.
 */
#include "quote_protocol/NFloat.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Value.h"
#include "shell/language/NUV_LanguageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kTolerance = 0.000001;
constexpr float kWanFactor = 10000.0f;
constexpr float kYiFactor = 100000000.0f;

// The bounds are compared in double. NaN fails both comparisons and so does not count as near
// zero.
bool isNearZero(float v) { return double(v) >= -kTolerance && double(v) <= kTolerance; }

float unitFactor(uint8_t unit) {
    if (unit == 1) return kWanFactor;
    if (unit == 2) return kYiFactor;
    return 1.0f;
}

// The unit words of the current language, looked up once per language folder: every quote text with a unit ends
// in one. A language switch hands out another folder, which looks them up again.
struct UnitWords {
    // Holding the bundle keeps its address from being reused, so the pointer comparison in
    // unitText reliably detects another language.
    std::shared_ptr<platform::Bundle> language;
    // Needed besides the pointer: a null bundle would equal the initial null `language` and pass
    // the empty words off as looked up.
    bool known = false;
    std::string wan, yi;
};

std::string unitText(uint8_t unit) {
    if (unit != 1 && unit != 2) return {};
    auto& words = *platform::LaunchScope::shared<UnitWords>();
    auto language = NUV_LanguageManager::bundle();
    if (!words.known || language != words.language) {
        words.wan = NUV_LocalizedText("nuv_Unit_Wan");
        words.yi = NUV_LocalizedText("nuv_Unit_Yi");
        words.language = std::move(language);
        words.known = true;
    }
    return unit == 1 ? words.wan : words.yi;
}

// A missing operand counts as the zero value (0, 0 digits, no unit).
const NFloat& orZero(const std::shared_ptr<NFloat>& v) {
    // One shared object serves all missing operands, so it must stay unchanged; callers get it as
    // const.
    static const auto zero = NFloat::create();
    return v ? *v : *zero;
}
} // namespace

// Stores an already scaled value. Going through create(mantissa, digit, unit) instead would divide
// by the digits and multiply by the unit a second time.
std::shared_ptr<NFloat> NFloat::make(float value, uint8_t digit, uint8_t unit) {
    auto n = alloc();
    n->changeValue(value, digit, unit);
    return n;
}

void NFloat::init() { changeValue(0.0f, 0, 0); }

// Word 197529 unpacks to unit 1 (197529 & 3), 2 digits (49382 & 3) and mantissa 12345 (197529 >>
// 4). Scaling then gives 123.45 * 10000, about 1234500. Mantissas beyond 2^24 may already be
// rounded by the conversion to float.
void NFloat::init(int32_t word) {
    nUnit = uint8_t(word & 3);
    nDigit = uint8_t((word >> 2) & 3);
    fValue = float(word >> 4); // arithmetic shift keeps the mantissa's sign
    adjustFloat();
}

void NFloat::init(int32_t mantissa, int32_t digit, int32_t unit) {
    fValue = float(mantissa);
    nDigit = uint8_t(digit);
    nUnit = uint8_t(unit);
    adjustFloat();
}

std::shared_ptr<NFloat> NFloat::initWithValue(int32_t word) { return create(word); }

std::shared_ptr<NFloat> NFloat::initWithValue(int32_t mantissa, int32_t digit, int32_t unit) {
    return create(mantissa, digit, unit);
}

std::shared_ptr<NFloat> NFloat::zero() { return initWithValue(0, 0, 0); }

std::shared_ptr<NFloat> NFloat::zeroWithDigit(int32_t digit) { return initWithValue(0, digit, 0); }

std::shared_ptr<NFloat> NFloat::initWithfloatValue(float) { return nullptr; }

std::shared_ptr<NFloat> NFloat::toCopy(const std::shared_ptr<NFloat>& value) {
    if (!value) return nullptr;
    return make(value->fValue, value->nDigit, value->nUnit);
}

// Scales fValue in place, so it may run only once per raw mantissa.
void NFloat::adjustFloat() {
    // One division per digit, as the servers' own code does; a single division by a power of ten
    // rounds differently in single precision.
    for (int i = 0; i < nDigit; ++i) fValue /= 10.0f;
    if (nUnit == 1 || nUnit == 2) fValue *= unitFactor(nUnit);
}

// Undoes the unit step only, not the digits: 1234500 with unit 1 gives 123.45.
float NFloat::adjustFloatWithUnit() const {
    if (nUnit == 1 || nUnit == 2) return fValue / unitFactor(nUnit);
    return fValue;
}

void NFloat::changeValue(const NFloat& other) { changeValue(other.fValue, other.nDigit, other.nUnit); }

void NFloat::changeValue(float value, uint8_t digit, uint8_t unit) {
    fValue = value;
    nDigit = digit;
    nUnit = unit;
}

double NFloat::nfloatToFloat(const std::shared_ptr<NFloat>& value) { return value ? double(value->fValue) : 0.0; }

platform::Value NFloat::nFloatDictionary(const std::shared_ptr<NFloat>& value) {
    const NFloat& v = orZero(value);
    return platform::Value::dictionary(
        {{"fValue", platform::Value(v.fValue)}, {"nDigit", int(v.nDigit)}, {"nUnit", int(v.nUnit)}});
}

std::shared_ptr<NFloat> NFloat::nfloatDictionary(const platform::Value& dictionary) {
    return make(float(dictionary["fValue"].asReal()), uint8_t(dictionary["nDigit"].asInteger()),
                uint8_t(dictionary["nUnit"].asInteger()));
}

// Both limits are exclusive, and unit 1 starts above 100000 rather than at its own factor: 50000
// and 100000 stay plain. Negative values get 0 whatever their size.
int32_t NFloat::get_units(double value) {
    if (value > 100000000.0) return 2;
    if (value > 100000.0) return 1;
    return 0;
}

// Reverse of init(word). For 1234500 with unit 1 and 2 digits, x is 123.45, the rounded mantissa
// 12345 and the word 1 + 4 * 2 + 16 * 12345 = 197529. The negative branch mirrors the positive
// one, so -123.45 becomes -12345.
int32_t NFloat::dataWith(double value, int32_t unit, int32_t digit) {
    double x = value;
    if (unit == 2)
        x /= 100000000.0;
    else if (unit == 1)
        x /= 10000.0;
    double scale = digit == 3 ? 1000.0 : digit == 2 ? 100.0 : digit == 1 ? 10.0 : 1.0;
    double rounded = x > 0 ? std::trunc(x * scale + 0.5) : -std::trunc(0.5 - x * scale);
    // Out-of-range values cannot be packed; keep the conversion defined and let the word wrap as the sum does.
    if (!(rounded > -9.0e18 && rounded < 9.0e18)) rounded = 0;
    // Unsigned arithmetic makes the wrap well defined. A mantissa of -1 fills bits 4 to 31 with
    // ones, which the signed shift in init reads back as -1; only the low 28 bits of a larger
    // mantissa survive.
    uint32_t word = uint32_t(unit) + 4u * uint32_t(digit) + 16u * uint32_t(uint64_t(int64_t(rounded)));
    return int32_t(word);
}

// Expects a value already divided by its unit and only appends the unit word. The first snprintf
// call measures the length, the second writes; the extra byte in the size is for the terminator,
// which lands on the string's own.
std::string NFloat::formatInUnit(float value, int digits) const {
    // The display format is built from the digit count, like "%.2f".
    if (digits < 0) digits = 0;
    int n = std::snprintf(nullptr, 0, "%.*f", digits, double(value));
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::snprintf(text.data(), text.size() + 1, "%.*f", digits, double(value));
    return text + unitText(nUnit);
}

std::string NFloat::toString() const { return formatInUnit(adjustFloatWithUnit(), nDigit); }

std::string NFloat::toStringFormat() const {
    // Tests the stored value, not the text: 0.001 with 2 digits still shows as "0.00", while
    // negative zero compares equal and gives "--".
    if (fValue == 0.0f) return "--";
    return toString();
}

// Uses the given digit count instead of nDigit: 1234500 with unit 1 becomes 12.345 in its unit,
// and one digit shows 12.3 with the unit word.
std::string NFloat::divideTenChangeToStringWithCustomDigit(int32_t digit) const {
    return formatInUnit(adjustFloatWithUnit() / 10.0f, digit);
}

// Operands of different units add directly because both are in plain units: 15000 with unit 1 plus
// 500 with unit 0 gives 15500 with unit 1, which is 1.55 in that unit.
std::shared_ptr<NFloat> NFloat::add(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    const NFloat& x = orZero(a);
    const NFloat& y = orZero(b);
    return make(x.fValue + y.fValue, std::max(x.nDigit, y.nDigit), std::max(x.nUnit, y.nUnit));
}

std::shared_ptr<NFloat> NFloat::sub(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    const NFloat& x = orZero(a);
    const NFloat& y = orZero(b);
    return make(x.fValue - y.fValue, std::max(x.nDigit, y.nDigit), std::max(x.nUnit, y.nUnit));
}

std::shared_ptr<NFloat> NFloat::mul(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    const NFloat& x = orZero(a);
    const NFloat& y = orZero(b);
    return make(x.fValue * y.fValue, std::max(x.nDigit, y.nDigit), std::max(x.nUnit, y.nUnit));
}

std::shared_ptr<NFloat> NFloat::mul(const std::shared_ptr<NFloat>& a, int64_t n) {
    const NFloat& x = orZero(a);
    return make(x.fValue * float(n), x.nDigit, x.nUnit);
}

std::shared_ptr<NFloat> NFloat::div(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    // The null tests come first and guard the dereferences after them. A dividend near zero also
    // gives the plain zero, so its digits and unit are dropped.
    if (!a || !b || isNearZero(a->fValue) || isNearZero(b->fValue)) return zero();
    return make(a->fValue / b->fValue, std::max(a->nDigit, b->nDigit), std::max(a->nUnit, b->nUnit));
}

std::shared_ptr<NFloat> NFloat::div(const std::shared_ptr<NFloat>& a, int64_t n) {
    if (!a || n == 0 || isNearZero(a->fValue)) return zero();
    return make(a->fValue / float(n), a->nDigit, a->nUnit);
}

// Between two values of 16 or more, neighbouring floats lie further apart than the tolerance, so
// there only equal values give 0.
int64_t NFloat::compare(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    float d = orZero(a).fValue - orZero(b).fValue;
    if (double(d) > kTolerance) return 1;
    if (double(d) >= -kTolerance && double(d) <= kTolerance) return 0;
    return -1;
}

// Compares without the tolerance that compare uses. Two null operands give null.
std::shared_ptr<NFloat> NFloat::max(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    if (!a || !b) return a ? a : b;
    return a->fValue > b->fValue ? a : b;
}

std::shared_ptr<NFloat> NFloat::min(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b) {
    if (!a || !b) return a ? a : b;
    return a->fValue < b->fValue ? a : b;
}

std::shared_ptr<NFloat> NFloat::abs(const std::shared_ptr<NFloat>& a) {
    const NFloat& x = orZero(a);
    return make(std::fabs(x.fValue), x.nDigit, x.nUnit);
}

std::shared_ptr<NFloat> NFloat::round(const std::shared_ptr<NFloat>& a) {
    const NFloat& x = orZero(a);
    return make(std::round(x.fValue), x.nDigit, x.nUnit);
}

#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Value;
}

// A quote number as the quote servers send it: one 32-bit word packing a unit (bits 0-1), a count of decimal
// digits (bits 2-3) and a signed mantissa (bits 4-31). The value is kept already scaled, in single precision,
// with the digits and unit kept for display. A missing operand (null pointer) counts as zero where noted.
class NFloat : public platform::Object {
    APP_OBJECT(NFloat, platform::Object)
public:
    float fValue = 0;   // plain units: already divided by the digits and multiplied by the unit
    uint8_t nDigit = 0; // decimals to show
    uint8_t nUnit = 0;  // 0 none, 1 ten thousand, 2 a hundred million, 3 no factor and no unit text

    // create() makes 0 with 0 digits and no unit; create(word) and create(mantissa, digit, unit) as initWithValue.
    static std::shared_ptr<NFloat> initWithValue(int32_t word);
    static std::shared_ptr<NFloat> initWithValue(int32_t mantissa, int32_t digit, int32_t unit);
    static std::shared_ptr<NFloat> zero();
    static std::shared_ptr<NFloat> zeroWithDigit(int32_t digit);
    // Makes no value: a plain float carries no display precision.
    static std::shared_ptr<NFloat> initWithfloatValue(float value);
    // The same three fields, not scaled again; null for null.
    static std::shared_ptr<NFloat> toCopy(const std::shared_ptr<NFloat>& value);

    // Divides by ten once per digit and multiplies by the unit's factor, each step in single precision.
    void adjustFloat();
    // The value in its unit (fValue divided by the unit's factor).
    float adjustFloatWithUnit() const;
    void changeValue(const NFloat& other);
    void changeValue(float value, uint8_t digit, uint8_t unit); // stored as given, without scaling

    static double nfloatToFloat(const std::shared_ptr<NFloat>& value); // 0 for null
    // {"fValue", "nDigit", "nUnit"} and back, without scaling.
    static platform::Value nFloatDictionary(const std::shared_ptr<NFloat>& value);
    static std::shared_ptr<NFloat> nfloatDictionary(const platform::Value& dictionary);
    // The unit a plain value is best shown in: 2 above 100000000, 1 above 100000, else 0.
    static int32_t get_units(double value);
    // The word for a plain value (mantissa rounded half away from zero; the low 32 bits of the sum).
    static int32_t dataWith(double value, int32_t unit, int32_t digit);

    // The value in its unit with exactly nDigit decimals and the unit text (万 / 亿 from the language bundle).
    std::string toString() const;
    // "--" for exactly 0, else toString().
    std::string toStringFormat() const;
    std::string divideTenChangeToStringWithCustomDigit(int32_t digit) const;

    // Digits and unit of the result are the larger of the operands'; a null operand counts as zero.
    static std::shared_ptr<NFloat> add(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> sub(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> mul(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> mul(const std::shared_ptr<NFloat>& a, int64_t n);
    // The zero value (0, 0, 0) when an operand is missing or within 0.000001 of zero, never an infinity.
    static std::shared_ptr<NFloat> div(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> div(const std::shared_ptr<NFloat>& a, int64_t n);
    // 1, 0 or -1 with a tolerance of 0.000001 on the single-precision difference; NaN gives -1.
    static int64_t compare(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    // One of the two given objects, not a copy; ties give b. A null operand gives the other one.
    static std::shared_ptr<NFloat> max(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> min(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);
    static std::shared_ptr<NFloat> abs(const std::shared_ptr<NFloat>& a);
    // Rounded to a whole number, halves away from zero.
    static std::shared_ptr<NFloat> round(const std::shared_ptr<NFloat>& a);

protected:
    NFloat() = default;
    void init();                                              // 0, 0 digits, no unit
    void init(int32_t word);                                  // unpacks the word, then scales
    void init(int32_t mantissa, int32_t digit, int32_t unit); // digits and unit narrowed to 8 bits, then scales

private:
    static std::shared_ptr<NFloat> make(float value, uint8_t digit, uint8_t unit);
    std::string formatInUnit(float value, int digits) const;
};

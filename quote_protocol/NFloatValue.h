#pragma once

#include "quote_protocol/NFloat.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// The arithmetic of NFloat on a plain value: the same single-precision steps, tolerances, digits and units, without
// an object per result. Chart computations run millions of these steps over long bar lists.
struct NFloatValue {
    float fValue = 0;
    uint8_t nDigit = 0;
    uint8_t nUnit = 0;

    // The packed quote word, as NFloat::initWithValue(word).
    static NFloatValue word(int32_t packed) { return make(packed >> 4, (packed >> 2) & 3, packed & 3); }
    // mantissa / 10 once per digit, times the unit's factor, as NFloat::initWithValue(mantissa, digit, unit).
    static NFloatValue make(int32_t mantissa, int32_t digit, int32_t unit) {
        NFloatValue v{float(mantissa), uint8_t(digit), uint8_t(unit)};
        for (int i = 0; i < v.nDigit; ++i) v.fValue /= 10.0f;
        if (v.nUnit == 1) v.fValue *= 10000.0f;
        if (v.nUnit == 2) v.fValue *= 100000000.0f;
        return v;
    }
    static NFloatValue of(const NFloat& n) { return {n.fValue, n.nDigit, n.nUnit}; }
    static NFloatValue of(const std::shared_ptr<NFloat>& n) { return n ? of(*n) : NFloatValue{}; }
    std::shared_ptr<NFloat> object() const {
        auto n = NFloat::create();
        n->changeValue(fValue, nDigit, nUnit);
        return n;
    }
    std::string toString() const { return object()->toString(); }

    static bool nearZero(float v) { return double(v) >= -0.000001 && double(v) <= 0.000001; }

    friend NFloatValue operator+(NFloatValue a, NFloatValue b) {
        return {a.fValue + b.fValue, std::max(a.nDigit, b.nDigit), std::max(a.nUnit, b.nUnit)};
    }
    friend NFloatValue operator-(NFloatValue a, NFloatValue b) {
        return {a.fValue - b.fValue, std::max(a.nDigit, b.nDigit), std::max(a.nUnit, b.nUnit)};
    }
    // NFloat::mul(a, n) and NFloat::div(a, n): digits and unit of the operand.
    NFloatValue mulInt(int64_t n) const { return {fValue * float(n), nDigit, nUnit}; }
    NFloatValue divInt(int64_t n) const {
        if (n == 0 || nearZero(fValue)) return {};
        return {fValue / float(n), nDigit, nUnit};
    }
    // NFloat::div(a, b): zero when either operand lies within 0.000001 of zero.
    static NFloatValue div(NFloatValue a, NFloatValue b) {
        if (nearZero(a.fValue) || nearZero(b.fValue)) return {};
        return {a.fValue / b.fValue, std::max(a.nDigit, b.nDigit), std::max(a.nUnit, b.nUnit)};
    }
    static int64_t compare(NFloatValue a, NFloatValue b) {
        float d = a.fValue - b.fValue;
        if (double(d) > 0.000001) return 1;
        if (double(d) >= -0.000001 && double(d) <= 0.000001) return 0;
        return -1;
    }
    // Ties give b, as NFloat::max and NFloat::min.
    static NFloatValue max(NFloatValue a, NFloatValue b) { return a.fValue > b.fValue ? a : b; }
    static NFloatValue min(NFloatValue a, NFloatValue b) { return a.fValue < b.fValue ? a : b; }
};

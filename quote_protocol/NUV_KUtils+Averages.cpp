/*
 * Computes moving averages for chart lines and turns floats into short decimal text. The averages
 * slide one running sum along the closes in NFloatValue steps, so each bar costs one subtraction
 * and one addition whatever the period. The rounding works on decimal digits as text, so binary
 * fractions do not disturb the ties. The functions share no state.
 */
#include "quote_protocol/NUV_KUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace NUV_KUtils {

// The ready-made lists are returned whole, whatever Count says. For N = 3 and closes 1, 2, 3, 4
// the result is MinPrice, MinPrice, 2, 3: the sum 6 gives 2, then 6 - 1 + 4 = 9 gives 3.
std::vector<NFloatValue> getMAValues(int N, const std::vector<NFloatValue>& Shoupan,
                                     const std::vector<NFloatValue>& DefaultMA5,
                                     const std::vector<NFloatValue>& DefaultMA10,
                                     const std::vector<NFloatValue>& DefaultMA30, NFloatValue MinPrice, int Count) {
    if (N <= 0 || Count <= 0) return {};
    if (N == 1) return Shoupan;
    if (N == 5) return DefaultMA5;
    if (N == 10) return DefaultMA10;
    if (N == 30) return DefaultMA30;
    // A count past the closes would read beyond them.
    const int count = std::min(Count, int(Shoupan.size()));
    if (count < N) return {};
    std::vector<NFloatValue> values(size_t(N - 1), MinPrice);
    values.reserve(size_t(count));
    NFloatValue sum;
    for (int i = 0; i < N; ++i) sum = sum + Shoupan[size_t(i)];
    // With digit and unit 0 the period leaves the digits and unit of the sum unchanged in the
    // quotient.
    const NFloatValue period = NFloatValue::make(N, 0, 0);
    for (int k = N - 1; k < count; ++k) {
        values.push_back(NFloatValue::div(sum, period));
        // The guard keeps the last bar from reading a close past the end.
        if (k + 1 < count) sum = sum - Shoupan[size_t(k - N + 1)] + Shoupan[size_t(k + 1)];
    }
    return values;
}

std::string roundUp(float value, int afterPoint) {
    if (!std::isfinite(value)) return "0";
    // The float's shortest decimal form, as a decimal number made from it reads it.
    char buffer[64];
    // Fixed notation avoids an exponent, which the digit handling below could not read. Even the
    // largest float has only 39 digits, so the buffer suffices.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    auto dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (afterPoint < 0) afterPoint = 0;
    if (int(fraction.size()) > afterPoint) {
        std::string kept = fraction.substr(0, size_t(afterPoint));
        std::string rest = fraction.substr(size_t(afterPoint));
        std::string digits = whole + kept;
        bool up = false;
        if (rest[0] > '5') {
            up = true;
        } else if (rest[0] == '5') {
            // A lone 5 is a tie and goes to the even digit, while any later nonzero digit breaks
            // it: to one decimal 12.25 stays 12.2, but 12.251 becomes 12.3.
            bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
            up = beyond || ((digits.back() - '0') % 2 == 1);
        }
        // The carry runs through whole and kept digits as one string. For 9.96 to one decimal,
        // "99" becomes "100", which is split again into "10" and "0" and ends as "10".
        if (up) {
            int i = int(digits.size()) - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            if (i < 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[size_t(i)];
        }
        whole = digits.substr(0, digits.size() - size_t(afterPoint));
        fraction = digits.substr(digits.size() - size_t(afterPoint));
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string result = fraction.empty() ? whole : whole + "." + fraction;
    // A negative value that rounds to zero loses its sign: -0.04 to one decimal is "0".
    if (negative && result != "0") result = "-" + result;
    return result;
}

} // namespace NUV_KUtils

/*
 * Both append functions share one test for names that stay as they are and one suffix format; they
 * differ in where the suffix goes.
 */
#include "foundation/NSString+UQ_Extend.h"

#include "platform/core/Text.h"

#include <cfloat>
#include <cmath>

namespace UQ_Extend {

namespace {
// A scale within single-precision epsilon of 1 has no suffix.
bool unscaled(const std::string& text, double scale) {
    // The tolerance lets a computed scale such as 1.00000001 count as 1.
    return std::fabs(scale - 1) <= FLT_EPSILON || text.empty() || text.ends_with("/");
}
std::string suffix(double scale) { return platform::text::format("@%@x", platform::Value(scale)); }
} // namespace

bool isNotEmpty(const std::string& self) { return !platform::text::trimming(self).empty(); }

std::string uq_stringByAppendingNameScale(const std::string& self, double scale) {
    if (unscaled(self, scale)) return self;
    return self + suffix(scale);
}

std::string uq_stringByAppendingPathScale(const std::string& self, double scale) {
    if (unscaled(self, scale)) return self;
    const std::string extension = platform::text::pathExtension(self);
    if (extension.empty()) return self + suffix(scale);
    return platform::text::deletingPathExtension(self) + suffix(scale) + "." + extension;
}

} // namespace UQ_Extend

#pragma once

#include <string>

// Text tests and resource names with a screen-scale suffix ("@2x"; none for scale 1).
namespace UQ_Extend {

// True when the text holds a character that is not white space or a line break.
bool isNotEmpty(const std::string& self);
// The text followed by the scale suffix; unchanged for scale 1, an empty text or a text ending with "/".
std::string uq_stringByAppendingNameScale(const std::string& self, double scale);
// The scale suffix before the path extension (at the end when there is none); the same three cases unchanged.
std::string uq_stringByAppendingPathScale(const std::string& self, double scale);

} // namespace UQ_Extend

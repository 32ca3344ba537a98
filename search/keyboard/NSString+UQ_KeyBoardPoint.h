#pragma once

#include <string>

// The decimal-point rule of the digit keyboards.
namespace UQ_KeyBoardPoint {

// May the key text be added to the text: "." only to a non-empty text without a "." yet; any other key always.
bool isNeedAppendInText(const std::string& self, const std::string& text);

} // namespace UQ_KeyBoardPoint

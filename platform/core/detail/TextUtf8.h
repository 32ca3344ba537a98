#pragma once

#include <string>
#include <string_view>

// The UTF-8 primitives the text helpers share across their files.
namespace platform::text::detail {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at i (advancing i); kInvalid for a malformed sequence (i moves one byte).
char32_t decodeNext(std::string_view s, size_t& i);
void appendUtf8(std::string& out, char32_t cp);
bool isDigit(char c);
// The value of a hexadecimal digit, or -1.
int hexDigit(char c);

} // namespace platform::text::detail

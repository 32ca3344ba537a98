#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// Text helpers shared by many subsystems (URL rewriting, tests and edits, masking, digests, placeholders and
// units of quote texts, text size and drawing).
namespace NUV_Manage {

// "https://" + host + ":" + port + "/": the host is what follows the first "http://" (the whole text when
// there is none), cut at the first ":" and then at the first "/".
std::string nuv_httpToHttpsUrl(const std::string& url, const std::string& httpsPort);
// A literal, case-sensitive search; an empty part is never contained.
bool nuv_isContainsString(const std::string& text, const std::string& part);
// The text without the suffix when it ends with it, else the text unchanged.
std::string nuv_deleteLastCharaIfMatch(const std::string& suffix, const std::string& text);
// The first 3 characters, "****", then the characters from the eighth on. A text of 6 characters or fewer is
// replaced by the signed-in account's mobile number; a number still shorter than 7 characters comes back
// unmasked (empty when nobody is signed in).
std::string setPhoneHideMiddleFour(const std::string& text);
// 0 all digits (or empty), 1 all ASCII letters, 2 only digits and letters, 3 any other character.
int64_t checkIsHaveNumAndLetter(const std::string& text);
// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string md5Encrypt(const std::string& self);

// --- Placeholders and units ---
// The text, or the empty text for a missing one.
std::string nuv_changeNullStringToEmpty(const std::optional<std::string>& text);
// "--" for a missing or empty text and for "%", "(null)%" and "(nil)%"; the empty text for "ABC123";
// otherwise the text.
std::string nuv_checkStringToTwoHorizontalLine(const std::optional<std::string>& text);
// "--" when the value of the text is zero or below (a missing or empty text included), else the text.
std::string nuv_checkStringFloatZero(const std::optional<std::string>& text);
// Nothing for the null value (a JSON null) and for nothing, else the value itself.
std::optional<platform::Value> nuv_checkStringNSNullString(const std::optional<platform::Value>& object);
// The receiver unchanged up to 10000; from 10001 on, its integer value in 万 with two decimals.
std::string uq_switchUnit(const std::string& self);

// --- Text size and drawing ---
// Each size is zero for a missing or empty text or no font, and is given as measured (not rounded up).
// The bounding size of the text wrapped within the maximum size, the font its only attribute.
platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font);
// The same with the attributes given; the font serves only for the test above.
platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font, const platform::TextAttributes& attributes);
// The wrapped size with its height grown by (height / one-line height) x spacing.
platform::Size nuv_stringSize(const std::optional<std::string>& text, platform::Size maxSize,
                              const std::optional<platform::Font>& font, double lineSpacing);
// The size of the text on one line.
platform::Size nuv_stringSize(const std::optional<std::string>& text, const std::optional<platform::Font>& font);
// Draw into the current graphics context with the font and the colour; false (nothing drawn) without a font, a
// text or a context.
bool nuv_drawAtPoint(platform::Point point, const std::optional<platform::Font>& font, const platform::Color& color,
                     const std::optional<std::string>& text);
bool nuv_drawInRect(const platform::Rect& rect, const std::optional<platform::Font>& font, const platform::Color& color,
                    const std::optional<std::string>& text);

} // namespace NUV_Manage

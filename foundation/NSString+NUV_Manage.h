#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// Text helpers shared by many subsystems (URL rewriting, tests and edits, masking, digests, placeholders and
// units of quote texts).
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

} // namespace NUV_Manage

#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <string>

// Triple DES for the message service: three-key CBC with PKCS#7 padding and an all-zero IV; ciphertext as
// Base64 or lower-case hex. A failure is an error whose code is the cipher status and whose message is the
// status text the message service knows ("DECODE ERROR", ...), never a result.
namespace NUV_ThreeDES {

inline constexpr const char* kErrorDomain = "NUV_ThreeDES";
enum Status : int64_t {
    kParamError = -4300,
    kBufferTooSmall = -4301,
    kMemoryFailure = -4302,
    kAlignmentError = -4303,
    kDecodeError = -4304,
    kUnimplemented = -4305,
    kNotText = -4399, // deciphered bytes that are not UTF-8 text
};

// operation 0 encrypts the text, 1 decrypts Base64 (or hex) text; the key is its first 24 UTF-8 bytes (a
// shorter key is a parameter error); the IV text is not used. The empty text comes back unchanged.
platform::Result<std::string> doCipher(const std::string& text, const std::string& key, const std::string& iv,
                                       uint32_t operation, bool isBase64);
platform::Result<std::string> getEncryptWithString(const std::string& text, const std::string& key,
                                                   const std::string& iv);
platform::Result<std::string> getDecryptWithString(const std::string& text, const std::string& key,
                                                   const std::string& iv);

// With the key shared with the message service: the setting "messageServiceKey" of the resource
// "NUV_ThreeDES.plist", read at every call (a missing setting is a parameter error).
platform::Result<std::string> encode3DesStr(const std::string& text);
platform::Result<std::string> decode3DesStr(const std::string& text);
inline constexpr const char* kSettingsResource = "NUV_ThreeDES";
inline constexpr const char* kMessageServiceKey = "messageServiceKey";

} // namespace NUV_ThreeDES

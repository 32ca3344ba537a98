#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// SM4 for the trade pages: texts in, texts out. The answer is a dictionary with "key" (the key text) and
// "body" (the result); an unknown cipher type, or a key or IV shorter than 16 bytes, gives the error answer
// {"key": "", "body": "", "error": "0"}. Ciphertexts travel as one-line Base64 of the zero-padded UTF-8 text.
class UQ_SMCryptor : public platform::Object {
    APP_OBJECT(UQ_SMCryptor, platform::Object)
public:
    // The one cryptor of the launch; main thread only.
    static std::shared_ptr<UQ_SMCryptor> shareInstance();

    // operation 0 encrypts, anything else decrypts; key and IV arrive as Base64 text; type 2 is ECB, 3 CBC.
    platform::Value sm(uint32_t operation, const std::string& text, const std::string& key, const std::string& iv,
                       uint32_t type) const;

    // Key and IV texts are used by their first 16 UTF-8 bytes.
    platform::Value sm4ECBEncode(const std::string& text, const std::string& key) const;
    platform::Value sm4ECBDecode(const std::string& text, const std::string& key) const;
    platform::Value sm4CBCEncode(const std::string& text, const std::string& key, const std::string& iv) const;
    platform::Value sm4CBCDecode(const std::string& text, const std::string& key, const std::string& iv) const;

    // The plain text as the cipher takes it: without CR, LF, NUL and spaces, trimmed at both ends.
    std::string filte(const std::string& text) const;
    std::string base64Encode(const std::string& text) const;
    // The decoded bytes as text; nothing when they are not UTF-8.
    std::optional<std::string> base64Decode(const std::string& text) const;

    static platform::Value errorAnswer();

protected:
    UQ_SMCryptor() = default;
};

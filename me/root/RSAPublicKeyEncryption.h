#pragma once

#include <optional>
#include <string>
#include <string_view>

// RSA encryption under a public key given as base64 text of its DER SubjectPublicKeyInfo, with PKCS#1 v1.5
// padding: the input is cut into blocks of (key size in bytes - 11), each block's ciphertext is appended, and the
// whole is written as base64 without line breaks. Nothing when the key does not decode or a block fails.
std::optional<std::string> rsaEncryptToBase64(std::string_view plain, std::string_view publicKeyBase64);

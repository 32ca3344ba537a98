/*
 * Turns text into Triple DES ciphertext and back in three stages: doCipher converts the text to
 * bytes, run puts them through OpenSSL, and doCipher codes the result as text again. The four
 * other public functions only fix the operation, choose Base64 and, for the message service, fetch
 * the key. No state survives a call, since run creates and frees its own cipher context. Each
 * stage stops the chain by returning a status error, so a later stage works on complete input.
 */
#include "foundation/NSString+NUV_ThreeDES.h"

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <openssl/evp.h>

#include <memory>

using platform::Data;
using platform::Error;
using platform::Result;

namespace NUV_ThreeDES {
namespace {

constexpr size_t kKeySize = 24;
constexpr size_t kBlockSize = 8;

// The bytes as text, when they are UTF-8.
std::optional<std::string> utf8Text(const Data& bytes) {
    std::string s(bytes.begin(), bytes.end());
    if (!platform::text::isValidUtf8(s)) return std::nullopt;
    return s;
}

Error statusError(Status status) {
    const char* text = "";
    switch (status) {
    case kParamError: text = "PARAM ERROR"; break;
    case kBufferTooSmall: text = "BUFFER TOO SMALL"; break;
    case kMemoryFailure: text = "MEMORY FAILURE"; break;
    case kAlignmentError: text = "ALIGNMENT"; break;
    case kDecodeError: text = "DECODE ERROR"; break;
    case kUnimplemented: text = "UNIMPLEMENTED"; break;
    case kNotText: text = "NOT TEXT"; break;
    }
    return Error(kErrorDomain, status, text);
}

// Accepts both letter cases; -1 marks a character that is not a base-16 digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs of characters read as base-16 numbers; reading a pair stops at its first non-digit, a last odd
// character is ignored.
Data hexPairs(const std::string& text) {
    Data out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int v = 0;
        // "4f" gives 4 * 16 + 15 = 79, "4G" keeps just the 4, and "G1" gives 0; a bad pair still
        // yields a byte, so this never fails.
        for (size_t k = i; k < i + 2; ++k) {
            int d = hexDigit(text[k]);
            if (d < 0) break;
            v = v * 16 + d;
        }
        out.push_back(uint8_t(v));
    }
    return out;
}

// Lets the unique_ptr in run free the context on every return path.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Result<Data> run(const Data& input, const std::string& key, bool encrypting) {
    // OpenSSL reads 24 bytes from the key pointer without knowing its length, so a shorter key
    // must stop here; bytes after the 24th are ignored.
    if (key.size() < kKeySize) return statusError(kParamError);
    // Ciphertext is whole blocks. Testing it first reports a cut-off text as an alignment error
    // instead of the decode error of the final step.
    if (!encrypting && input.size() % kBlockSize != 0) return statusError(kAlignmentError);
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return statusError(kMemoryFailure);
    const unsigned char zeroIv[kBlockSize] = {};
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          zeroIv, encrypting ? 1 : 0) != 1)
        return statusError(kParamError);
    // Padding adds 1 to 8 bytes when encrypting, so 16 bytes of text become 24; the extra block
    // leaves room for that.
    Data out(input.size() + kBlockSize);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, input.data(), int(input.size())) != 1)
        return statusError(kParamError);
    // Writes behind the n bytes already produced. When decrypting, this step checks the padding,
    // so a wrong key usually shows up here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return statusError(kDecodeError);
    // Cuts the spare room: 24 bytes of ciphertext with 3 padding bytes give n = 16 and tail = 5,
    // hence 21.
    out.resize(size_t(n + tail));
    return out;
}

std::string messageServiceKey() {
    auto path = platform::Bundle::main()->pathForResource(kSettingsResource, "plist");
    if (!path) return "";
    auto settings = platform::plist::readFile(*path);
    return settings.ok() ? (*settings)[kMessageServiceKey].asString() : "";
}

} // namespace

Result<std::string> doCipher(const std::string& text, const std::string& key, const std::string&, uint32_t operation,
                             bool isBase64) {
    // Comes before the checks of key and operation, so empty text succeeds whatever those are.
    if (text.empty()) return text;
    Data input;
    if (operation == 1) {
        if (isBase64) {
            auto decoded = platform::text::base64Decode(text);
            if (!decoded) return statusError(kDecodeError);
            input = std::move(*decoded);
        } else {
            input = hexPairs(text);
        }
    } else {
        input.assign(text.begin(), text.end());
    }
    // The operation is unsigned, so this rejects everything but 0 and 1 before the cipher runs.
    if (operation > 1) return statusError(kParamError);

    auto bytes = run(input, key, operation == 0);
    if (!bytes.ok()) return bytes.error();
    if (operation == 1) {
        // A wrong key can pass the padding check by chance; the UTF-8 test catches many of those
        // results.
        auto plain = utf8Text(*bytes);
        if (!plain) return statusError(kNotText);
        return *plain;
    }
    return isBase64 ? platform::text::base64Encode(*bytes) : platform::text::hexString(*bytes);
}

Result<std::string> getEncryptWithString(const std::string& text, const std::string& key, const std::string& iv) {
    return doCipher(text, key, iv, 0, true);
}

Result<std::string> getDecryptWithString(const std::string& text, const std::string& key, const std::string& iv) {
    return doCipher(text, key, iv, 1, true);
}

Result<std::string> encode3DesStr(const std::string& text) { return doCipher(text, messageServiceKey(), "", 0, true); }

Result<std::string> decode3DesStr(const std::string& text) { return doCipher(text, messageServiceKey(), "", 1, true); }

} // namespace NUV_ThreeDES

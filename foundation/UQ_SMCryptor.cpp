/*
 * Encrypts and decrypts text with the SM4 block cipher, in ECB or CBC mode, and answers with a
 * dictionary of key and body. The general entry sm decodes the key and the initial vector from
 * base64, picks the mode by type and calls one of four mode methods, which lead to the shared
 * encrypt or decrypt. Encryption filters the text, pads it with zero bytes, runs the cipher and
 * encodes to base64; decryption decodes, runs the cipher and strips the padding. Failed checks
 * give the error answer instead of an exception. The cipher state is built anew for each call.
 */
#include "foundation/UQ_SMCryptor.h"

#include "foundation/SM4.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <array>

using platform::Data;
using platform::Value;

namespace {

// The bytes as text, when they are UTF-8.
std::optional<std::string> utf8Text(const Data& bytes) {
    std::string s(bytes.begin(), bytes.end());
    if (!platform::text::isValidUtf8(s)) return std::nullopt;
    return s;
}

std::optional<std::array<uint8_t, 16>> firstSixteen(const std::string& text) {
    // The size counts bytes, not characters. A shorter text is refused, and a longer one is used
    // only up to its first 16 bytes.
    if (text.size() < 16) return std::nullopt;
    std::array<uint8_t, 16> out{};
    std::copy_n(text.begin(), 16, out.begin());
    return out;
}

Value answer(const std::string& key, std::string body) {
    return Value::dictionary({{"key", key}, {"body", std::move(body)}});
}

// White space and line breaks as the phone system trims them: ASCII controls, Unicode spaces and separators.
bool isTrimmedCodePoint(uint32_t cp) {
    return cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Length of the trimmable character starting at i (0 when it is not one). The text is valid UTF-8 or bytes.
size_t trimmableAt(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte tell how long the UTF-8 character is; a continuation byte
    // gives 0 and so counts as not trimmable.
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // The mask drops the length bits of the first byte, and the loop adds six bits from each
    // further byte. E3 80 80 starts with 3 and ends as 0x3000, a wide space, so the result is 3.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return isTrimmedCodePoint(cp) ? len : 0;
}

// Start of the character that ends just before position e.
size_t characterStartBefore(const std::string& s, size_t e) {
    // Needs e above 0. It steps back over continuation bytes, three at most, because a UTF-8
    // character has no more than four bytes.
    size_t i = e - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && e - i < 4) --i;
    return i;
}

// Decrypted text loses the zero-byte padding and nothing else, so texts with inner spaces or line breaks
// come back as they were encrypted.
std::string withoutPadding(std::string text) {
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

enum class Mode { ECB, CBC };

Value encrypt(const UQ_SMCryptor& self, Mode mode, const std::string& text, const std::string& key,
              const std::string* ivText) {
    auto k = firstSixteen(key);
    std::optional<std::array<uint8_t, 16>> iv;
    if (ivText) iv = firstSixteen(*ivText);
    // A null ivText means a mode without a vector. When one is given it must yield 16 bytes, since
    // the CBC run below dereferences it.
    if (!k || (ivText && !iv)) return UQ_SMCryptor::errorAnswer();

    std::string plain = self.filte(text);
    Data bytes(plain.begin(), plain.end());
    // Fills the last block with zero bytes: 20 bytes grow to 32. A length that is already a
    // multiple of the block size, zero included, gets no padding.
    if (bytes.size() % SM4_BLOCK_SIZE != 0)
        bytes.resize(bytes.size() + SM4_BLOCK_SIZE - bytes.size() % SM4_BLOCK_SIZE, 0);
    Data out(bytes.size());
    sm4_key_state state;
    sm4_prepare_encrypt(state, *k);
    // The 1 selects encryption and must go with the state prepared for encryption above; decrypt
    // pairs 0 with its own preparation.
    bool ok = mode == Mode::ECB ? sm4_run_ecb(state, 1, bytes, out) : sm4_run_cbc(state, 1, *iv, bytes, out);
    if (!ok) return UQ_SMCryptor::errorAnswer();
    return answer(key, platform::text::base64Encode(out));
}

Value decrypt(Mode mode, const std::string& text, const std::string& key, const std::string* ivText) {
    auto k = firstSixteen(key);
    std::optional<std::array<uint8_t, 16>> iv;
    if (ivText) iv = firstSixteen(*ivText);
    if (!k || (ivText && !iv)) return UQ_SMCryptor::errorAnswer();

    // Text that cannot be decoded counts as no bytes at all, and a length of zero passes the block
    // check below.
    Data bytes = platform::text::base64Decode(text, true).value_or(Data{});
    // A ciphertext that ends in a partial block was not made by this cipher.
    if (bytes.size() % SM4_BLOCK_SIZE != 0) return UQ_SMCryptor::errorAnswer();
    Data out(bytes.size());
    sm4_key_state state;
    // SM4 decrypts with the round keys in reverse order, so a state prepared for encryption would
    // not do here.
    sm4_prepare_decrypt(state, *k);
    bool ok = mode == Mode::ECB ? sm4_run_ecb(state, 0, bytes, out) : sm4_run_cbc(state, 0, *iv, bytes, out);
    if (!ok) return UQ_SMCryptor::errorAnswer();
    auto plain = utf8Text(out);
    // The filter in encrypt removes zero bytes from the text, so the trailing ones in its results
    // are padding alone. Output that is not UTF-8, as a wrong key tends to give, yields an empty
    // body without an error entry.
    return answer(key, plain ? withoutPadding(*plain) : std::string());
}

} // namespace

std::shared_ptr<UQ_SMCryptor> UQ_SMCryptor::shareInstance() { return platform::LaunchScope::shared<UQ_SMCryptor>(); }

// The "error" entry is what tells this from a normal answer, which can have an empty body as well.
Value UQ_SMCryptor::errorAnswer() { return Value::dictionary({{"key", ""}, {"body", ""}, {"error", "0"}}); }

Value UQ_SMCryptor::sm(uint32_t operation, const std::string& text, const std::string& key, const std::string& iv,
                       uint32_t type) const {
    // Type 2 selects ECB and 3 selects CBC. Operation 0 encrypts, and any other value decrypts.
    if (type != 2 && type != 3) return errorAnswer();
    auto keyText = base64Decode(key);
    auto ivText = base64Decode(iv);
    if (!keyText) return errorAnswer();
    if (type == 2) return operation == 0 ? sm4ECBEncode(text, *keyText) : sm4ECBDecode(text, *keyText);
    // Tested only after the ECB return, so an unreadable vector does not stop a mode that ignores
    // it.
    if (!ivText) return errorAnswer();
    return operation == 0 ? sm4CBCEncode(text, *keyText, *ivText) : sm4CBCDecode(text, *keyText, *ivText);
}

Value UQ_SMCryptor::sm4ECBEncode(const std::string& text, const std::string& key) const {
    return encrypt(*this, Mode::ECB, text, key, nullptr);
}

Value UQ_SMCryptor::sm4ECBDecode(const std::string& text, const std::string& key) const {
    return decrypt(Mode::ECB, text, key, nullptr);
}

Value UQ_SMCryptor::sm4CBCEncode(const std::string& text, const std::string& key, const std::string& iv) const {
    return encrypt(*this, Mode::CBC, text, key, &iv);
}

Value UQ_SMCryptor::sm4CBCDecode(const std::string& text, const std::string& key, const std::string& iv) const {
    return decrypt(Mode::CBC, text, key, &iv);
}

// Works in two stages: carriage returns, line feeds, zero bytes and plain spaces go everywhere,
// then other white space goes at both ends only. "a b" becomes "ab", while a tab between two
// letters stays. Since encrypt applies this, the removed characters do not come back on
// decryption.
std::string UQ_SMCryptor::filte(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0' && c != ' ') out.push_back(c);
    size_t b = 0, e = out.size();
    while (b < e) {
        size_t n = trimmableAt(out, b);
        if (n == 0) break;
        b += n;
    }
    while (e > b) {
        size_t start = characterStartBefore(out, e);
        // The last character must start at or after b and reach exactly to e; otherwise trimming
        // stops, so no character is cut in half.
        if (start < b || trimmableAt(out, start) != e - start) break;
        e = start;
    }
    return out.substr(b, e - b);
}

std::string UQ_SMCryptor::base64Encode(const std::string& text) const {
    return platform::text::base64Encode(Data(text.begin(), text.end()));
}

std::optional<std::string> UQ_SMCryptor::base64Decode(const std::string& text) const {
    auto bytes = platform::text::base64Decode(text, true);
    if (!bytes) return std::nullopt;
    // The bytes must also be UTF-8, so a base64 key or vector made of arbitrary binary bytes can
    // be turned down here.
    return utf8Text(*bytes);
}

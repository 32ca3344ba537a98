/*
 * Checks the SM4, triple-DES and DES code against OpenSSL and known vectors, from single blocks up
 * to the text-level classes. Local helpers make keys, buffers and mixed-width text from fixed
 * seeds, so a failing run can be repeated, and a wrapper around OpenSSL's EVP calls supplies the
 * expected ciphertext. The text-level tests also pin down padding, whitespace removal and the form
 * in which errors are reported. Padding differs between the ciphers: SM4 text and the DES engine
 * fill with zeros, while the triple-DES text functions match OpenSSL's standard padding.
 */
#include "foundation/NSString+NUV_ThreeDES.h"
#include "foundation/NUV_DESEngine.h"
#include "foundation/SM4.h"
#include "foundation/UQ_SMCryptor.h"
#include "platform/core/Text.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

using platform::Data;
using platform::Value;
using namespace std::string_literals;

namespace {

// Reads two digits per byte, so "0123" becomes 0x01, 0x23. An odd last digit is dropped, and
// std::stoi throws if a pair does not start with a hex digit.
Data hex(const std::string& text) {
    Data out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// Takes the generator by reference, so successive calls continue one sequence instead of repeating
// the same bytes. The distribution works on int because the standard does not allow a byte-sized
// type there.
Data randomBytes(std::mt19937& rng, size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    Data out(n);
    for (auto& b : out) b = uint8_t(byte(rng));
    return out;
}

// OpenSSL's own whole-buffer encryption, without padding, as the reference.
Data openssl(const EVP_CIPHER* cipher, bool encrypt, const Data& key, const Data& iv, const Data& in,
             bool pad = false) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // An empty iv is passed as null, which is what the ECB ciphers need.
    EXPECT_EQ(EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt), 1);
    // OpenSSL pads by default, so padding has to be turned off explicitly for whole-block
    // comparisons.
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    // Leaves room for the extra block that padding can add to the output.
    Data out(in.size() + 32);
    int n = 0, m = 0;
    EXPECT_EQ(EVP_CipherUpdate(ctx, out.data(), &n, in.data(), int(in.size())), 1);
    // With padding off, this step fails unless the input was a whole number of blocks, so callers
    // must fill the last block beforehand.
    EXPECT_EQ(EVP_CipherFinal_ex(ctx, out.data() + n, &m), 1);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(n + m));
    return out;
}

// The pieces take one to four UTF-8 bytes, so chars is not the byte length and block boundaries
// can fall inside a character. None is a space or line break: the SM4 encoder strips those, and
// its output would then no longer match OpenSSL's for the same text.
std::string randomText(std::mt19937& rng, size_t chars) {
    static const std::vector<std::string> pieces = {"a", "Z", "7", "-", "浦", "发", "银", "行", "€", "😀", "=", "/"};
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::string s;
    for (size_t i = 0; i < chars; ++i) s += pieces[pick(rng)];
    return s;
}

// Fills up to the next multiple of 16: 17 bytes become 32, while 16 bytes or none stay as they
// are.
Data zeroPadded(const std::string& text) {
    Data d(text.begin(), text.end());
    if (d.size() % 16) d.resize(d.size() + 16 - d.size() % 16, 0);
    return d;
}

// Sixteen ASCII characters each, the exact key and block size of SM4.
const std::string kKey = "0123456789abcdef";
const std::string kIv = "fedcba9876543210";

} // namespace

TEST(SM4Test, BlockMatchesTheStandardsExampleAndTurnsBack) {
    Data key = hex("0123456789abcdeffedcba9876543210");
    // The standard's example uses the same 16 bytes as key and plaintext. The block is a separate
    // copy because it is encrypted in place and the key is needed again for decryption.
    Data block = key;
    sm4_key_state enc;
    sm4_prepare_encrypt(enc, std::span<const uint8_t, 16>(key.data(), 16));
    EXPECT_EQ(enc.direction, 1);
    ASSERT_TRUE(sm4_process_block(enc, std::span<const uint8_t, 16>(block.data(), 16),
                                  std::span<uint8_t, 16>(block.data(), 16)));
    EXPECT_EQ(block, hex("681edf34d206965e86b3e94f536e4246"));

    sm4_key_state dec;
    sm4_prepare_decrypt(dec, std::span<const uint8_t, 16>(key.data(), 16));
    EXPECT_EQ(dec.direction, 0);
    // Works on the ciphertext the encryption left in block, so getting the key bytes back proves
    // the full round trip.
    ASSERT_TRUE(sm4_process_block(dec, std::span<const uint8_t, 16>(block.data(), 16),
                                  std::span<uint8_t, 16>(block.data(), 16)));
    EXPECT_EQ(block, key);
}

TEST(SM4Test, EcbAndCbcEqualOpenSslOnRandomBuffersAndChainAcrossCalls) {
    std::mt19937 rng(118);
    // With one block, half below is 0, so the first CBC call gets an empty span and must leave the
    // chaining value alone. With seven, the calls take 3 and 4 blocks.
    for (size_t blocks : {1u, 2u, 7u, 64u}) {
        Data key = randomBytes(rng, 16), iv = randomBytes(rng, 16), plain = randomBytes(rng, blocks * 16);
        // Each direction needs its own prepared state.
        sm4_key_state enc, dec;
        sm4_prepare_encrypt(enc, std::span<const uint8_t, 16>(key.data(), 16));
        sm4_prepare_decrypt(dec, std::span<const uint8_t, 16>(key.data(), 16));

        Data ecb(plain.size());
        ASSERT_TRUE(sm4_run_ecb(enc, 1, plain, ecb));
        EXPECT_EQ(ecb, openssl(EVP_sm4_ecb(), true, key, {}, plain));

        // CBC in two calls: the IV carries the chaining value from the first call to the second.
        std::array<uint8_t, 16> chain{};
        std::copy(iv.begin(), iv.end(), chain.begin());
        Data cbc(plain.size());
        size_t half = blocks / 2 * 16;
        ASSERT_TRUE(sm4_run_cbc(enc, 1, chain, std::span(plain).first(half), std::span(cbc).first(half)));
        ASSERT_TRUE(sm4_run_cbc(enc, 1, chain, std::span(plain).subspan(half), std::span(cbc).subspan(half)));
        EXPECT_EQ(cbc, openssl(EVP_sm4_cbc(), true, key, iv, plain));
        // The chaining value left behind is the last ciphertext block, which a further call would
        // continue from.
        EXPECT_TRUE(std::equal(chain.begin(), chain.end(), cbc.end() - 16));

        // Decryption in place.
        std::copy(iv.begin(), iv.end(), chain.begin());
        // The chain was reset to the IV above because encryption had overwritten it. Each
        // plaintext block depends on the previous ciphertext block, so an in-place run must save a
        // ciphertext block before writing over it.
        ASSERT_TRUE(sm4_run_cbc(dec, 0, chain, cbc, cbc));
        EXPECT_EQ(cbc, plain);
        ASSERT_TRUE(sm4_run_ecb(dec, 0, ecb, ecb));
        EXPECT_EQ(ecb, plain);
    }
}

TEST(SM4Test, PartialBlocksAndShortOutputsAreRefusedWithoutWriting) {
    // 17 bytes is one block and one byte over. The 0xAA fill shows up any write, even of the first
    // whole block.
    Data key(16, 7), in(17, 1), out(32, 0xAA);
    sm4_key_state enc;
    sm4_prepare_encrypt(enc, std::span<const uint8_t, 16>(key.data(), 16));
    std::array<uint8_t, 16> iv{};
    EXPECT_FALSE(sm4_run_ecb(enc, 1, in, out));
    EXPECT_FALSE(sm4_run_cbc(enc, 1, iv, in, out));
    Data small(16), none;
    // The input is two whole blocks, but the output has room for only one.
    EXPECT_FALSE(sm4_run_ecb(enc, 1, Data(32, 1), small));
    EXPECT_EQ(out, Data(32, 0xAA));
    EXPECT_EQ(small, Data(16));
    // Empty input is zero whole blocks, so it succeeds rather than being refused.
    EXPECT_TRUE(sm4_run_ecb(enc, 1, none, none));
}

TEST(UQ_SMCryptorTest, TextsRoundTripInBothModesAndMatchOpenSsl) {
    auto sm = UQ_SMCryptor::shareInstance();
    EXPECT_EQ(sm, UQ_SMCryptor::shareInstance());
    std::mt19937 rng(32907);
    Data key(kKey.begin(), kKey.end()), iv(kIv.begin(), kIv.end());
    // Thirteen lengths from 1 to 37 characters; with the mixed byte widths they end at varied
    // places within a block.
    for (size_t chars = 1; chars < 40; chars += 3) {
        std::string text = randomText(rng, chars);
        Value ecb = sm->sm4ECBEncode(text, kKey);
        Value cbc = sm->sm4CBCEncode(text, kKey, kIv);
        // The answer is a dictionary that echoes the key in plain text beside the Base64 body.
        EXPECT_EQ(ecb["key"].asString(), kKey);
        EXPECT_EQ(ecb["body"].asString(),
                  platform::text::base64Encode(openssl(EVP_sm4_ecb(), true, key, {}, zeroPadded(text))));
        EXPECT_EQ(cbc["body"].asString(),
                  platform::text::base64Encode(openssl(EVP_sm4_cbc(), true, key, iv, zeroPadded(text))));
        EXPECT_EQ(sm->sm4ECBDecode(ecb["body"].asString(), kKey)["body"].asString(), text);
        EXPECT_EQ(sm->sm4CBCDecode(cbc["body"].asString(), kKey, kIv)["body"].asString(), text);
    }
}

TEST(UQ_SMCryptorTest, LengthsPaddingAndTextNormalisation) {
    auto sm = UQ_SMCryptor::shareInstance();
    // The Base64 length follows from the padded size: "hello" fills one 16-byte block, which takes
    // 24 characters, and 17 bytes fill two blocks, 32 bytes, which take 44.
    struct Case {
        std::string text;
        size_t base64Length;
        std::string decrypted;
    } cases[] = {
        {"", 0, ""},
        {"hello", 24, "hello"},                       // 11 zero bytes of padding come off again
        {"0123456789abcdef", 24, "0123456789abcdef"}, // a whole block gets no padding
        {"0123456789abcdefg", 44, "0123456789abcdefg"},
        {"  a b\r\n c\t", 24, "abc"}, // what is encrypted loses spaces and line breaks
    };
    for (const auto& c : cases) {
        std::string body = sm->sm4ECBEncode(c.text, kKey)["body"].asString();
        EXPECT_EQ(body.size(), c.base64Length) << c.text;
        EXPECT_EQ(body.find('\n'), std::string::npos);
        EXPECT_EQ(sm->sm4ECBDecode(body, kKey)["body"].asString(), c.decrypted) << c.text;
    }
    // The s suffix keeps the text going past the embedded zero byte. The filter removes that byte
    // and the ideographic space along with ordinary spaces and line breaks.
    EXPECT_EQ(sm->filte(" \r\n 浦 发\0x\u3000 "s), "浦发x");
    EXPECT_EQ(sm->filte("\u3000\t甲 乙\u00a0"), "甲乙");
}

TEST(UQ_SMCryptorTest, DecryptionKeepsInnerSpacesAndLineBreaksOfThePagesText) {
    // A page encrypts text with spaces and line breaks; only the zero padding comes off.
    std::string text = "line one\nline two with  spaces ";
    Data key(kKey.begin(), kKey.end());
    std::string cipher = platform::text::base64Encode(openssl(EVP_sm4_ecb(), true, key, {}, zeroPadded(text)));
    // Base64 as pages send it, broken into lines, decodes the same.
    std::string wrapped = cipher.substr(0, 10) + "\r\n" + cipher.substr(10);
    EXPECT_EQ(UQ_SMCryptor::shareInstance()->sm4ECBDecode(wrapped, kKey)["body"].asString(), text);
}

TEST(UQ_SMCryptorTest, FacadeDecodesBase64KeysAndAnswersErrorsByTheDictionary) {
    auto sm = UQ_SMCryptor::shareInstance();
    std::string key64 = sm->base64Encode(kKey), iv64 = sm->base64Encode(kIv);
    EXPECT_EQ(*sm->base64Decode(key64), kKey);

    // The first argument picks the direction: 0 encrypts, while 1 and 7 below both decrypt. The
    // last picks the mode, 2 for ECB and 3 for CBC. Key and IV arrive in Base64 here, unlike in
    // the direct calls they are compared with.
    Value ecb = sm->sm(0, "委托 100股", key64, iv64, 2);
    EXPECT_EQ(ecb, sm->sm4ECBEncode("委托 100股", kKey));
    // The space in the original was removed before encryption, so it cannot come back.
    EXPECT_EQ(sm->sm(1, ecb["body"].asString(), key64, iv64, 2)["body"].asString(), "委托100股");
    Value cbc = sm->sm(0, "委托", key64, iv64, 3);
    EXPECT_EQ(cbc, sm->sm4CBCEncode("委托", kKey, kIv));
    EXPECT_NE(cbc["body"], ecb["body"]);
    EXPECT_EQ(sm->sm(7, cbc["body"].asString(), key64, iv64, 3)["body"].asString(), "委托");

    // Failures are reported as this whole dictionary, with empty key and body. The cases below
    // reach it through unsupported modes, a key or IV that is not 16 bytes, and ciphertext that
    // ends in a partial block.
    Value error = Value::dictionary({{"key", ""}, {"body", ""}, {"error", "0"}});
    EXPECT_EQ(sm->sm(0, "x", key64, iv64, 1), error);
    EXPECT_EQ(sm->sm(0, "x", key64, iv64, 4), error);
    EXPECT_EQ(sm->sm(0, "x", sm->base64Encode("short"), iv64, 2), error);
    EXPECT_EQ(sm->sm(0, "x", key64, sm->base64Encode("short"), 3), error);
    EXPECT_EQ(sm->sm(0, "x", platform::text::base64Encode(Data{0xff, 0xfe}), iv64, 2), error);
    EXPECT_EQ(sm->sm4ECBDecode(sm->base64Encode(std::string(17, 'x')), kKey), error); // partial block
    // ECB needs no IV.
    EXPECT_NE(sm->sm(0, "x", key64, "", 2), error);

    // A wrong key gives bytes that are not text: an empty body.
    EXPECT_EQ(sm->sm4ECBDecode(ecb["body"].asString(), "fedcba9876543210")["body"].asString(), "");
}

TEST(NUV_ThreeDESTest, EqualsOpenSslAndRoundTripsInBase64AndHex) {
    std::mt19937 rng(119);
    // Lengths around the 8-byte DES block. The byte count may be larger, since characters can be
    // several bytes wide.
    for (size_t chars : {1u, 7u, 8u, 9u, 33u}) {
        std::string text = randomText(rng, chars);
        Data keyBytes = randomBytes(rng, 24);
        // Maps any byte to a digit character: 137 % 10 is 7, giving '7'.
        for (auto& b : keyBytes) b = uint8_t('0' + b % 10); // the shared key is digits
        std::string key(keyBytes.begin(), keyBytes.end());
        // The reference uses an IV of eight zero bytes and OpenSSL's own padding.
        Data expected = openssl(EVP_des_ede3_cbc(), true, keyBytes, Data(8, 0), Data(text.begin(), text.end()), true);

        // The expected bytes were made from the 24-byte key and the zero IV, so a match proves
        // that key characters past the 24th and the IV argument have no effect.
        auto b64 = NUV_ThreeDES::getEncryptWithString(text, key + "tail ignored", "iv ignored");
        ASSERT_TRUE(b64.ok()) << b64.error().message;
        EXPECT_EQ(*b64, platform::text::base64Encode(expected));
        auto back = NUV_ThreeDES::getDecryptWithString(*b64, key, "");
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, text);

        // In doCipher, 0 encrypts and 1 decrypts. The last argument chooses the text form of the
        // ciphertext, true for Base64 and false for hex.
        auto hexText = NUV_ThreeDES::doCipher(text, key, "", 0, false);
        ASSERT_TRUE(hexText.ok());
        EXPECT_EQ(*hexText, platform::text::hexString(expected));
        EXPECT_EQ(*NUV_ThreeDES::doCipher(*hexText + "f", key, "", 1, false), text); // odd last digit ignored
    }
}

TEST(NUV_ThreeDESTest, LengthsAndFailuresAreStatusErrors) {
    const std::string key = "123456789012345678901234";
    EXPECT_EQ(*NUV_ThreeDES::getEncryptWithString("", key, ""), "");
    // Padding always adds at least one byte: 7 bytes become 8, or 12 Base64 characters, while 8
    // bytes become 16, or 24 characters.
    EXPECT_EQ(NUV_ThreeDES::getEncryptWithString("1234567", key, "")->size(), 12u);
    EXPECT_EQ(NUV_ThreeDES::getEncryptWithString("12345678", key, "")->size(), 24u);
    // With a fixed IV, the same text and key give the same ciphertext each time.
    EXPECT_EQ(*NUV_ThreeDES::getEncryptWithString("same", key, ""),
              *NUV_ThreeDES::getEncryptWithString("same", key, ""));

    // The calls run while the table is being built, so each row holds a finished result.
    // "0011223344" is 5 bytes, short of a DES block. A wrong key, broken Base64 and bytes that are
    // not valid text fail at different stages, and the last has a code of its own.
    struct Case {
        const char* what;
        platform::Result<std::string> result;
        int64_t code;
        const char* text;
    } cases[] = {
        {"short key", NUV_ThreeDES::getEncryptWithString("x", "12345", ""), NUV_ThreeDES::kParamError, "PARAM ERROR"},
        {"unknown operation", NUV_ThreeDES::doCipher("x", key, "", 2, true), NUV_ThreeDES::kParamError, "PARAM ERROR"},
        {"not a whole block", NUV_ThreeDES::doCipher("0011223344", key, "", 1, false), NUV_ThreeDES::kAlignmentError,
         "ALIGNMENT"},
        {"another key",
         NUV_ThreeDES::getDecryptWithString(*NUV_ThreeDES::getEncryptWithString("secret", key, ""),
                                            "000000000000000000000000", ""),
         NUV_ThreeDES::kDecodeError, "DECODE ERROR"},
        {"not Base64", NUV_ThreeDES::getDecryptWithString("%%%%", key, ""), NUV_ThreeDES::kDecodeError, "DECODE ERROR"},
        {"bytes that are not text",
         NUV_ThreeDES::getDecryptWithString(
             platform::text::base64Encode(openssl(EVP_des_ede3_cbc(), true, Data(key.begin(), key.end()), Data(8, 0),
                                                  Data{0xff, 0xfe, 0x41}, true)),
             key, ""),
         NUV_ThreeDES::kNotText, "NOT TEXT"},
    };
    for (const auto& c : cases) {
        // Stops the test before error() is read from a result that holds a value.
        ASSERT_FALSE(c.result.ok()) << c.what;
        EXPECT_EQ(c.result.error().domain, NUV_ThreeDES::kErrorDomain);
        EXPECT_EQ(c.result.error().code, c.code) << c.what;
        EXPECT_EQ(c.result.error().message, c.text) << c.what;
    }
}

TEST(NUV_DESEngineTest, TwoKeyEdeEqualsOpenSslWithAZeroFilledLastBlock) {
    std::mt19937 rng(120);
    for (int32_t length : {1, 5, 8, 13, 16, 100}) {
        Data key = randomBytes(rng, 16), plain = randomBytes(rng, size_t(length));
        Data filled = plain;
        // Rounds up to whole 8-byte blocks: 13 gives 20 / 8 * 8 = 16, and 8 stays 8.
        filled.resize((plain.size() + 7) / 8 * 8, 0);
        auto engine = NUV_DESEngine::create();
        Data out;
        // The flag is true for encryption and false for decryption, and a return of 0 means
        // success.
        EXPECT_EQ(engine->encrypt(plain, out, std::span<const uint8_t, 16>(key.data(), 16), true, length), 0);
        EXPECT_EQ(out, openssl(EVP_des_ede_ecb(), true, key, {}, filled)) << length;
        // The engine stores the halves crosswise: key1 holds the second 8 bytes of the key and
        // key2 the first.
        EXPECT_TRUE(std::equal(engine->key1.begin(), engine->key1.end(), key.begin() + 8));
        EXPECT_TRUE(std::equal(engine->key2.begin(), engine->key2.end(), key.begin()));

        Data back;
        auto decoder = NUV_DESEngine::create();
        decoder->encrypt(out, back, std::span<const uint8_t, 16>(key.data(), 16), false, int32_t(out.size()));
        // Decryption keeps the zero fill, so a caller that needs the original length has to carry
        // it separately.
        EXPECT_EQ(back, filled);
    }
}

TEST(NUV_DESEngineTest, SingleDesVectorEqualHalvesAndEcbBlocks) {
    // The classic DES example: "Now is t" under 0123456789abcdef.
    Data key8 = hex("0123456789abcdef"), block = hex("4e6f772069732074");
    auto engine = NUV_DESEngine::create();
    engine->DesKey(std::span<const uint8_t, 8>(key8.data(), 8), true);
    ASSERT_TRUE(engine->processBlock(std::span<uint8_t, 8>(block.data(), 8)));
    EXPECT_EQ(block, hex("3fa40e8a984d4815"));

    // Equal key halves: two-key triple DES is single DES; equal input blocks give equal output blocks.
    Data key16 = key8;
    // Two-key triple DES encrypts, decrypts and encrypts again. With equal halves the first two
    // steps cancel out, leaving one single-DES encryption and so the same known vector.
    key16.insert(key16.end(), key8.begin(), key8.end());
    Data twice = hex("4e6f7720697320744e6f772069732074"), out;
    engine->encrypt(twice, out, std::span<const uint8_t, 16>(key16.data(), 16), true, 16);
    EXPECT_EQ(out, hex("3fa40e8a984d48153fa40e8a984d4815"));

    // Three keys against OpenSSL, both ways.
    std::mt19937 rng(3);
    Data key24 = randomBytes(rng, 24), plain = randomBytes(rng, 8), work = plain;
    engine->Des3Key(std::span<const uint8_t, 24>(key24.data(), 24), true);
    engine->processBlock(std::span<uint8_t, 8>(work.data(), 8));
    EXPECT_EQ(work, openssl(EVP_des_ede3_ecb(), true, key24, {}, plain));
    // Re-keying the same engine replaces the encryption schedule; work still holds the ciphertext
    // from the call before.
    engine->Des3Key(std::span<const uint8_t, 24>(key24.data(), 24), false);
    engine->processBlock(std::span<uint8_t, 8>(work.data(), 8));
    EXPECT_EQ(work, plain);
}

TEST(NUV_DESEngineTest, EmptyAndShortLengths) {
    // out starts with old contents, so finding it empty shows that a zero or negative length
    // clears it.
    Data key(16, 0x5a), out{1, 2, 3};
    auto engine = NUV_DESEngine::create();
    EXPECT_EQ(engine->encrypt(Data{1, 2, 3}, out, std::span<const uint8_t, 16>(key.data(), 16), true, 0), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(engine->encrypt(Data{1, 2, 3}, out, std::span<const uint8_t, 16>(key.data(), 16), true, -4), 0);
    EXPECT_TRUE(out.empty());
    // A length past the input reads zeros, never beyond the buffer.
    Data five{1, 2, 3, 4, 5}, a, b;
    engine->encrypt(five, a, std::span<const uint8_t, 16>(key.data(), 16), true, 5);
    // Only three bytes exist for a length of 5. The decoded block below shows that the missing
    // two, like the fill up to 8, are read as zeros.
    engine->encrypt(Data{1, 2, 3}, b, std::span<const uint8_t, 16>(key.data(), 16), true, 5);
    EXPECT_EQ(a.size(), 8u);
    Data decoded;
    engine->encrypt(b, decoded, std::span<const uint8_t, 16>(key.data(), 16), false, 8);
    EXPECT_EQ(decoded, (Data{1, 2, 3, 0, 0, 0, 0, 0}));
}

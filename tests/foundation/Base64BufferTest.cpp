/*
 * Checks Base64 conversion between caller-owned buffers. The two local helpers get the buffer size
 * from the matching size function, convert, and test the returned count against that size, so
 * cases that go through them check the size contract too. An encoded count includes the
 * terminator, while a decoded count covers the data bytes alone.
 */
#include "foundation/Base64Buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string encode(const std::string& bytes, int32_t* returned = nullptr) {
    std::vector<char> out(base64EncodeBufferSize(int32_t(bytes.size())));
    int32_t n = base64_encode_buffer(out.data(), reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()));
    if (returned) *returned = n;
    EXPECT_EQ(size_t(n), out.size()); // the size helper is exact
    // Built from the bare pointer, so the text ends at the terminator that the encoder has to
    // write.
    return std::string(out.data());
}

std::string decode(const std::string& text, int32_t* returned = nullptr) {
    std::vector<uint8_t> out(base64DecodeBufferSize(text.c_str()));
    int32_t n = base64_decode_buffer(out.data(), text.c_str());
    if (returned) *returned = n;
    // Strictly less, because the next line reads the byte just past the data.
    EXPECT_LT(size_t(n), out.size());
    EXPECT_EQ(out[size_t(n)], 0); // zero byte after the data
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n));
}

TEST(Base64BufferTest, EncodesWithFillAndCountsTheTerminator) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
        {"行情", "6KGM5oOF"},
    };
    for (const auto& [bytes, text] : cases) {
        int32_t n = 0;
        EXPECT_EQ(encode(bytes, &n), text);
        EXPECT_EQ(n, int32_t(text.size() + 1));
    }
    // Filled with 'x' so that a zero in out[0] can only come from the call. A null source is
    // accepted here because the length is zero or negative.
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(base64_encode_buffer(out, nullptr, 0), 1);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(base64_encode_buffer(out, nullptr, -5), 1);
}

TEST(Base64BufferTest, DecodesTheLeadingAlphabetRun) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    // In "Zm9vY" the first four characters give "foo", and the fifth carries only 6 bits, too few
    // for a byte.
    const Case cases[] = {
        {"Zm9vYmFy", "foobar"}, {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},  {"Zm9vYg", "foob"}, // no fill needed
        {"Zm9vY", "foo"},                           // a lone last character gives nothing
        {"Zm9v YmFy", "foo"},                       // a space ends the text
        {"=Zm9v", ""},                              // starting with the fill gives nothing
        {"Zm9v-_8", "foo"},                         // the URL-safe alphabet is not this one
        {"6KGM5oOF", "行情"},   {"", ""},
    };
    for (const auto& c : cases) {
        int32_t n = -1;
        EXPECT_EQ(decode(c.text, &n), c.bytes) << c.text;
        EXPECT_EQ(n, int32_t(c.bytes.size())) << c.text;
    }
}

TEST(Base64BufferTest, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(char(i));
    // Covers each remainder modulo 3, short and long: 254 leaves 2, 255 leaves 0 and 256 leaves 1.
    for (size_t len : {0u, 1u, 2u, 3u, 254u, 255u, 256u}) {
        const std::string bytes = all.substr(0, len);
        EXPECT_EQ(decode(encode(bytes)), bytes) << len;
    }
}

} // namespace

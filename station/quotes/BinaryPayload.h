#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace station {

// Writes the payloads of the older binary quote calls: little-endian integers, packed quote words and the
// service's text fields (zero-terminated ASCII, zero-terminated UTF-16, the 9-byte code and the 26-byte name).
class PayloadWriter {
public:
    void u8(int value) { bytes_ += char(uint8_t(value)); }
    void int16(int value);
    void int32(int32_t value);
    void word(int32_t packed) { int32(packed); }
    void zText(std::string_view text);
    // UTF-8 in, UTF-16 units and a zero unit out.
    void wText(std::string_view text);
    void code9(std::string_view code);
    void name26(std::string_view name);
    void raw(std::string_view bytes) { bytes_ += bytes; }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads a request payload; past the end every read gives 0 or an empty text and ok() turns false.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    int u8();
    int16_t int16();
    int32_t int32();
    std::string zText();
    std::string code9();

private:
    bool take(size_t width);
    std::string_view bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

} // namespace station

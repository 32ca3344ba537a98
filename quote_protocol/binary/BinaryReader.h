#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class NFloat;

// Walks a binary quote payload field by field with the reading rules of NUV_KUtils. It never reads past the
// payload: the first field that does not fit whole stops it, and every later read gives 0, no text or no
// value, so a reply keeps the records it read whole and leaves the rest at their initial values.
class BinaryReader {
public:
    BinaryReader(std::span<const uint8_t> payload, int32_t length);

    bool ok() const { return ok_; }
    int32_t position() const { return position_; }
    int32_t length() const { return end_; }

    uint8_t u8();
    int16_t int16();
    int32_t int32();
    // A packed quote word as an NFloat; none once the payload has run out.
    std::shared_ptr<NFloat> word();
    // The fixed 9-byte code field: the characters up to the first zero byte, or all nine.
    std::optional<std::string> code9();
    // The fixed 26-byte name field of 13 UTF-16 units, with the filling zero units trimmed.
    std::optional<std::string> name26();
    // A zero-terminated single-byte text; it occupies its characters and the zero byte.
    std::optional<std::string> zText();
    // A zero-terminated UTF-16 text; it occupies its units and the zero unit.
    std::optional<std::string> wText();
    // The one-byte margin flags: 'T' gives YES, 'F' NO, any other byte leaves the flag as it was.
    void flag(bool& value);

private:
    bool take(int32_t width);

    std::span<const uint8_t> bytes_;
    int32_t end_ = 0;
    int32_t position_ = 0;
    bool ok_ = true;
};

/*
 * Moves a cursor through the payload, with take as the gate before every read. take only checks
 * for room; each reader advances position_ itself once it has its value. A failed check is
 * permanent, so a caller can read a whole record and test ok() once at the end.
 */
#include "quote_protocol/binary/BinaryReader.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_KUtils.h"

#include <algorithm>

using namespace NUV_KUtils;

// The claimed length cannot exceed the bytes present: 50 over a 30-byte payload gives 30, and a
// negative length gives 0.
BinaryReader::BinaryReader(std::span<const uint8_t> payload, int32_t length)
    : end_(std::clamp<int32_t>(length, 0, int32_t(std::min<size_t>(payload.size(), INT32_MAX)))) {
    bytes_ = payload.first(size_t(end_));
}

// The sum is made in 64 bits so that a large width cannot overflow it.
bool BinaryReader::take(int32_t width) {
    if (!ok_ || width < 0 || int64_t(position_) + width > end_) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t BinaryReader::u8() {
    if (!take(1)) return 0;
    return bytes_[size_t(position_++)];
}

int16_t BinaryReader::int16() {
    if (!take(2)) return 0;
    int16_t v = bytes2Short(bytes_, position_);
    position_ += 2;
    return v;
}

int32_t BinaryReader::int32() {
    if (!take(4)) return 0;
    int32_t v = bytes2Integer(bytes_, position_);
    position_ += 4;
    return v;
}

std::shared_ptr<NFloat> BinaryReader::word() {
    // Checked before int32(), whose 0 on a short payload would otherwise become a real NFloat.
    if (!take(4)) return nullptr;
    return NFloat::initWithValue(int32());
}

std::optional<std::string> BinaryReader::code9() {
    if (!take(9)) return std::nullopt;
    int32_t n = bytes2StringZlen(bytes_, position_, position_ + 9);
    auto text = bytes2StringZ(bytes_, position_, n);
    // The field takes nine bytes however short its text is.
    position_ += 9;
    return text;
}

std::optional<std::string> BinaryReader::name26() {
    if (!take(26)) return std::nullopt;
    auto text = bytes2String(bytes_.subspan(size_t(position_), 26), 0, 26);
    position_ += 26;
    return text;
}

std::optional<std::string> BinaryReader::zText() {
    if (!take(1)) return std::nullopt;
    int32_t n = bytes2StringZlen(bytes_, position_, end_);
    // Without a zero byte before the end the text runs past the payload.
    if (!take(n)) return std::nullopt;
    auto text = bytes2StringZ(bytes_, position_, n);
    position_ += n;
    return text;
}

std::optional<std::string> BinaryReader::wText() {
    if (!take(2)) return std::nullopt;
    int32_t n = bytes2Stringlen(bytes_, position_, end_);
    // n stops one byte short of the field's end, hence n + 1 here and in the advance.
    if (!take(n + 1)) return std::nullopt;
    auto text = bytes2String(bytes_, position_, n);
    position_ += n + 1;
    return text;
}

void BinaryReader::flag(bool& value) {
    if (!take(1)) return;
    // The byte is consumed even when it changes nothing.
    uint8_t c = u8();
    if (c == 'T') value = true;
    if (c == 'F') value = false;
}

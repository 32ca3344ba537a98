#include "station/quotes/BinaryPayload.h"

#include "platform/core/Text.h"

namespace station {

void PayloadWriter::int16(int value) {
    bytes_ += char(value & 0xff);
    bytes_ += char((value >> 8) & 0xff);
}

void PayloadWriter::int32(int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_ += char((uint32_t(value) >> (8 * i)) & 0xff);
}

void PayloadWriter::zText(std::string_view text) {
    bytes_ += text;
    bytes_ += '\0';
}

void PayloadWriter::wText(std::string_view text) {
    for (char16_t unit : platform::text::toUtf16(text)) int16(int(unit));
    int16(0);
}

void PayloadWriter::code9(std::string_view code) {
    std::string field(code.substr(0, 9));
    field.resize(9, '\0');
    bytes_ += field;
}

void PayloadWriter::name26(std::string_view name) {
    std::u16string units = platform::text::toUtf16(name);
    units.resize(13, u'\0');
    for (char16_t unit : units) int16(int(unit));
}

bool PayloadReader::take(size_t width) {
    if (!ok_ || position_ + width > bytes_.size()) ok_ = false;
    return ok_;
}

int PayloadReader::u8() {
    if (!take(1)) return 0;
    return uint8_t(bytes_[position_++]);
}

int16_t PayloadReader::int16() {
    if (!take(2)) return 0;
    int16_t v = int16_t(uint16_t(uint8_t(bytes_[position_])) | uint16_t(uint8_t(bytes_[position_ + 1])) << 8);
    position_ += 2;
    return v;
}

int32_t PayloadReader::int32() {
    if (!take(4)) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes_[position_ + i])) << (8 * i);
    position_ += 4;
    return int32_t(v);
}

std::string PayloadReader::zText() {
    size_t zero = bytes_.find('\0', position_);
    if (!ok_ || zero == std::string_view::npos) {
        ok_ = false;
        return {};
    }
    std::string text(bytes_.substr(position_, zero - position_));
    position_ = zero + 1;
    return text;
}

std::string PayloadReader::code9() {
    if (!take(9)) return {};
    std::string_view field = bytes_.substr(position_, 9);
    position_ += 9;
    return std::string(field.substr(0, field.find('\0')));
}

} // namespace station

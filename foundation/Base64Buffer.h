#pragma once

#include <cstddef>
#include <cstdint>

// Base64 (RFC 4648 alphabet, "=" fill, no line breaks) into buffers the caller provides. The form-encoding
// helpers of the string utilities use these; the buffers are the caller's to size, with the two helpers below.

// Writes the Base64 text of `length` bytes and a terminating zero; returns the characters written plus one.
// `out` must hold base64EncodeBufferSize(length) bytes. A negative length counts as empty.
int32_t base64_encode_buffer(char* out, const uint8_t* in, int32_t length);

// Decodes the leading run of alphabet characters of the zero-terminated `text` (the first other character,
// "=" included, ends it), writes the bytes and a zero byte after them; returns the number of bytes.
// `out` must hold base64DecodeBufferSize(text) bytes.
int32_t base64_decode_buffer(uint8_t* out, const char* text);

// Buffer sizes that fit the routines above, terminator included.
size_t base64EncodeBufferSize(int32_t length);
size_t base64DecodeBufferSize(const char* text);

#pragma once

#include "platform/core/Value.h"

#include <zlib.h>

namespace testsupport {

// Compresses bytes with zlib: window bits 15 gives a zlib stream, 15 + 16 a gzip member.
inline platform::Data deflateBytes(const platform::Data& in, int windowBits, int level = Z_DEFAULT_COMPRESSION) {
    z_stream zs{};
    deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    platform::Data out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace testsupport

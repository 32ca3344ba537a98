#include "net/NUV_GzipEngine.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace NUV_GzipEngine {

std::optional<platform::Data> nuv_uncompressZippedData(const platform::Data& data, size_t limit) {
    if (data.empty()) return data;
    const size_t n = data.size();
    if (n > std::numeric_limits<uInt>::max()) return std::nullopt;
    limit = std::min<size_t>(limit, std::numeric_limits<uInt>::max());
    // Half the input per step, but never a step so small that a tiny input grows byte by byte.
    const size_t step = std::max<size_t>(n / 2, 4096);
    platform::Data out(std::min(n + n / 2, limit) + 1);

    z_stream zs{};
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = uInt(n);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;

    int status = Z_OK;
    while (status == Z_OK) {
        if (zs.total_out >= out.size()) {
            // One byte past the limit shows the stream is too large, whatever it would still have given.
            if (out.size() > limit) break;
            out.resize(std::min(out.size() + step, limit + 1));
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        status = inflate(&zs, Z_SYNC_FLUSH);
        // A stream that stops making progress with input left is damaged or cut short.
        if (status == Z_BUF_ERROR && zs.avail_out == 0) status = Z_OK;
    }
    const size_t produced = zs.total_out;
    if (status != Z_STREAM_END || produced > limit) {
        inflateEnd(&zs);
        return std::nullopt;
    }
    if (inflateEnd(&zs) != Z_OK) return std::nullopt;
    out.resize(produced);
    return out;
}

} // namespace NUV_GzipEngine

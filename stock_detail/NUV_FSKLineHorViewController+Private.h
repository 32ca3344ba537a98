#pragma once

// What the split files of NUV_FSKLineHorViewController share.

#include "quote.pb.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace landscape_screen {

// The decimal text of a date or time number, as the requests and the chart's history marks carry it.
inline std::string number(int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d", int(value));
    return buffer;
}

// A reply of the time-sharing: its points and no bars.
inline bool isTimeSharingReply(const protobuf::stock_united_rep& reply) {
    return reply.has_timedivision_data() && reply.kline_data().kline_data_arr_size() == 0;
}

} // namespace landscape_screen

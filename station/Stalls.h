#pragma once

#include <cstddef>

namespace station {

// Requests that the stations of this process hold unanswered under a stall fault while their clients still wait
// (one whose client gave up and closed its end is no longer counted). Tests read it to tell a peer that holds every
// open request, which only the app's clock can end, from one that is still answering.
size_t heldStalledRequestCount();

} // namespace station

#pragma once

namespace testsupport {

// Real seconds a test waits for work the machine does on real time (a station's reply, a socket, a download, the
// web engine) before it gives up. Generous, as a loaded machine can hold such work back for many seconds; a wait
// ends as soon as its condition holds, so only a failing test runs it out.
inline constexpr double kRealTimeWait = 60;

} // namespace testsupport

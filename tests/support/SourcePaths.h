#pragma once

namespace testsupport {

// Paths inside the source tree and the test fixtures, read at run time from one object so that no other test object
// carries the checkout's absolute path and a second checkout's build reuses the compiler cache.
// The returned text lives until the process ends, like the string literal it replaces.
const char* sourcePath(const char* relative);
const char* fixturesPath(const char* relative);

} // namespace testsupport

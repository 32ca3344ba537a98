#pragma once

#include <string>

namespace testsupport {

// A new temporary folder "<prefix>-<process id>-XXXXXX" in $TMPDIR, else /tmp: the name tells a later process
// whether its maker has ended.
std::string makeTemporaryFolder(const char* prefix);

// Removes the temporary homes and folders whose process has ended: a process killed on purpose (a crash point's
// child), one that aborted, or a folder the web engine filled again after its owner had removed it. They are looked
// for in the folder given, by default where they are made.
void removeTemporaryFoldersOfEndedProcesses(const std::string& folder = "");

} // namespace testsupport

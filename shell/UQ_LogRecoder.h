#pragma once

#include "platform/core/Date.h"

#include <string>

namespace platform {
class TimeZone;
}

// Copies what the process writes to its standard output and error into one file per launch under Documents/Log,
// named after the time it started ("yyyy-MM-dd HH:mm:ss.log"), and drops the files of earlier days. The launch
// calls only the entry, which records nothing; the recorder itself stays off.
class UQ_LogRecoder {
public:
    UQ_LogRecoder() = delete;

    // The folder of the log files: "Log" in the Documents folder.
    static std::string logFolderPath();

    // The launch's entry: does nothing.
    static void redirectLogToDocumentFolder();
    // The recorder: unless standard output is a terminal (a debugger console), appends both standard streams to
    // a new file of the log folder, then removes the older days' files on the global background queue.
    static void recoderNSLogMessageToDocument();

    // The clean-up: deletes every file of the folder whose name starts with a date ("yyyy-MM-dd") before the local
    // day of now; today's files and names without a date stay. Touches nothing but the folder's entries, so it
    // may run on any thread.
    static void removeLogsBeforeToday(const std::string& folder, platform::Date now, const platform::TimeZone& zone);
};

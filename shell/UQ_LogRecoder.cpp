/*
 * Redirects standard output and error into a log file named by the current time, then queues the
 * removal of files from earlier days. The steps run in order and each failure ends the work:
 * without the folder no stream is touched, and without both redirections no old file is removed.
 */
#include "shell/UQ_LogRecoder.h"

#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr const char* kLogFolderName = "Log";
constexpr const char* kFileTimePattern = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kDayPattern = "yyyy-MM-dd";
constexpr const char* kLocale = "zh_CN";
constexpr size_t kDayLength = 10;
} // namespace

std::string UQ_LogRecoder::logFolderPath() {
    return platform::text::appendingPathComponent(platform::AppHome::documents(), kLogFolderName);
}

void UQ_LogRecoder::redirectLogToDocumentFolder() {}

void UQ_LogRecoder::recoderNSLogMessageToDocument() {
    if (::isatty(STDOUT_FILENO)) return;
    if (platform::text::hasSuffix(platform::Device::model(), "Simulator")) return;

    const std::string folder = logFolderPath();
    if (!platform::files::createDirectories(folder).ok()) return;
    const platform::Date now = platform::Clock::now();
    const platform::TimeZone zone = platform::Clock::localTimeZone();
    platform::DateFormatter formatter(kFileTimePattern, zone, kLocale);
    const std::string path = folder + "/" + formatter.string(now) + ".log";

    std::fflush(stdout);
    std::fflush(stderr);
    // Both streams open the same path, and append mode makes each write go to the end of the file,
    // so neither overwrites the other.
    if (!std::freopen(path.c_str(), "a+", stdout)) return;
    if (!std::freopen(path.c_str(), "a+", stderr)) return;

    // Captured by value because the task may run after this method has returned.
    platform::DispatchQueue::global().async([folder, now, zone] { removeLogsBeforeToday(folder, now, zone); });
}

void UQ_LogRecoder::removeLogsBeforeToday(const std::string& folder, platform::Date now,
                                          const platform::TimeZone& zone) {
    platform::DateFormatter day(kDayPattern, zone, kLocale);
    // Formatting and parsing back with the day pattern drops the time of day: 14:20 becomes the
    // start of that day, which can be compared with the dates read from the names.
    const auto today = day.date(day.string(now));
    auto names = platform::files::contentsOfDirectory(folder);
    if (!today || !names.ok()) return;
    for (const auto& name : *names) {
        if (name.size() < kDayLength) continue;
        const auto date = day.date(name.substr(0, kDayLength));
        // The comparison is strict, so a file of the same day stays, while one begun at 23:59 goes
        // once the clean-up runs after midnight.
        if (date && *today > *date) platform::files::removeItem(platform::text::appendingPathComponent(folder, name));
    }
}

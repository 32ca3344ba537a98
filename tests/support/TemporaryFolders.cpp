/*
 * Makes temporary folders whose names carry the id of the process that made them, and removes
 * those whose process has gone. The maker writes the name and the cleanup parses it back, so the
 * two and kPrefixes must change together. A prefix missing from that list gives folders the
 * cleanup passes over.
 */
#include "support/TemporaryFolders.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

const char* const kPrefixes[] = {"apphome", "testdir"};

std::string temporaryBase() {
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// The process id in a folder name of ours, or 0 when the name is none of ours.
pid_t makerOf(const std::string& name) {
    for (const std::string prefix : kPrefixes) {
        const std::string start = prefix + "-";
        if (name.rfind(start, 0) != 0) continue;
        const size_t dash = name.find('-', start.size());
        // Six characters must follow the second dash: "apphome-123-abcdef" has it at 11 and is 18
        // long.
        if (dash == std::string::npos || dash == start.size() || name.size() != dash + 7) return 0;
        const std::string digits = name.substr(start.size(), dash - start.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
        return pid_t(std::stol(digits));
    }
    return 0;
}

} // namespace

std::string makeTemporaryFolder(const char* prefix) {
    std::string pattern = temporaryBase() + "/" + prefix + "-" + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void removeTemporaryFoldersOfEndedProcesses(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? temporaryBase() : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const pid_t maker = makerOf(it->path().filename().string());
        if (maker <= 0 || maker == ::getpid()) continue;
        // Signal 0 sends nothing and just asks whether the process exists; a refusal for lack of
        // permission means it does, so ESRCH alone counts as ended.
        if (::kill(maker, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) fs::remove_all(it->path(), ignored);
    }
}

} // namespace testsupport

/*
 * Joins a base folder and an outside name in two stages. The name is first checked and split as
 * plain text, then the path is walked on disk so that links met on the way can be followed and
 * compared with the canonical base. Errors about the name or its links carry code 1, errors about
 * the base code 2. Nothing is created on disk.
 */
#include "platform/core/SafePath.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

Error refused(std::string_view name, const char* why) {
    return Error(kSafePathErrorDomain, 1, "refused path \"" + std::string(name) + "\": " + why);
}

// Compares whole components, so "/srv/base2" is not inside "/srv/base", which a plain string
// prefix test would accept. Both paths must already be canonical, and the root counts as inside
// itself.
bool isInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin(), r = root.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Follows a link (and links it leads to, even dangling ones) to where a write through it would land.
bool resolvesInside(fs::path link, const fs::path& root) {
    std::error_code ec;
    // The cap ends cycles of links; running out of hops counts as outside.
    for (int hops = 0; hops < 40; ++hops) {
        fs::path target = fs::read_symlink(link, ec);
        if (ec) return false;
        // A relative target counts from the link's own folder: "../b" read from "/srv/a/link"
        // becomes "/srv/a/../b".
        if (target.is_relative()) target = link.parent_path() / target;
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec) return false;
        auto status = fs::symlink_status(resolved, ec);
        if (ec || !fs::is_symlink(status)) return isInside(resolved, root);
        link = resolved; // a dangling link stays unresolved by weakly_canonical
    }
    return false;
}

} // namespace

Result<std::string> safeJoinPath(std::string_view base, std::string_view name) {
    if (base.empty()) return Error(kSafePathErrorDomain, 2, "no base folder");
    if (name.empty()) return refused(name, "empty name");
    if (name.find('\0') != std::string_view::npos) return refused(name, "NUL byte");
    if (name.front() == '/') return refused(name, "absolute path");

    std::vector<std::string> components;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") return refused(name, "\"..\" component");
        if (!part.empty() && part != ".") components.emplace_back(part);
        start = end + 1;
    }
    if (components.empty()) return refused(name, "no file name");

    std::error_code ec;
    // The canonical root serves only for comparing link targets; the returned path keeps the base
    // as the caller spelled it.
    fs::path root = fs::weakly_canonical(fs::path(base), ec);
    if (ec) return Error(kSafePathErrorDomain, 2, "base folder unreadable: " + ec.message());

    std::string joined(base);
    for (const auto& c : components) {
        if (joined.empty() || joined.back() != '/') joined += '/';
        joined += c;
    }

    // Existing links along the way must resolve inside the base; the first missing part ends the walk.
    fs::path walked(base);
    for (const auto& c : components) {
        walked /= c;
        auto status = fs::symlink_status(walked, ec);
        if (ec || !fs::exists(status)) break;
        if (fs::is_symlink(status) && !resolvesInside(walked, root))
            return refused(name, "link out of the base folder");
    }
    return joined;
}

} // namespace platform

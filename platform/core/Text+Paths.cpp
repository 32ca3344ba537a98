/*
 * Splits and joins slash-separated paths purely as text, without touching the file system. Each
 * function first brings its path into one form through standardSlashes, so the later searches for
 * a slash or dot need not handle doubled or trailing slashes. "." and ".." get no special
 * treatment.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

namespace platform::text {

using namespace detail;

// --- Paths ---------------------------------------------------------------------------------------

namespace {

// Collapses repeated slashes and drops a trailing one (the root stays "/").
std::string standardSlashes(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

} // namespace

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    // Joining with "/" here would turn a relative component into an absolute path.
    if (path.empty()) return standardSlashes(component);
    if (component.empty()) return standardSlashes(path);
    // The extra slash is harmless, since "/a/" and "/b" join to "/a///b" and collapse to "/a/b".
    return standardSlashes(std::string(path) + "/" + std::string(component));
}

std::string lastPathComponent(std::string_view path) {
    std::string p = standardSlashes(path);
    if (p == "/") return p;
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string deletingLastPathComponent(std::string_view path) {
    std::string p = standardSlashes(path);
    if (p == "/") return p;
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return "";
    // The parent of "/a" is the root; cutting at position 0 would give an empty string instead.
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string pathExtension(std::string_view path) {
    std::string last = lastPathComponent(path);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    return last.substr(dot + 1);
}

std::string deletingPathExtension(std::string_view path) {
    std::string p = standardSlashes(path);
    std::string last = lastPathComponent(p);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0 || last == "/") return p;
    // last is the tail of p, so its length from the dot on is what to cut: "/a/b.txt" has 8
    // characters, loses 4 and leaves "/a/b".
    return p.substr(0, p.size() - (last.size() - dot));
}

std::string appendingPathExtension(std::string_view path, std::string_view extension) {
    std::string p = standardSlashes(path);
    if (extension.empty()) return p;
    // The dot is added here, so the extension is passed without one.
    return p + "." + std::string(extension);
}

} // namespace platform::text

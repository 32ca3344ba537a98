#include "platform/core/Bundle.h"

#include "platform/core/Files.h"
#include "platform/core/KeptPerFile.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

struct MainState {
    std::shared_ptr<Bundle> main;
};

MainState& mainState() {
    static MainState s;
    return s;
}

std::string executableFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return text::deletingLastPathComponent(std::string(buf, size_t(n)));
}

// A "resources" folder with an Info.plist beside the binary or beside one of its parents.
std::string findResourcesFolder() {
    std::string folder = executableFolder();
    for (int depth = 0; depth < 6 && !folder.empty(); ++depth) {
        std::string candidate = text::appendingPathComponent(folder, "resources");
        if (files::exists(text::appendingPathComponent(candidate, "Info.plist"))) return candidate;
        if (folder == "/") break;
        folder = text::deletingLastPathComponent(folder);
    }
    return text::appendingPathComponent(executableFolder(), "resources");
}

// The folder as an absolute path from the current folder, without "." or ".." steps or a closing "/": pages are
// loaded from the bundle's files by address, and an address needs the whole path.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) return path;
    std::string normal = absolute.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool hasParentStep(const std::string& path) {
    for (const auto& part : text::components(path, "/"))
        if (part == "..") return true;
    return false;
}

// The language folders of a bundle folder. Listing the resources folder (a thousand entries) costs more than most
// lookups, and every new bundle object on the same folder would list it again (each test makes a new main bundle),
// so the list is kept per folder while the folder is unchanged.
std::vector<std::string> languageFolders(const std::string& path) {
    static KeptPerFile<std::vector<std::string>> listed;
    return listed.get(path, [&] {
        std::vector<std::string> names;
        if (auto entries = files::contentsOfDirectory(path))
            for (const auto& n : *entries)
                if (text::pathExtension(n) == "lproj" && files::isDirectory(text::appendingPathComponent(path, n)))
                    names.push_back(text::deletingPathExtension(n));
        return names;
    });
}

} // namespace

// --- Main bundle and languages ------------------------------------------------------------------

std::shared_ptr<Bundle> Bundle::main() {
    APP_ASSERT_MAIN_THREAD();
    auto& s = mainState();
    if (!s.main) s.main = std::make_shared<Bundle>(findResourcesFolder());
    return s.main;
}

void Bundle::setMainBundlePath(const std::string& path) {
    APP_ASSERT_MAIN_THREAD();
    mainState().main = path.empty() ? nullptr : std::make_shared<Bundle>(absolutePath(path));
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::string& path) {
    if (!files::isDirectory(path)) return nullptr;
    return std::make_shared<Bundle>(path);
}

std::vector<std::string> Bundle::preferredLanguages() {
    std::vector<std::string> out;
    auto list = UserDefaults::globalValue("AppleLanguages");
    if (list && list->isArray())
        for (const auto& v : *list->arrayPtr())
            if (v.isString()) out.push_back(v.asString());
    return out;
}

void Bundle::setPreferredLanguages(std::vector<std::string> languages) {
    ValueArray list;
    for (const auto& l : languages) list.emplace_back(l);
    // The device's languages are what the global "AppleLanguages" default answers.
    UserDefaults::setGlobalValue("AppleLanguages", Value(std::move(list)));
}

// --- One bundle -----------------------------------------------------------------------------------

Bundle::Bundle(std::string path) : path_(text::appendingPathComponent(path, "")) {}

Value Bundle::infoDictionary() const {
    if (!info_) {
        auto parsed = plist::readFile(text::appendingPathComponent(path_, "Info.plist"));
        info_ = parsed.ok() && parsed->isDictionary() ? *parsed : Value(ValueDictionary{});
    }
    return *info_;
}

std::optional<Value> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    Value info = infoDictionary();
    if (auto* v = info.find(key)) return *v;
    return std::nullopt;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto v = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (v && v->isString()) return v->asString();
    return std::nullopt;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                   const std::string& subdirectory) const {
    if (name.empty() || hasParentStep(name) || hasParentStep(subdirectory) || name.front() == '/') return std::nullopt;
    std::string ext = type;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    const std::string file = ext.empty() ? name : name + "." + ext;
    const std::string relative = text::appendingPathComponent(subdirectory, file);

    std::vector<std::string> folders{path_};
    for (const auto& lang : preferredLocalizations())
        folders.push_back(text::appendingPathComponent(path_, lang + ".lproj"));
    folders.push_back(text::appendingPathComponent(path_, "Base.lproj"));
    for (const auto& folder : folders) {
        std::string candidate = text::appendingPathComponent(folder, relative);
        if (files::exists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> Bundle::pathsForResources(const std::string& type, const std::string& subdirectory) const {
    std::vector<std::string> out;
    if (hasParentStep(subdirectory)) return out;
    std::string ext = type;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    const std::string folder = text::appendingPathComponent(path_, subdirectory);
    auto names = files::contentsOfDirectory(folder);
    if (!names) return out;
    for (const auto& n : *names)
        if (ext.empty() || text::pathExtension(n) == ext) out.push_back(text::appendingPathComponent(folder, n));
    return out;
}

std::vector<std::string> Bundle::localizations() const {
    // Resources do not change while the app runs; list the language folders once.
    if (!localizations_) localizations_ = languageFolders(path_);
    return *localizations_;
}

std::vector<std::string> Bundle::preferredLocalizations() const {
    const auto present = localizations();
    std::vector<std::string> out;
    auto add = [&](const std::string& l) {
        if (l != "Base" && std::find(present.begin(), present.end(), l) != present.end() &&
            std::find(out.begin(), out.end(), l) == out.end())
            out.push_back(l);
    };
    for (std::string lang : preferredLanguages()) {
        // "zh-Hans-CN" falls back to "zh-Hans", then "zh".
        while (!lang.empty()) {
            if (std::find(present.begin(), present.end(), lang) != present.end()) {
                add(lang);
                break;
            }
            size_t dash = lang.rfind('-');
            if (dash == std::string::npos) break;
            lang.resize(dash);
        }
    }
    return out;
}

std::string Bundle::localizationTableName() const {
    auto v = objectForInfoDictionaryKey(kLocalizableFileNameKey);
    if (v && v->isString() && !v->asString().empty()) return v->asString();
    return "Localizable";
}

const ValueDictionary& Bundle::stringsTable(const std::string& name) const {
    if (auto it = tables_.find(name); it != tables_.end()) return it->second;
    ValueDictionary entries;
    if (auto path = pathForResource(name, "strings")) {
        if (auto bytes = files::readFile(*path); bytes.ok())
            if (auto parsed = parseStringsTable(*bytes)) entries = std::move(*parsed);
    }
    return tables_.emplace(name, std::move(entries)).first->second;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
    const std::string name = table.empty() ? "Localizable" : table;
    const auto& entries = stringsTable(name);
    if (auto it = entries.find(key); it != entries.end() && it->second.isString()) return it->second.asString();
    return value.empty() ? key : value;
}

// --- ".strings" tables ----------------------------------------------------------------------------

namespace {

class StringsReader {
public:
    explicit StringsReader(std::u16string text) : s_(std::move(text)) {}

    std::optional<ValueDictionary> read() {
        ValueDictionary out;
        while (true) {
            if (!skip()) return std::nullopt;
            if (i_ >= s_.size()) return out;
            auto key = token();
            if (!key || !skip()) return std::nullopt;
            std::u16string value = *key;
            if (i_ < s_.size() && s_[i_] == u'=') {
                ++i_;
                if (!skip()) return std::nullopt;
                auto v = token();
                if (!v || !skip()) return std::nullopt;
                value = *v;
            }
            if (i_ >= s_.size() || s_[i_] != u';') return std::nullopt;
            ++i_;
            out[text::fromUtf16(*key)] = Value(text::fromUtf16(value));
        }
    }

private:
    // Skips white space and comments; false for an unclosed comment.
    bool skip() {
        while (i_ < s_.size()) {
            char16_t c = s_[i_];
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xFEFF) {
                ++i_;
            } else if (c == u'/' && i_ + 1 < s_.size() && s_[i_ + 1] == u'*') {
                size_t end = s_.find(u"*/", i_ + 2);
                if (end == std::u16string::npos) return false;
                i_ = end + 2;
            } else if (c == u'/' && i_ + 1 < s_.size() && s_[i_ + 1] == u'/') {
                size_t end = s_.find(u'\n', i_);
                i_ = end == std::u16string::npos ? s_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    static int hex(char16_t c) {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    }

    std::optional<std::u16string> token() {
        if (i_ >= s_.size()) return std::nullopt;
        std::u16string out;
        if (s_[i_] != u'"') {
            while (i_ < s_.size()) {
                char16_t c = s_[i_];
                bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'_' || c == u'.' || c == u'$' || c == u':' || c == u'/' || c == u'-';
                if (!plain) break;
                out += c;
                ++i_;
            }
            if (out.empty()) return std::nullopt;
            return out;
        }
        ++i_;
        while (i_ < s_.size() && s_[i_] != u'"') {
            char16_t c = s_[i_++];
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            char16_t e = s_[i_++];
            switch (e) {
            case u'n': out += u'\n'; break;
            case u't': out += u'\t'; break;
            case u'r': out += u'\r'; break;
            case u'0': out += u'\0'; break;
            case u'U':
            case u'u': {
                int v = 0, digits = 0;
                while (digits < 4 && i_ < s_.size() && hex(s_[i_]) >= 0) v = v * 16 + hex(s_[i_++]), ++digits;
                if (digits == 0) return std::nullopt;
                out += char16_t(v);
                break;
            }
            default: out += e; break; // \" \\ \' and any other character stand for themselves
            }
        }
        if (i_ >= s_.size()) return std::nullopt;
        ++i_; // closing quote
        return out;
    }

    std::u16string s_;
    size_t i_ = 0;
};

} // namespace

std::optional<ValueDictionary> parseStringsTable(const Data& bytes) {
    auto startsWith = [&](std::string_view p) {
        return bytes.size() >= p.size() &&
               std::equal(p.begin(), p.end(), bytes.begin(), [](char a, uint8_t b) { return uint8_t(a) == b; });
    };
    if (startsWith("bplist") || startsWith("<?xml") || startsWith("<plist")) {
        auto parsed = plist::parse(bytes);
        if (!parsed.ok() || !parsed->isDictionary()) return std::nullopt;
        return *parsed->dictionaryPtr();
    }
    std::u16string units;
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        const bool little = bytes[0] == 0xFF;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += little ? char16_t(bytes[i] | (bytes[i + 1] << 8)) : char16_t((bytes[i] << 8) | bytes[i + 1]);
    } else {
        std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!text::isValidUtf8(utf8)) return std::nullopt;
        units = text::toUtf16(utf8);
    }
    return StringsReader(std::move(units)).read();
}

} // namespace platform

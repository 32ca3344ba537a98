/*
 * Finds the skin information file, loads the profile it names for a style, and answers key lookups
 * from the current profile. A style passes from skinInfo to a path, through the cache of loaded
 * profiles, and becomes currentSkinSource only when loading succeeds. Lookups go through section,
 * which points into that source, and raw values are handed to the collector resolver for
 * conversion. Before a profile is loaded, lookups give empty values rather than errors.
 */
#include "skin/UQ_SkinSourceHandle.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSupport.h"
#include "skin/UQ_SkinUtilities.h"

#include <algorithm>
#include <chrono>

namespace text = platform::text;
using platform::Value;
using platform::ValueDictionary;

namespace {

constexpr const char* kMainBundleMarker = "@(MAINBUNDLE)";
constexpr const char* kSandboxMarker = "@(SANDBOX)";

std::string describe(const std::shared_ptr<UQ_SkinSource>& source) {
    return source ? source->name.description() : "(null)";
}

} // namespace

std::shared_ptr<UQ_SkinSourceHandle> UQ_SkinSourceHandle::defaultSourceHandle() {
    return UQ_SkinSupport::sharedSupport()->defaultSourceHandle();
}

std::shared_ptr<UQ_SkinSourceHandle> UQ_SkinSourceHandle::sharedSourceHandle() { return defaultSourceHandle(); }

void UQ_SkinSourceHandle::init() { updateSkinInfo(); }

// A missing file, a folder at the path or content that does not parse to a dictionary leaves the
// previous skinInfo in place.
void UQ_SkinSourceHandle::updateSkinInfo() {
    const std::string path = skinInfoFilePath();
    if (!platform::files::exists(path) || platform::files::isDirectory(path)) {
        UQ_SkinUtilities::debugLog("警告：没有找到skinInfo");
        return;
    }
    if (auto info = dictFromCheckTypeForPath(path)) skinInfo = std::move(*info);
}

std::string UQ_SkinSourceHandle::skinInfoFilePath() const {
    // A saved value that is not a string is passed over, and the search goes on to the Info value.
    if (auto saved = platform::UserDefaults::standard().object(kUQSkinInfoProfilePathKey); saved && saved->isString())
        return pathByParseStringPath(*saved->stringPtr());
    auto bundle = platform::Bundle::main();
    if (auto info = bundle->objectForInfoDictionaryKey(kUQSkinInfoProfilePathKey); info && info->isString())
        return pathByParseStringPath(*info->stringPtr());
    return text::appendingPathComponent(bundle->bundlePath(), "skinInfo.plist");
}

std::vector<std::string> UQ_SkinSourceHandle::getAllSupportSkinStyle() const {
    std::vector<std::string> styles;
    if (!skinInfo) return styles;
    // The default-style entry shares this dictionary with the styles but is a setting, so it is
    // left out.
    for (const auto& [key, value] : *skinInfo)
        if (key != kDefaultSkinStyleKey) styles.push_back(key);
    return styles;
}

const ValueDictionary& UQ_SkinSourceHandle::imageResourcesPathInfo() {
    // With no profile or no image folder, the result for an empty base is cached just the same.
    // Only a successful changeCurrentSkinSource clears it, so code that assigns currentSkinSource
    // directly keeps the old folder. The returned reference must not be held across a style
    // change.
    if (!imageResourcesPathInfo_) {
        std::string base;
        if (currentSkinSource && currentSkinSource->imageBasePath) base = *currentSkinSource->imageBasePath;
        imageResourcesPathInfo_ = UQ_SkinUtilities::pathInfoOfProcess(base);
    }
    return *imageResourcesPathInfo_;
}

std::optional<platform::Error> UQ_SkinSourceHandle::changeCurrentSkinSource(const std::string& style, bool force) {
    if (!force && currentSkinStyle && *currentSkinStyle == style) return std::nullopt;
    // The profile is fetched before any field is touched, so an error leaves style, source and
    // image folder as they were, still matching each other.
    auto source = getSkinSourceForSkinStyle(style);
    if (!source.ok()) return source.error();
    currentSkinStyle = style;
    currentSkinSource = std::move(*source);
    imageResourcesPathInfo_.reset();
    return std::nullopt;
}

// Tries the cheapest proof that a loaded profile is still good first: a path inside the main
// bundle, then an unchanged size and time, then equal bytes. Only when all three fail is the file
// parsed. It is const because it changes nothing but the mutable cache; making the source current
// is left to changeCurrentSkinSource.
platform::Result<std::shared_ptr<UQ_SkinSource>>
UQ_SkinSourceHandle::getSkinSourceForSkinStyle(const std::string& style) const {
    if (!skinInfo) return makeErrorDesc("skinInfo 不存在");
    auto entry = skinInfo->find(style);
    if (entry == skinInfo->end() || !entry->second.isString()) return makeErrorDesc("skinInfo没有对应的皮肤样式");
    const std::string path = pathByParseStringPath(*entry->second.stringPtr());
    auto loaded = std::find_if(loadedProfiles_.begin(), loadedProfiles_.end(),
                               [&](const LoadedProfile& profile) { return profile.path == path; });
    // The app's bundle does not change while it runs: a profile read from it is not looked at again.
    const auto mainBundle = platform::Bundle::main();
    const std::string& bundle = mainBundle->bundlePath();
    // The slash test keeps a sibling folder from matching: with the bundle "/a/App", the path
    // "/a/App2/x.json" has the same first 6 characters, but the next one is "2".
    if (loaded != loadedProfiles_.end() && !bundle.empty() && path.size() > bundle.size() &&
        path.compare(0, bundle.size(), bundle) == 0 && path[bundle.size()] == '/')
        return loaded->source;
    // Any other profile read before is not read again while its file looks as it did then: reading and comparing
    // it was a good part of a switch. Looked at before the read, so a change made while reading shows next time.
    const auto modified = platform::files::modificationDate(path);
    const auto size = platform::files::fileSize(path);
    const std::optional<double> seconds = modified ? std::optional(modified->secondsSince1970) : std::nullopt;
    // Both time and size must be known now, so two missing values never count as a match.
    if (loaded != loadedProfiles_.end() && loaded->settled && seconds && size && loaded->modified == seconds &&
        loaded->size == size)
        return loaded->source;
    // A file that reads is there and no folder: the checks behind the errors are made only when it does not.
    auto bytes = platform::files::readFile(path);
    // A path that exists and is no folder but could not be read goes on to the parsing below,
    // which reports its own error if it fails as well.
    if (!bytes.ok()) {
        if (!platform::files::exists(path)) return makeErrorDesc("路径错误");
        if (platform::files::isDirectory(path)) return makeErrorDesc("路径不是文件路径");
    }
    // A file written again within the file system's timestamp step keeps its time: the bytes tell until the
    // time is well before a read of them. Timestamps are the file system's, so this compares them with the
    // machine's own time, never the app's clock (a test clock stands anywhere).
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    constexpr double kSettledAfter = 2;
    // Records the time and size taken before the read, not after it. If the file is written during
    // the read, the recorded values are the older ones, and the next call sees a difference.
    auto remember = [&](LoadedProfile& profile) {
        profile.modified = seconds;
        profile.size = size;
        // A file modified at second 100 and checked at 101.5 is not settled, so the next call
        // compares bytes again; checked at 103 it is settled, and matching time and size are then
        // enough.
        profile.settled = seconds && now - *seconds > kSettledAfter;
    };
    // The file was touched or rewritten with the same content: the old source stays, along with
    // the colours it has resolved, and only the recorded time and size are renewed.
    if (bytes.ok() && loaded != loadedProfiles_.end() && loaded->bytes == *bytes) {
        remember(*loaded);
        return loaded->source;
    }
    auto dictionary = dictFromCheckTypeForPath(path);
    if (!dictionary) return makeErrorDesc("文件解析出错");
    auto source = UQ_SkinSource::create(Value(std::move(*dictionary)));
    // Expanded once, before the source is cached, so later hits return a source whose image folder
    // is already a real path.
    if (source->imageBasePath) source->imageBasePath = pathByParseStringPath(*source->imageBasePath);
    // Without the bytes there is nothing to compare next time, so the source is returned but not
    // remembered.
    if (bytes.ok()) {
        if (loaded == loadedProfiles_.end()) {
            // Adding to the vector may move its elements, so the iterator is taken anew from
            // emplace.
            loaded = loadedProfiles_.emplace(loadedProfiles_.end());
            loaded->path = path;
        }
        loaded->bytes = std::move(*bytes);
        // Replaces the cached source for this path; anyone still holding the former one keeps it
        // alive through their own pointer.
        loaded->source = source;
        remember(*loaded);
    }
    return source;
}

// The text is stored twice, as the error's description and under "desc" in userInfo. The code is 0
// for each error made here, so only the text tells them apart.
platform::Error UQ_SkinSourceHandle::makeErrorDesc(const std::string& desc) {
    platform::Error error(kErrorDomain, 0, desc);
    error.userInfo = std::make_shared<Value>(Value::dictionary({{"desc", desc}}));
    return error;
}

// With the bundle at "/App", " @(MAINBUNDLE)/skin/a.json " becomes "/App/skin/a.json". A text that
// does not start with "@" is only trimmed, even if it has a marker further on. When both markers
// occur, only the main bundle one is replaced, because the first match returns.
std::string UQ_SkinSourceHandle::pathByParseStringPath(const std::string& path) {
    std::string trimmed = text::trimming(path);
    if (!text::hasPrefix(trimmed, "@")) return trimmed;
    if (text::contains(trimmed, kMainBundleMarker))
        return text::replacingOccurrences(trimmed, kMainBundleMarker, platform::Bundle::main()->bundlePath());
    if (text::contains(trimmed, kSandboxMarker))
        return text::replacingOccurrences(trimmed, kSandboxMarker, platform::AppHome::root());
    return trimmed;
}

std::optional<ValueDictionary> UQ_SkinSourceHandle::dictFromCheckTypeForPath(const std::string& path) {
    const std::string extension = text::lowercase(text::pathExtension(path));
    std::optional<Value> value;
    if (extension == "plist") {
        if (auto read = platform::plist::readFile(path); read.ok()) value = std::move(*read);
    } else if (extension == "json") {
        value = jsonDictionaryWithContentsOfFile(path);
    }
    // The JSON reader accepts any top-level value, so an array or a plain text is turned away
    // here.
    if (!value || !value->isDictionary()) return std::nullopt;
    return std::move(*value->dictionaryPtr());
}

std::optional<Value> UQ_SkinSourceHandle::jsonDictionaryWithContentsOfFile(const std::string& path) {
    auto contents = platform::files::readText(path);
    if (!contents) return std::nullopt;
    auto parsed = platform::json::parse(*contents);
    if (!parsed.ok()) return std::nullopt;
    return std::move(*parsed);
}

ValueDictionary UQ_SkinSourceHandle::trimmingKeyWithDictionary(const ValueDictionary& dictionary) {
    ValueDictionary trimmed;
    // Keys that differ only in surrounding white space fall together, and the one visited last
    // wins.
    for (const auto& [key, value] : dictionary) trimmed[text::trimming(key)] = value;
    return trimmed;
}

const ValueDictionary* UQ_SkinSourceHandle::section(const char* name) const {
    if (!currentSkinSource) return nullptr;
    const std::string n = name;
    if (n == "other") return &currentSkinSource->other;
    if (n == "color") return &currentSkinSource->color;
    // Any name other than "other" and "color" lands here, so a misspelt name reads the image
    // section.
    return &currentSkinSource->image;
}

namespace {
UQ_SkinValue lookup(const ValueDictionary* section, const std::string& key) {
    // A missing section and a missing key both give an empty value, which callers detect with
    // isNil.
    if (!section) return {};
    auto it = section->find(key);
    return it == section->end() ? UQ_SkinValue() : UQ_SkinValue(it->second);
}
} // namespace

UQ_SkinValue UQ_SkinSourceHandle::colorObjectForKey(const std::string& key) const {
    return lookup(section("color"), key);
}

UQ_SkinValue UQ_SkinSourceHandle::imageObjectForKey(const std::string& key) const {
    return lookup(section("image"), key);
}

UQ_SkinValue UQ_SkinSourceHandle::objectForKey(const std::string& key) const {
    std::string keyPath;
    // This call picks the section and also logs a miss, so the lookup after it finds the key.
    if (!objectKeyCanWork(key, &keyPath)) return {};
    return lookup(section(keyPath.c_str()), key);
}

bool UQ_SkinSourceHandle::objectKeyCanWork(const std::string& key, std::string* keyPath) const {
    for (const char* name : {"other", "color", "image"}) {
        auto s = section(name);
        if (s && s->count(key)) {
            // Written only on success; after a false result the caller's text is unchanged.
            if (keyPath) *keyPath = name;
            return true;
        }
    }
    UQ_SkinUtilities::debugLog(
        text::format("The key (%@) was not found in skinSource(%@) .", key, describe(currentSkinSource)));
    return false;
}

bool UQ_SkinSourceHandle::colorKeyCanWork(const std::string& key) const {
    auto s = section("color");
    if (s && s->count(key)) return true;
    UQ_SkinUtilities::debugLog(
        text::format("The key (%@) was not found in skinSource.color (%@) .", key, describe(currentSkinSource)));
    return false;
}

bool UQ_SkinSourceHandle::imageKeyCanWork(const std::string& key) const {
    auto s = section("image");
    if (s && s->count(key)) return true;
    UQ_SkinUtilities::debugLog(
        text::format("The key (%@) was not found in skinSource.image (%@) .", key, describe(currentSkinSource)));
    return false;
}

// Converts the raw value on each call and does not use the source's own colour cache. A missing
// key is logged; a value that the resolver cannot read gives no colour without a log line here.
std::optional<platform::Color> UQ_SkinSourceHandle::findColorWithKey(const std::string& key) const {
    auto raw = colorObjectForKey(key);
    if (raw.isNil()) {
        UQ_SkinUtilities::debugLog(
            text::format("The key (%@) was not found in (%@) file. -%@", key, "color", "findColorWithKey"));
        return std::nullopt;
    }
    return UQ_SkinCollectorResolver::resolverColor(raw);
}

std::shared_ptr<platform::Image> UQ_SkinSourceHandle::findImageWithKey(const std::string& key) const {
    auto raw = imageObjectForKey(key);
    if (raw.isNil()) {
        UQ_SkinUtilities::debugLog(
            text::format("The key (%@) was not found in (%@) file. -%@", key, "image", "findImageWithKey"));
        return nullptr;
    }
    return UQ_SkinCollectorResolver::resolverImage(raw);
}

// The dictionary goes straight to the resolver; this method does not look at the current profile
// itself.
std::optional<platform::Color> UQ_SkinSourceHandle::findColorWithDict(const UQ_SkinStyleDictionary& dictionary) const {
    return UQ_SkinCollectorResolver::uq_skinColorFromDictionary(dictionary);
}

std::shared_ptr<platform::Image>
UQ_SkinSourceHandle::findImageWithDict(const UQ_SkinStyleDictionary& dictionary) const {
    return UQ_SkinCollectorResolver::uq_skinImageFromDictionary(dictionary);
}

bool UQ_SkinSourceHandle::setSkinInfoAndPersistenceKey(const std::string& key, const std::string& value) {
    if (skinInfo) {
        auto it = skinInfo->find(key);
        // An entry that already holds the text ends the call before the file is written.
        if (it != skinInfo->end() && it->second.isString() && *it->second.stringPtr() == value) return false;
    }
    // Starts from an empty dictionary when no information was read, so the file written then holds
    // this single entry.
    ValueDictionary updated = skinInfo.value_or(ValueDictionary{});
    updated[key] = value;
    // Memory is updated before the write, so a false result from a failed write still leaves the
    // new value in skinInfo.
    skinInfo = updated;
    auto xml = platform::plist::writeXML(Value(std::move(updated)));
    if (!xml.ok()) return false;
    return platform::files::writeAtomically(skinInfoFilePath(), *xml).ok();
}

#include "platform/core/UserDefaults.h"

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <atomic>

namespace platform {

namespace {

// The device-wide layer as this launch sees it: the device defaults, then what the launch set.
struct GlobalDomain {
    ValueDictionary values = {{"AppleLanguages", Value::array({"zh-Hans"})}};
    uint64_t changes = 0;
};

// What the file can hold and give back as it was; anything else would keep every later change from being saved.
bool isStorable(const std::string& key, const Value& value) {
    return plist::isStorableText(key) && plist::isStorable(value);
}

GlobalDomain& globalDomain() { return *LaunchScope::shared<GlobalDomain>(); }

// The launch's arguments: what the process was started with, above the stored values.
struct ArgumentDomain {
    ValueDictionary values;
};

ArgumentDomain& argumentDomain() { return *LaunchScope::shared<ArgumentDomain>(); }

// The app home's defaults, read when the launch first asks for them.
struct StandardDefaults {
    UserDefaults defaults{text::appendingPathComponent(AppHome::preferences(), UserDefaults::kFileName)};
};

} // namespace

std::optional<Value> UserDefaults::globalValue(const std::string& key) {
    auto& g = globalDomain();
    if (auto it = g.values.find(key); it != g.values.end()) return it->second;
    return std::nullopt;
}

void UserDefaults::setGlobalValue(const std::string& key, Value value) {
    auto& g = globalDomain();
    if (value.isNull())
        g.values.erase(key);
    else
        g.values[key] = std::move(value);
    ++g.changes;
}

std::optional<Value> UserDefaults::argumentValue(const std::string& key) {
    auto& a = argumentDomain();
    if (auto it = a.values.find(key); it != a.values.end()) return it->second;
    return std::nullopt;
}

void UserDefaults::setArgumentValue(const std::string& key, Value value) {
    auto& a = argumentDomain();
    if (value.isNull())
        a.values.erase(key);
    else
        a.values[key] = std::move(value);
}

uint64_t UserDefaults::globalChangeCount() { return globalDomain().changes; }

UserDefaults& UserDefaults::standard() { return LaunchScope::shared<StandardDefaults>()->defaults; }

// The queue of the background writes, with the number of the newest: an older write still waiting is replaced
// by it. Destroyed, the queue writes what is waiting before it goes.
struct UserDefaults::Writer {
    std::atomic<uint64_t> generation{0};
    std::atomic<bool> failed{false};
    DispatchQueue queue{"UserDefaults"};
};

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) { load(); }

UserDefaults::~UserDefaults() = default;

namespace {

bool writeFile(const std::string& path, const std::string& xml) {
    auto folder = text::deletingLastPathComponent(path);
    if (!folder.empty() && !files::createDirectories(folder).ok()) return false;
    return files::writeAtomically(path, xml, 0600).ok();
}

} // namespace

void UserDefaults::load() {
    stored_.clear();
    dirty_ = false;
    if (!files::exists(path_)) return;
    auto parsed = plist::readFile(path_);
    // An unreadable file counts as empty; it stays on disk until the next successful write replaces it. A value
    // that could not be written back (a text with a NUL, in a file written elsewhere) is left out.
    if (!parsed.ok() || !parsed->isDictionary()) return;
    for (const auto& [key, value] : *parsed->dictionaryPtr())
        if (isStorable(key, value)) stored_[key] = value;
}

void UserDefaults::reload() {
    waitForWriter();
    load();
}

void UserDefaults::registerDefaults(const ValueDictionary& defaults) {
    for (const auto& [k, v] : defaults) registered_[k] = v;
}

std::optional<Value> UserDefaults::lookup(const std::string& key) const {
    if (auto argument = argumentValue(key)) return argument;
    if (auto it = stored_.find(key); it != stored_.end()) return it->second;
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return globalValue(key);
}

std::optional<Value> UserDefaults::object(const std::string& key) const { return lookup(key); }

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto v = object(key);
    if (!v) return std::nullopt;
    if (auto* s = v->stringPtr()) return *s;
    if (v->isNumber()) return v->numberDescription();
    return std::nullopt;
}

bool UserDefaults::boolean(const std::string& key) const {
    auto v = object(key);
    if (!v) return false;
    if (auto* s = v->stringPtr()) return text::boolValue(*s);
    return v->asBool(false);
}

int64_t UserDefaults::integer(const std::string& key) const {
    auto v = object(key);
    if (!v) return 0;
    if (auto* s = v->stringPtr()) return text::integerValue(*s);
    return v->asInteger(0);
}

double UserDefaults::real(const std::string& key) const {
    auto v = object(key);
    if (!v) return 0;
    if (auto* s = v->stringPtr()) return text::doubleValue(*s);
    return v->asReal(0);
}

float UserDefaults::floatValue(const std::string& key) const {
    auto v = object(key);
    if (!v) return 0;
    if (auto* s = v->stringPtr()) return text::floatValue(*s);
    return float(v->asReal(0));
}

std::optional<ValueArray> UserDefaults::array(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isArray()) return std::nullopt;
    return *v->arrayPtr();
}

std::optional<ValueDictionary> UserDefaults::dictionary(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isDictionary()) return std::nullopt;
    return *v->dictionaryPtr();
}

std::optional<Data> UserDefaults::data(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isData()) return std::nullopt;
    return *v->dataPtr();
}

bool UserDefaults::set(const std::string& key, Value value) {
    if (value.isNull()) {
        remove(key);
        return true;
    }
    if (!isStorable(key, value)) return false;
    stored_[key] = std::move(value);
    dirty_ = true;
    return true;
}

void UserDefaults::remove(const std::string& key) {
    if (stored_.erase(key)) dirty_ = true;
}

bool UserDefaults::synchronize() {
    waitForWriter();
    if (!dirty_) return true;
    auto xml = plist::writeXML(Value(stored_));
    if (!xml.ok() || !writeFile(path_, *xml)) return false;
    dirty_ = false;
    return true;
}

void UserDefaults::synchronizeInBackground() {
    if (!dirty_) return;
    if (!writer_) writer_ = std::make_unique<Writer>();
    dirty_ = false;
    Writer* writer = writer_.get();
    const uint64_t generation = ++writer->generation;
    // The main thread only copies the values; turning them into the file's text is most of the cost, and a
    // write replaced before its turn never pays it. The copy holds plain values only (set() refuses objects),
    // so the queue shares nothing with the main thread.
    writer->queue.async([writer, generation, path = path_, values = Value(stored_)] {
        if (generation != writer->generation) return;
        auto xml = plist::writeXML(values);
        if (!xml.ok() || !writeFile(path, *xml)) writer->failed = true;
    });
}

void UserDefaults::waitForWriter() {
    if (!writer_) return;
    writer_->queue.waitUntilIdle();
    if (writer_->failed.exchange(false)) dirty_ = true;
}

std::vector<std::string> UserDefaults::storedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(stored_.size());
    for (const auto& [k, v] : stored_) keys.push_back(k);
    return keys;
}

ValueDictionary UserDefaults::storedValues() const { return stored_; }

ValueDictionary UserDefaults::dictionaryRepresentation() const {
    ValueDictionary all = globalDomain().values;
    for (const auto& [k, v] : registered_) all[k] = v;
    for (const auto& [k, v] : stored_) all[k] = v;
    for (const auto& [k, v] : argumentDomain().values) all[k] = v;
    return all;
}

} // namespace platform

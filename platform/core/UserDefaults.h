#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The app's user defaults: the launch's arguments above the stored values, a registered layer (never stored)
// under them. Typed getters
// convert as the phone system does: a stored number read as text gives its text, texts read as bools
// or numbers go through the text's leading-number readers ("YES" is on), a value of another kind read
// as an array, dictionary or data gives nothing. Stored values live in a property list under
// Library/Preferences, written atomically by synchronize(). Main thread only.
class UserDefaults {
public:
    // The defaults of the app home, for the launch: a relaunch (AppHome::setRoot) reads them anew.
    static UserDefaults& standard();
    static constexpr const char* kFileName = "standard.plist";

    // Defaults kept in the given property-list file (read now when it exists).
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The device-wide layer under the registered one ("AppleLanguages"), shared by every instance. Each launch
    // starts from the device defaults. A null value removes the key.
    static std::optional<Value> globalValue(const std::string& key);
    static void setGlobalValue(const std::string& key, Value value);
    // Counts this launch's changes to the device-wide layer (the preferred languages among them), so that a
    // cache of what depends on it can tell when to refresh.
    static uint64_t globalChangeCount();

    // The values the process was started with (the app runner's options), above every other layer and shared by
    // every instance, for the current launch. Never written: a stored value under one of these keys is kept and
    // shows again once the launch no longer passes the key. A null value removes the key.
    static std::optional<Value> argumentValue(const std::string& key);
    static void setArgumentValue(const std::string& key, Value value);

    // Adds to the registered layer; a key registered again takes the new value.
    void registerDefaults(const ValueDictionary& defaults);

    std::optional<Value> object(const std::string& key) const; // arguments, stored, registered, then global
    std::optional<std::string> string(const std::string& key) const;
    bool boolean(const std::string& key) const;
    int64_t integer(const std::string& key) const;
    double real(const std::string& key) const;
    float floatValue(const std::string& key) const;
    std::optional<ValueArray> array(const std::string& key) const;
    std::optional<ValueDictionary> dictionary(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;

    // Stores a property-list value (text, number, data, date, arrays and dictionaries of them). A null
    // value removes the key; a value the file cannot hold as it is (plist::isStorable: a null, an object, a text
    // with a NUL) is refused (false) and the key keeps its value.
    bool set(const std::string& key, Value value);
    void remove(const std::string& key);

    // Writes the stored values when they changed. False when the write failed; the file on disk then
    // still holds what the last successful write put there.
    bool synchronize();
    // The same write off the main thread: the values are copied here, then turned into the file's text and
    // written on the defaults' own queue, where a later write replaces one still waiting. synchronize(), reload() and
    // the end of the defaults (a new launch) wait for it; a failed write leaves the values to the next synchronize.
    void synchronizeInBackground();
    // Reads the stored values from disk again, dropping changes not yet synchronised.
    void reload();

    std::vector<std::string> storedKeys() const;
    ValueDictionary storedValues() const;
    ValueDictionary dictionaryRepresentation() const; // global, registered, stored, then argument values
    const std::string& path() const { return path_; }

private:
    void load();
    std::optional<Value> lookup(const std::string& key) const;

    struct Writer;
    // Waits for the background write and takes back its failure.
    void waitForWriter();

    std::string path_;
    ValueDictionary stored_;
    ValueDictionary registered_;
    bool dirty_ = false;
    std::unique_ptr<Writer> writer_; // made at the first background write
};

} // namespace platform

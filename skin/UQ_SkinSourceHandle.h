#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "skin/UQ_SkinValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UQ_SkinSource;

// Reads the skin information file (style name → profile path, and "DefaultSkinStyle") and the profile of
// the current style, and answers raw lookups by key in that profile. The engine owns one.
class UQ_SkinSourceHandle : public platform::Object {
    APP_OBJECT(UQ_SkinSourceHandle, platform::Object)
public:
    static constexpr const char* kErrorDomain = "UQSkinSourceHandlErrorDomain";
    static constexpr const char* kDefaultSkinStyleKey = "DefaultSkinStyle";

    // Both the engine's handle.
    static std::shared_ptr<UQ_SkinSourceHandle> defaultSourceHandle();
    static std::shared_ptr<UQ_SkinSourceHandle> sharedSourceHandle();

    std::optional<platform::ValueDictionary> skinInfo;
    std::optional<std::string> currentSkinStyle;
    std::shared_ptr<UQ_SkinSource> currentSkinSource;
    // Where the current profile's image folder lies (UQ_SkinUtilities::pathInfoOfProcess), worked out on
    // first read and forgotten whenever another profile is loaded.
    const platform::ValueDictionary& imageResourcesPathInfo();

    // Reads the skin information file when one is there; otherwise keeps what was read before.
    void updateSkinInfo();
    // The user default "uq_skin.info.profile.path", else the Info value of that key, else "skinInfo.plist"
    // in the main bundle.
    std::string skinInfoFilePath() const;
    const std::optional<platform::ValueDictionary>& getSkinInfo() const { return skinInfo; }
    // The styles of the skin information, in the order of their names.
    std::vector<std::string> getAllSupportSkinStyle() const;

    // Loads the style's profile (not again for the current style unless forced). Nothing on success; on
    // failure the error, and nothing changes. A profile file whose bytes are those read before gives the source
    // read then, with the colours it has resolved: switching back and forth parses nothing again.
    std::optional<platform::Error> changeCurrentSkinSource(const std::string& style, bool force = false);
    platform::Result<std::shared_ptr<UQ_SkinSource>> getSkinSourceForSkinStyle(const std::string& style) const;
    static platform::Error makeErrorDesc(const std::string& desc);

    // Expands "@(MAINBUNDLE)" and "@(SANDBOX)" in a text that begins with "@" (after trimming).
    static std::string pathByParseStringPath(const std::string& path);
    // A property list for ".plist", JSON for ".json" (either case); nothing for other extensions or
    // content that is not a dictionary.
    static std::optional<platform::ValueDictionary> dictFromCheckTypeForPath(const std::string& path);
    static std::optional<platform::Value> jsonDictionaryWithContentsOfFile(const std::string& path);
    static platform::ValueDictionary trimmingKeyWithDictionary(const platform::ValueDictionary& dictionary);

    // Raw lookups in the current profile (nil when missing).
    UQ_SkinValue colorObjectForKey(const std::string& key) const;
    UQ_SkinValue imageObjectForKey(const std::string& key) const;
    // From the first of "other", "color" and "image" that holds the key.
    UQ_SkinValue objectForKey(const std::string& key) const;
    bool objectKeyCanWork(const std::string& key, std::string* keyPath = nullptr) const;
    bool colorKeyCanWork(const std::string& key) const;
    bool imageKeyCanWork(const std::string& key) const;

    // Raw values converted to a colour or an image.
    std::optional<platform::Color> findColorWithKey(const std::string& key) const;
    std::shared_ptr<platform::Image> findImageWithKey(const std::string& key) const;
    std::optional<platform::Color> findColorWithDict(const UQ_SkinStyleDictionary& dictionary) const;
    std::shared_ptr<platform::Image> findImageWithDict(const UQ_SkinStyleDictionary& dictionary) const;

    // Sets one entry of the skin information and writes the whole of it back to its file. False when the
    // entry already held that text or the write failed.
    bool setSkinInfoAndPersistenceKey(const std::string& key, const std::string& value);

protected:
    UQ_SkinSourceHandle() = default;
    // Reads the skin information file.
    void init();

private:
    const platform::ValueDictionary* section(const char* name) const;

    // The profiles read so far, by path, with the bytes they were read from and what their file looked like just
    // before: its size and modification time, and whether that time was well before the read.
    struct LoadedProfile {
        std::string path;
        platform::Data bytes;
        std::shared_ptr<UQ_SkinSource> source;
        std::optional<double> modified;
        std::optional<uint64_t> size;
        bool settled = false;
    };
    mutable std::vector<LoadedProfile> loadedProfiles_;

    std::optional<platform::ValueDictionary> imageResourcesPathInfo_;
};

#include "news/data/NUV_TagMenuDataSource.h"

#include "foundation/NUV_FilePathTool.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/VersionCompare.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

namespace {
constexpr const char* kFolder = "tagMenuData";
constexpr const char* kFileName = "tagMenuDataSource.plist";
constexpr const char* kChannelsKey = "myChannel";

// Full-width forms of the printable ASCII characters (and the ideographic space) as their half-width ones, so that
// a version typed with full-width digits or points reads as the same version.
std::string halfWidth(const std::string& text) {
    std::u16string units = platform::text::toUtf16(text);
    for (char16_t& unit : units) {
        if (unit >= u'\uFF01' && unit <= u'\uFF5E')
            unit = char16_t(unit - 0xFEE0);
        else if (unit == u'\u3000')
            unit = u' ';
    }
    return platform::text::fromUtf16(units);
}
} // namespace

void NUV_TagMenuDataSource::init() {
    auto document = dictionaryOfTagMenuData();
    if (!document) return;
    const auto* channels = (*document)[kChannelsKey].arrayPtr();
    if (!channels) return;
    for (const auto& entry : *channels) {
        const std::string selected = entry["bSelected"].asString();
        if (selected == "0" || (selected == "1" && entry["isOpen"].asString() == "1")) {
            if (auto model = platform::json::toModel<UQ_NewsEditorModel>(entry)) selectedList_.push_back(model);
        }
    }
}

std::shared_ptr<NUV_TagMenuDataSource> NUV_TagMenuDataSource::dataSource() { return create(); }

std::optional<platform::Value> NUV_TagMenuDataSource::dictionaryOfTagMenuData() {
    if (!isFirstInstall() && !isAppVersionUpgrade()) {
        if (auto cached = cachedMenuListData()) return cached;
    }
    // A first start, an upgrade or a missing copy: the default whole, the user's changes dropped.
    auto document = defaultMenuData();
    updateTagMenuVersion();
    cahceMenuListData(document);
    return document;
}

std::optional<platform::Value> NUV_TagMenuDataSource::defaultMenuData() {
    auto path = platform::Bundle::main()->pathForResource("newsChannels", "json");
    if (!path) return std::nullopt;
    auto bytes = platform::files::readFile(*path);
    if (!bytes.ok()) return std::nullopt;
    auto json = NUV_PublicMethod::JsonRes(*bytes);
    if (!json || !json->isDictionary()) return std::nullopt;
    return json;
}

std::optional<platform::Value> NUV_TagMenuDataSource::cachedMenuListData() {
    auto list = platform::plist::readFile(cachedMenuListDataFilePath());
    if (!list.ok() || !list->isDictionary()) return std::nullopt;
    return std::move(list.value());
}

void NUV_TagMenuDataSource::cahceMenuListData(const std::optional<platform::Value>& dictionary) {
    if (!dictionary || !dictionary->isDictionary()) return;
    auto xml = platform::plist::writeXML(*dictionary);
    if (xml.ok()) platform::files::writeAtomically(cachedMenuListDataFilePath(), *xml);
}

std::string NUV_TagMenuDataSource::cachedMenuListDataFilePath() {
    const std::string documents = NUV_FilePathTool::pathOfAppleDocumentDirectory();
    NUV_FilePathTool::createDirectoryAtPath(documents, kFolder);
    return documents + "/" + kFolder + "/" + kFileName;
}

std::string NUV_TagMenuDataSource::appVersionString() {
    return platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
}

std::string NUV_TagMenuDataSource::tagMeunVersionString() {
    return platform::UserDefaults::standard().string(kVersionKey).value_or("");
}

void NUV_TagMenuDataSource::updateTagMenuVersion() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kVersionKey, appVersionString());
    defaults.synchronize();
}

bool NUV_TagMenuDataSource::isFirstInstall() { return tagMeunVersionString().empty(); }

bool NUV_TagMenuDataSource::isAppVersionUpgrade() { return isVersion(tagMeunVersionString(), appVersionString()); }

bool NUV_TagMenuDataSource::isVersion(const std::string& version, const std::string& other) {
    return versionIsOlder(halfWidth(version), halfWidth(other));
}

void NUV_TagMenuDataSource::updateCacheWithSelectArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& selected,
                                                       const std::vector<std::shared_ptr<UQ_NewsEditorModel>>&) {
    platform::ValueArray channels;
    for (const auto& model : selected) {
        if (model) channels.push_back(platform::json::toDictionary(*model));
    }
    cahceMenuListData(platform::Value::dictionary({{kChannelsKey, platform::Value(std::move(channels))}}));
}

#include "skin/UQ_SkinUtilities.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "skin/UQ_SkinImageHelper.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinSupport.h"
#include "skin/UQ_SkinValue.h"

namespace text = platform::text;
using platform::Value;
using platform::ValueDictionary;

std::optional<platform::Color> UQ_SkinUtilities::uq_skinColorFromHexString(const std::optional<std::string>& hex) {
    if (!hex) return std::nullopt;
    std::string digits = *hex;
    if (text::hasPrefix(digits, "#")) digits.erase(0, 1);
    const size_t length = text::length(digits);
    if (length == 6)
        digits += "FF";
    else if (length != 8)
        return std::nullopt;
    // Reading stops at the first character that is not a hex digit; a text that starts with one gives nothing.
    auto value = text::scanHexInt(digits);
    if (!value) return std::nullopt;
    const uint32_t rgba = *value;
    return platform::Color::rgba(((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0,
                                 ((rgba >> 8) & 0xFF) / 255.0, (rgba & 0xFF) / 255.0);
}

std::shared_ptr<platform::Image> UQ_SkinUtilities::uq_skinImageFromColor(const platform::Color& color) {
    return platform::Image::withColor(color, {1, 1}, 1);
}

std::shared_ptr<platform::Image> UQ_SkinUtilities::uq_skinImageFromObj(const UQ_SkinValue& value) {
    if (auto image = value.image()) return image;
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    const auto& source = handle->currentSkinSource;
    const std::string* name = value.string();
    if (source && source->imageBasePath && !source->imageBasePath->empty()) {
        if (!name) return nullptr;
        const std::string& base = *source->imageBasePath;
        switch (_uq_location(handle->imageResourcesPathInfo())) {
        case kInHome: return UQ_SkinImageHelper::imageNamed(*name, base);
        case kInMainBundle: {
            auto bundle = platform::Bundle::bundleWithPath(base);
            return bundle ? UQ_SkinImageHelper::imageNamed(*name, *bundle) : nullptr;
        }
        default: return nullptr;
        }
    }
    if (name) return platform::Image::named(*name);
    if (auto v = value.value(); v && v->isData()) return platform::Image::fromData(*v->dataPtr());
    return nullptr;
}

int64_t UQ_SkinUtilities::uq_skinKeyboardAppearanceFromCheck(const ValueDictionary& appearances) {
    const auto& style = UQ_SkinSupport::sharedSupport()->skinStyle();
    int64_t appearance = 0;
    if (!style) return appearance;
    // When several keys match, the last one in the dictionary's order wins.
    for (const auto& [key, value] : appearances)
        if (text::equalsIgnoringCase(key, *style) && value.isNumber()) appearance = value.asInteger();
    return appearance;
}

ValueDictionary UQ_SkinUtilities::pathInfoOfProcess(const std::string& path) {
    auto record = [](std::string p, int64_t location) {
        return ValueDictionary{{"path", Value(std::move(p))}, {"pathLocation", Value(location)}};
    };
    if (path.empty() || !platform::files::exists(path)) return record(path, kElsewhere);
    const std::string bundlePath = platform::Bundle::main()->bundlePath();
    if (!bundlePath.empty() && text::contains(path, bundlePath))
        return record(text::replacingOccurrences(path, bundlePath, ""), kInMainBundle);
    const std::string home = platform::AppHome::root();
    if (!home.empty() && text::contains(path, home)) return record(text::replacingOccurrences(path, home, ""), kInHome);
    return record(path, kElsewhere);
}

std::string UQ_SkinUtilities::processPathInfo(const ValueDictionary& record) {
    switch (_uq_location(record)) {
    case kInHome: return platform::AppHome::root() + _uq_path(record);
    case kInMainBundle: return platform::Bundle::main()->bundlePath() + _uq_path(record);
    default: return _uq_path(record);
    }
}

std::string UQ_SkinUtilities::_uq_path(const ValueDictionary& record) {
    auto it = record.find("path");
    return it == record.end() ? std::string() : it->second.asString();
}

int64_t UQ_SkinUtilities::_uq_location(const ValueDictionary& record) {
    auto it = record.find("pathLocation");
    if (it == record.end()) return 0;
    if (auto s = it->second.stringPtr()) return text::integerValue(*s);
    return it->second.asInteger();
}

void UQ_SkinUtilities::debugLog(const std::string&) {}

#include "foundation/NUV_LocalizedText.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <map>
#include <memory>

namespace {

constexpr const char* kDefaultLanguage = "zh-Hans";

// The language folders opened in this launch, by path.
struct LanguageBundles {
    std::map<std::string, std::shared_ptr<platform::Bundle>> byPath;
};

// Language folders keep their parsed tables, so each is opened once per launch.
std::shared_ptr<platform::Bundle> languageBundle(const platform::Bundle& main, const std::string& language) {
    auto& bundles = platform::LaunchScope::shared<LanguageBundles>()->byPath;
    const std::string path = platform::text::appendingPathComponent(main.bundlePath(), language + ".lproj");
    if (auto it = bundles.find(path); it != bundles.end()) return it->second;
    auto bundle = platform::Bundle::bundleWithPath(path);
    if (bundle) bundles.emplace(path, bundle);
    return bundle;
}

} // namespace

std::string NUV_LocalizedText(const std::string& key) {
    const auto main = platform::Bundle::main();
    // The first preferred language the app has, else the default language's folder, else the resources
    // folder itself.
    const auto languages = main->preferredLocalizations();
    std::shared_ptr<platform::Bundle> bundle;
    if (!languages.empty()) bundle = languageBundle(*main, languages.front());
    if (!bundle) bundle = languageBundle(*main, kDefaultLanguage);
    const std::string table = main->localizationTableName();
    return bundle ? bundle->localizedString(key, "", table) : main->localizedString(key, "", table);
}

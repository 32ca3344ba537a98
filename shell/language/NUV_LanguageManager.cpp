/*
 * Resolves the language folder and keeps it in a cache that lookups share. A lookup loads the
 * folder on first use or when the main bundle has been replaced, taking the stored language or
 * else storing the system's. An explicit choice updates cache and defaults together, while
 * tracking of system language changes uses a separate key and leaves the chosen language alone.
 */
#include "shell/language/NUV_LanguageManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"

namespace {

// The launch's language folder, with the resources it was found in: tests install other resources within a
// launch, and a folder of the old ones must not outlive them.
struct LanguageBundleCache {
    std::shared_ptr<platform::Bundle> bundle;
    std::shared_ptr<platform::Bundle> main;
};

LanguageBundleCache& cache() { return *platform::LaunchScope::shared<LanguageBundleCache>(); }

// Null means either that the folder does not exist or that it could not be opened as a bundle.
std::shared_ptr<platform::Bundle> folderBundle(const platform::Bundle& main, const std::string& language) {
    if (auto path = main.pathForResource(language, "lproj"))
        if (auto bundle = platform::Bundle::bundleWithPath(*path)) return bundle;
    return nullptr;
}

// The language's folder, else the simplified Chinese one.
void loadLanguage(const std::string& language) {
    auto main = platform::Bundle::main();
    auto bundle = folderBundle(*main, language);
    if (!bundle) bundle = folderBundle(*main, NUV_LanguageManager::kDefaultLanguage);
    // The main bundle is recorded even when no folder was found, so bundle() does not search again
    // on each call.
    cache() = {std::move(bundle), std::move(main)};
}

void store(const char* key, const std::string& value) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(key, platform::Value(value));
    defaults.synchronize();
}

} // namespace

std::shared_ptr<platform::Bundle> NUV_LanguageManager::bundle() {
    APP_ASSERT_MAIN_THREAD();
    if (!cache().main || cache().main != platform::Bundle::main()) initUserLanguage();
    return cache().bundle;
}

void NUV_LanguageManager::initUserLanguage() {
    APP_ASSERT_MAIN_THREAD();
    auto language = userLanguage();
    // An empty stored value counts as no choice, so the system language is asked for again.
    if (!language || language->empty()) {
        language = systemLanguage();
        store(kUserLanguageKey, *language);
    }
    loadLanguage(*language);
}

std::optional<std::string> NUV_LanguageManager::userLanguage() {
    return platform::UserDefaults::standard().string(kUserLanguageKey);
}

void NUV_LanguageManager::setUserlanguage(const std::string& language) {
    APP_ASSERT_MAIN_THREAD();
    loadLanguage(language);
    // The requested name is stored even if loading fell back, so a later launch tries that
    // language first.
    store(kUserLanguageKey, language);
}

std::string NUV_LanguageManager::systemLanguage() {
    const auto languages = platform::Bundle::preferredLanguages();
    return languages.empty() ? std::string() : languages.front();
}

bool NUV_LanguageManager::systemLanguageChanged() {
    APP_ASSERT_MAIN_THREAD();
    const std::string current = systemLanguage();
    const auto last = platform::UserDefaults::standard().string(kLastSystemLanguageKey);
    // Without a recorded language there is nothing to compare with, so the current one becomes the
    // baseline.
    if (!last || last->empty()) {
        store(kLastSystemLanguageKey, current);
        return false;
    }
    if (*last == current) return false;
    // Recording the new language before answering makes the next call return false unless it
    // changes again.
    store(kLastSystemLanguageKey, current);
    return true;
}

std::shared_ptr<platform::Image> NUV_LanguageManager::imageNamed(const std::string& name) {
    if (auto language = bundle())
        if (auto image = platform::Image::named(name, language->bundlePath())) return image;
    return platform::Image::named(name);
}

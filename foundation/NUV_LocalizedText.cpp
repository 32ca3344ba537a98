/*
 * Looks a key up in the chosen language's bundle; without a bundle the key itself is the text.
 */
#include "foundation/NUV_LocalizedText.h"

#include "platform/core/Bundle.h"
#include "shell/language/NUV_LanguageManager.h"

std::string NUV_LocalizedText(const std::string& key) {
    const auto bundle = NUV_LanguageManager::bundle();
    if (!bundle) return key;
    return bundle->localizedString(key, "", platform::Bundle::main()->localizationTableName());
}

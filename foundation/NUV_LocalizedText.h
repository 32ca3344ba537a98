#pragma once

#include <string>

// A UI text in the language the language manager has chosen: the key's entry in the string table named by the
// Info key "Localizable file name" of that language's folder. A key missing from the table comes back as the key
// itself.
std::string NUV_LocalizedText(const std::string& key);

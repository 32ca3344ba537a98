#pragma once

#include <string>

// A UI text of the chosen language: the key's entry in the string table named by the Info key
// "Localizable file name"; a key missing from the table comes back as the key itself.
std::string NUV_LocalizedText(const std::string& key);

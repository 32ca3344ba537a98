#pragma once

#include <string>

// What the router sets on the news detail page ("NUV_NewsDetailViewController", made by class name) for a pushed
// notice: the bundled page it shows in place of an article, and the script run once that page has loaded.
class NewsPageScreen {
public:
    static constexpr const char* kClassName = "NUV_NewsDetailViewController";

    virtual ~NewsPageScreen() = default;
    virtual void setPageFile(const std::string& filePath, const std::string& script) = 0;
};

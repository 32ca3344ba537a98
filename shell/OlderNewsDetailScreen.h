#pragma once

#include <string>

// What the router sets on the older news detail page ("NUV_NewsSourceDetailViewController", made by class name) for
// a pushed news item: the pushed mode, and for a pushed text the item itself (the item id goes in through
// reciveData).
class OlderNewsDetailScreen {
public:
    static constexpr const char* kClassName = "NUV_NewsSourceDetailViewController";

    virtual ~OlderNewsDetailScreen() = default;
    virtual void setBPushInto(bool pushed) = 0;
    virtual void setPushedText(const std::string& title, const std::string& time, const std::string& content) = 0;
};

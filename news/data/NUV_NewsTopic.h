#pragma once

#include "news/data/NUV_BaseNewsListModel.h"

#include <memory>
#include <vector>

// The topic page: its headers (the topic screen shows the first) and its sections of list items.
class NUV_NewsTopicNewsHeader : public platform::Object {
    APP_OBJECT(NUV_NewsTopicNewsHeader, platform::Object)
public:
    std::optional<std::string> banner;
    std::optional<std::string> guidance;

    static const platform::json::Fields<NUV_NewsTopicNewsHeader>& fields();

protected:
    NUV_NewsTopicNewsHeader() = default;
    void init() {}
};

class NUV_NewsTopicNewsSections : public platform::Object {
    APP_OBJECT(NUV_NewsTopicNewsSections, platform::Object)
public:
    std::optional<std::string> section;
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> list;

    static const platform::json::Fields<NUV_NewsTopicNewsSections>& fields();

protected:
    NUV_NewsTopicNewsSections() = default;
    void init() {}
};

class NUV_NewsTopicNews : public platform::Object {
    APP_OBJECT(NUV_NewsTopicNews, platform::Object)
public:
    std::vector<std::shared_ptr<NUV_NewsTopicNewsHeader>> header;
    std::vector<std::shared_ptr<NUV_NewsTopicNewsSections>> sections;

    static const platform::json::Fields<NUV_NewsTopicNews>& fields();

protected:
    NUV_NewsTopicNews() = default;
    void init() {}
};

class NUV_NewsTopic : public platform::Object {
    APP_OBJECT(NUV_NewsTopic, platform::Object)
public:
    std::shared_ptr<NUV_NewsTopicNews> news;

    static const platform::json::Fields<NUV_NewsTopic>& fields();

protected:
    NUV_NewsTopic() = default;
    void init() {}
};

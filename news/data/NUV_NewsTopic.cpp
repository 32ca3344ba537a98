#include "news/data/NUV_NewsTopic.h"

const platform::json::Fields<NUV_NewsTopicNewsHeader>& NUV_NewsTopicNewsHeader::fields() {
    using M = NUV_NewsTopicNewsHeader;
    static const auto table = platform::json::Fields<M>().text("banner", &M::banner).text("guidance", &M::guidance);
    return table;
}

const platform::json::Fields<NUV_NewsTopicNewsSections>& NUV_NewsTopicNewsSections::fields() {
    using M = NUV_NewsTopicNewsSections;
    static const auto table = platform::json::Fields<M>().text("section", &M::section).array("list", &M::list);
    return table;
}

const platform::json::Fields<NUV_NewsTopicNews>& NUV_NewsTopicNews::fields() {
    using M = NUV_NewsTopicNews;
    static const auto table = platform::json::Fields<M>().array("header", &M::header).array("sections", &M::sections);
    return table;
}

const platform::json::Fields<NUV_NewsTopic>& NUV_NewsTopic::fields() {
    using M = NUV_NewsTopic;
    static const auto table = platform::json::Fields<M>().object("news", &M::news);
    return table;
}

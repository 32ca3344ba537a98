#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A picture of an article body, in marker order ("<!--IMG#n-->").
class NUV_NewsDetailModelNewsImages : public platform::Object {
    APP_OBJECT(NUV_NewsDetailModelNewsImages, platform::Object)
public:
    std::optional<std::string> src;
    std::optional<std::string> alt;
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> style;
    std::optional<std::string> border;
    std::optional<std::string> linkType;
    platform::Value imageType; // an array

    static const platform::json::Fields<NUV_NewsDetailModelNewsImages>& fields();

protected:
    NUV_NewsDetailModelNewsImages() = default;
    void init() {}
};

// A link of an article body ("<!--LINK#n-->") or a related stock.
class NUV_NewsDetailModelNewsLinks : public platform::Object {
    APP_OBJECT(NUV_NewsDetailModelNewsLinks, platform::Object)
public:
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> linkType;

    static const platform::json::Fields<NUV_NewsDetailModelNewsLinks>& fields();

protected:
    NUV_NewsDetailModelNewsLinks() = default;
    void init() {}
};

class NUV_NewsDetailModelNewsVideo : public platform::Object {
    APP_OBJECT(NUV_NewsDetailModelNewsVideo, platform::Object)
public:
    std::optional<std::string> videoUrl;
    std::optional<std::string> imgUrl;
    std::optional<std::string> alt;
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> style;
    std::optional<std::string> border;
    std::optional<std::string> linkType;

    static const platform::json::Fields<NUV_NewsDetailModelNewsVideo>& fields();

protected:
    NUV_NewsDetailModelNewsVideo() = default;
    void init() {}
};

// An article's content: the HTML body with its markers and what they stand for.
class NUV_NewsDetailModelNews : public platform::Object {
    APP_OBJECT(NUV_NewsDetailModelNews, platform::Object)
public:
    std::optional<std::string> body;
    std::vector<std::shared_ptr<NUV_NewsDetailModelNewsImages>> images;
    std::vector<std::shared_ptr<NUV_NewsDetailModelNewsLinks>> links;
    std::vector<std::shared_ptr<NUV_NewsDetailModelNewsLinks>> contsCode;
    std::vector<std::shared_ptr<NUV_NewsDetailModelNewsVideo>> videos;
    platform::Value gif;   // plain JSON
    platform::Value audio; // plain JSON

    static const platform::json::Fields<NUV_NewsDetailModelNews>& fields();

protected:
    NUV_NewsDetailModelNews() = default;
    void init() {}
};

// The detail reply, stored as the detail JSON of its row.
class NUV_NewsDetailModel : public platform::Object {
    APP_OBJECT(NUV_NewsDetailModel, platform::Object)
public:
    std::shared_ptr<NUV_NewsDetailModelNews> news;
    std::optional<std::string> newsId;
    std::optional<std::string> source;
    std::optional<std::string> time;
    std::optional<std::string> title;
    std::optional<std::string> shareUrl;
    std::optional<std::string> newsType;
    std::optional<std::string> pdfUrl;
    std::optional<std::string> digest;
    // Set by the detail page once the detail is shown, so the stored JSON carries it.
    std::optional<std::string> functionType;

    static const platform::json::Fields<NUV_NewsDetailModel>& fields();

protected:
    NUV_NewsDetailModel() = default;
    void init() {}
};

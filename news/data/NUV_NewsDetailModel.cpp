#include "news/data/NUV_NewsDetailModel.h"

const platform::json::Fields<NUV_NewsDetailModelNewsImages>& NUV_NewsDetailModelNewsImages::fields() {
    using M = NUV_NewsDetailModelNewsImages;
    static const auto table = platform::json::Fields<M>()
                                  .text("src", &M::src)
                                  .text("alt", &M::alt)
                                  .text("width", &M::width)
                                  .text("height", &M::height)
                                  .text("style", &M::style)
                                  .text("border", &M::border)
                                  .text("linkType", &M::linkType)
                                  .plain("imageType", &M::imageType);
    return table;
}

const platform::json::Fields<NUV_NewsDetailModelNewsLinks>& NUV_NewsDetailModelNewsLinks::fields() {
    using M = NUV_NewsDetailModelNewsLinks;
    static const auto table = platform::json::Fields<M>()
                                  .text("code", &M::code)
                                  .text("name", &M::name)
                                  .text("type", &M::type)
                                  .text("linkType", &M::linkType);
    return table;
}

const platform::json::Fields<NUV_NewsDetailModelNewsVideo>& NUV_NewsDetailModelNewsVideo::fields() {
    using M = NUV_NewsDetailModelNewsVideo;
    static const auto table = platform::json::Fields<M>()
                                  .text("videoUrl", &M::videoUrl)
                                  .text("imgUrl", &M::imgUrl)
                                  .text("alt", &M::alt)
                                  .text("width", &M::width)
                                  .text("height", &M::height)
                                  .text("style", &M::style)
                                  .text("border", &M::border)
                                  .text("linkType", &M::linkType);
    return table;
}

const platform::json::Fields<NUV_NewsDetailModelNews>& NUV_NewsDetailModelNews::fields() {
    using M = NUV_NewsDetailModelNews;
    static const auto table = platform::json::Fields<M>()
                                  .text("body", &M::body)
                                  .array("images", &M::images)
                                  .array("links", &M::links)
                                  .array("contsCode", &M::contsCode)
                                  .array("videos", &M::videos)
                                  .plain("gif", &M::gif)
                                  .plain("audio", &M::audio);
    return table;
}

const platform::json::Fields<NUV_NewsDetailModel>& NUV_NewsDetailModel::fields() {
    using M = NUV_NewsDetailModel;
    static const auto table = platform::json::Fields<M>()
                                  .object("news", &M::news)
                                  .text("newsId", &M::newsId)
                                  .text("source", &M::source)
                                  .text("time", &M::time)
                                  .text("title", &M::title)
                                  .text("shareUrl", &M::shareUrl)
                                  .text("newsType", &M::newsType)
                                  .text("pdfUrl", &M::pdfUrl)
                                  .text("digest", &M::digest)
                                  .text("functionType", &M::functionType);
    return table;
}

#include "news/data/NUV_BaseNewsListModel.h"

const platform::json::Fields<NUV_BaseNewsListModel>& NUV_BaseNewsListModel::fields() {
    using M = NUV_BaseNewsListModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("funType", &M::funType)
                                  .text("newsId", &M::newsId)
                                  .text("source", &M::source)
                                  .text("title", &M::title)
                                  .text("time", &M::sTime)
                                  .text("digest", &M::digest)
                                  .text("imgsrc1", &M::imgsrc1)
                                  .text("imgsrc2", &M::imgsrc2)
                                  .text("imgsrc3", &M::imgsrc3)
                                  .text("code", &M::code)
                                  .text("name", &M::name)
                                  .text("topic", &M::topic)
                                  .text("descrip", &M::descrip)
                                  .text("newsType", &M::newsType)
                                  .text("layout", &M::layout)
                                  .text("important", &M::important)
                                  .text("msgtype", &M::msgtype)
                                  .flag("isReaded", &M::isReaded)
                                  .flag("isUnfold", &M::isUnfold);
    return table;
}

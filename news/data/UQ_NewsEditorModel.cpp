#include "news/data/UQ_NewsEditorModel.h"

const platform::json::Fields<UQ_NewsEditorModel>& UQ_NewsEditorModel::fields() {
    using M = UQ_NewsEditorModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("funName", &M::titleName)
                                  .text("contentStr", &M::contentStr)
                                  .text("funType", &M::funType)
                                  .text("funNum", &M::funNum)
                                  .text("bSelected", &M::bSelected)
                                  .text("isOpen", &M::isOpen)
                                  .text("bDrag", &M::bDrag)
                                  .text("imageName", &M::imageName);
    return table;
}

#include "new_shares/NUV_XGSXListRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NewShareReplyFields.h"

APP_REGISTER_CLASS(NUV_XGSXListRes);

std::shared_ptr<NUV_XGSXListData> NUV_XGSXListRes::row(const platform::Value& e) {
    using namespace NewShareReplyFields;
    auto d = NUV_XGSXListData::create();
    d->dqjg = withUnit(e, "dgjg", "元");
    d->fxjg = placeholder(e, "fxjg");
    d->fxrq = placeholder(e, "fxrq");
    d->fxzl = withUnit(e, "fxzl", "股");
    d->gpdm = placeholder(e, "gpdm");
    d->gpmc = placeholder(e, "gpmc");
    d->newsID = text(e, "newsId");
    d->jysdm = text(e, "jysdm");
    d->sgdm = text(e, "sgdm");
    d->sgdw = text(e, "sgdw");
    d->sgrq = placeholder(e, "sgrq");
    d->sgsx = withUnit(e, "sgsx", "股");
    d->ssrq = placeholder(e, "ssrq");
    d->syl = placeholder(e, "syl");
    d->xgzt = text(e, "xgzt");
    d->wszql = placeholder(e, "wszql");
    d->zqrq = placeholder(e, "zqrq");
    d->sssrzdf = placeholder(e, "sssrzdf");
    d->sszjzdf = placeholder(e, "sszjzdf");
    d->jksl = placeholder(e, "jksl");
    d->isExpand = false;
    return d;
}

void NUV_XGSXListRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isDictionary()) return;
    bodyRead = true;
    if ((*json)["time"].isString()) time = (*json)["time"].asString();
    const auto* rows = (*json)["news"].arrayPtr();
    if (!rows || rows->empty()) return;
    newsArray.emplace();
    for (const auto& element : *rows)
        if (element.isDictionary()) newsArray->push_back(row(element));
}

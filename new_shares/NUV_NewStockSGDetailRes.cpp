#include "new_shares/NUV_NewStockSGDetailRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "new_shares/NewShareReplyFields.h"

APP_REGISTER_CLASS(NUV_NewStockSGDetailRes);

void NUV_NewStockSGDetailRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    using namespace NewShareReplyFields;
    // A body that is not an object reads like an unreadable one: every lookup finds nothing.
    const platform::Value d = NUV_PublicMethod::JsonRes(body).value_or(platform::Value());
    dgsgsz = withUnit(d, "dgsgsz", "元");
    dqjg = withUnit(d, "dqjg", "元");
    fxjg = withUnit(d, "fxjg", "元");
    fxlx = placeholder(d, "fxlx");
    fxrq = placeholder(d, "fxrq");
    fxzl = placeholder(d, "fxzl");
    gpdm = placeholder(d, "gpdm");
    gpmc = placeholder(d, "gpmc");
    gsjj = placeholder(d, "gsjj");
    idField = empty(d, "id");
    jksl = placeholder(d, "jksl");
    jysdm = empty(d, "jysdm");
    sgdm = placeholder(d, "sgdm");
    sgdw = placeholder(d, "sgdw");
    sgjg = withUnit(d, "sgjg", "元");
    sgrq = placeholder(d, "sgrq");
    sgsx = placeholder(d, "sgsx");
    sgxx = withUnit(d, "sgxx", "股");
    sgzjsx = withUnit(d, "sgzjsx", "元");
    sshy = placeholder(d, "sshy");
    ssrq = placeholder(d, "ssrq");
    sssrzdf = placeholder(d, "sssrzdf");
    sszjzdf = placeholder(d, "sszjzdf");
    syl = withUnit(d, "syl", "倍");
    wszql = placeholder(d, "wszql");
    xgzt = placeholder(d, "xgzt");
    zqrq = placeholder(d, "zqrq");
    wsfxsl = placeholder(d, "wsfxsl");
    zqqk = placeholder(d, "zqqk");
}

#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "stock_detail/NUV_FSKLineVerViewControllerDelegate.h"

#include "quote.pb.h"

#include <cstdlib>

APP_REGISTER_CLASS(NUV_FSKLineVerViewController);

namespace {

// The first of the keys that holds a text or a number, as text.
std::optional<std::string> textAt(const platform::Value& row, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto& value = row[key];
        if (value.isString()) return value.asString();
        if (value.isNumber()) return value.numberDescription();
    }
    return std::nullopt;
}

} // namespace

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& record) {
    reqStockData_ = record;
    if (record) setCode(record->stock_code(), record->marketid());
}

void NUV_FSKLineVerViewController::setReqStockData(const platform::Value& row) {
    reqStockRow_ = row;
    auto code = textAt(row, {"code", "stockCode", "keyCode"});
    auto market = textAt(row, {"marketId", "market_id", "marketID"});
    if (code && market) setCode(*code, std::atoll(market->c_str()));
}

void NUV_FSKLineVerViewController::setCode(const std::string& code, int64_t marketId) {
    code_ = code;
    marketId_ = marketId;
}

void NUV_FSKLineVerViewController::navItemClickBack(platform::Object* sender) {
    if (auto delegate = fsKLineVerDelegate(); delegate && delegate->respondsToNavItemClickBack()) {
        delegate->navItemClickBack();
        return;
    }
    NUV_HangQingParentViewController::navItemClickBack(sender);
}

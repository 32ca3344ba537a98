#include "me/MeMarketWeather.h"

#include "me/TavAccountTopView.h"
#include "net/ReceiverData.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"

#include "quote.pb.h"

uint64_t MeMarketWeather::getWeatherTypeFromRange(float change) {
    const double x = change;
    if (x >= 0.2) return TavAccountTopView::kWeatherRise;
    if (x <= -0.2) return TavAccountTopView::kWeatherCrash;
    return TavAccountTopView::kWeatherSteady;
}

uint64_t MeMarketWeather::weatherTypeOfRow(const protobuf::stock_details_data& row) {
    const int32_t status = row.wstockstatus();
    if (status == 2 || status == 3 || status == 4)
        return getWeatherTypeFromRange(NFloat::initWithValue(row.nzdf())->fValue);
    return TavAccountTopView::kWeatherClosed;
}

std::vector<uint64_t> MeMarketWeather::weatherTypesOfReply(const std::shared_ptr<ReceiverData>& reply) {
    auto selected = reply ? reply->messageAs<protobuf::multi_selectedStocks_rep>() : nullptr;
    if (!selected || selected->reps_size() == 0) return {};
    std::vector<uint64_t> types;
    for (const auto& row : selected->reps(0).rep().dataarr()) types.push_back(weatherTypeOfRow(row));
    return types;
}

bool MeMarketWeather::processReply(const std::shared_ptr<ReceiverData>& reply, TavAccountTopView& topView) {
    const auto types = weatherTypesOfReply(reply);
    for (uint64_t type : types) topView.updateTopViewImageAndWeather(type);
    return !types.empty();
}

void MeMarketWeather::requestIndexMarketData(NUV_RequestWithBaseReq* sender) {
    auto option = NUV_ProtobufReqManager::nuv_rankOption(kRankType, 0, true, 0, 1, 0);
    option->set_fields_bitmap(option->fields_bitmap() + int64_t(kFieldsBitMap));
    auto request =
        NUV_ProtobufReqManager::nuv_selectStockReq(std::string(kIndexCode), std::string(kIndexMarket), option);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq({request}, sender);
}

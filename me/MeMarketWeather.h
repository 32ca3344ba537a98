#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class NUV_RequestWithBaseReq;
class ReceiverData;
class TavAccountTopView;
namespace protobuf {
class stock_details_data;
}

// The market weather of the Me screen's header: one quote of the CSI 300 index, asked on each appearance through
// the screen's request dispatch; its change decides the picture. The screen hands every finished reply here
// (`processReply`) and ignores failures, which leave the weather as it was.
class MeMarketWeather {
public:
    static constexpr const char* kIndexCode = "000300";
    static constexpr const char* kIndexMarket = "2";
    // The selected-stocks option: type 33, unsorted, one row from the first, with the status and change fields.
    static constexpr int64_t kRankType = 33;
    static constexpr uint64_t kFieldsBitMap = 0x80001000;

    // Sends the index request; the reply returns to the sender's delegate (the screen).
    static void requestIndexMarketData(NUV_RequestWithBaseReq* sender);

    // Shows the weather of each index row of a selected-stocks reply, in order, so the last row's type stays.
    // False, and nothing shown, for any other reply or one without rows.
    static bool processReply(const std::shared_ptr<ReceiverData>& reply, TavAccountTopView& topView);

    // The weather type of the rows of a reply, in order; none for any other reply.
    static std::vector<uint64_t> weatherTypesOfReply(const std::shared_ptr<ReceiverData>& reply);
    // Trading or auction (status 2, 3, 4): by the change; any other status reads as a closed market.
    static uint64_t weatherTypeOfRow(const protobuf::stock_details_data& row);
    // The change as the quote carries it, in single precision, compared widened to double: 0.2f is just above
    // 0.2 and counts as a rise. Not a number: steady.
    static uint64_t getWeatherTypeFromRange(float change);
};

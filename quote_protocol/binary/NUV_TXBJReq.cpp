#include "quote_protocol/binary/NUV_TXBJReq.h"

#include "platform/core/Text.h"

namespace {

// A query piece keeps its "=" but cannot start another item or end the query.
std::string queryPiece(const std::string& piece) {
    static const auto kAllowed = platform::text::AllowedCharacters::urlQueryAllowed().removing("&#?+ ");
    return platform::text::percentEncode(piece, kAllowed);
}

} // namespace

void NUV_TXBJReq::init(const std::string& marketID, const std::string& stockCode, const std::string& expireDate) {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 18;
    funUrl = "quote/t_details/?" + queryPiece(marketID) + "&" + queryPiece(stockCode) + "&" + queryPiece(expireDate);
}

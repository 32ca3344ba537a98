#pragma once

#include "quote.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_ProtobufHangQingReq;
class NUV_RequestWithBaseReq;
class URLDataReceiverDelegate;

// Builds the protobuf quote messages and their request objects. Screens never assemble them themselves.
class NUV_ProtobufReqManager {
public:
    using RankOption = std::shared_ptr<protobuf::rank_option>;

    // Part builders: each returns a new message.
    static std::shared_ptr<protobuf::rank_option> nuv_rankOption(int64_t type, int64_t sort, bool direct, int64_t from,
                                                                 int64_t count, uint64_t fieldsBitMap);
    static std::shared_ptr<protobuf::stock_kline_req> nuv_klineReq(int64_t kxType, int64_t kxDate, int64_t kxTime,
                                                                   int64_t kxCount, int64_t fqType, bool reqNewKLine);
    // Date and time 0, new bars only.
    static std::shared_ptr<protobuf::stock_kline_req> nuv_klineReq(int64_t kxType, int64_t kxCount, int64_t fqType);
    static std::shared_ptr<protobuf::stock_timeDivision_req> nuv_fsReq(int64_t date, int64_t time);
    static std::shared_ptr<protobuf::stock_tradeDetail_req> nuv_fbReq(int64_t count);
    static std::shared_ptr<protobuf::stock_united_req>
    nuv_stockUnitedReq(int64_t marketId, const std::optional<std::string>& code, int64_t type, uint64_t fieldsBitMap);
    // Sets (or, for none, clears) the three chart sub-requests of an existing entry; returns the same entry.
    static std::shared_ptr<protobuf::stock_united_req>
    nuv_stockUnitedReq(const std::shared_ptr<protobuf::stock_united_req>& req,
                       const std::shared_ptr<protobuf::stock_kline_req>& kline,
                       const std::shared_ptr<protobuf::stock_timeDivision_req>& fs,
                       const std::shared_ptr<protobuf::stock_tradeDetail_req>& fb);
    static std::shared_ptr<protobuf::selectedStocks_req> nuv_selectStockReq(const std::optional<std::string>& codes,
                                                                            const std::optional<std::string>& markets,
                                                                            const RankOption& option);
    static std::shared_ptr<protobuf::blockRank_req> nuv_blockRankReq(const RankOption& option);
    static std::shared_ptr<protobuf::stockRank_req>
    nuv_stockRankReq(int64_t marketId, const std::optional<std::string>& bkCode, const RankOption& option);

    // Send methods: wrap the entries into the call's message and hand the request to the requester.
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendMultiStockUnitedReq(const std::vector<std::shared_ptr<protobuf::stock_united_req>>& reqs,
                                NUV_RequestWithBaseReq* superClass);
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendMultiSelectedStocksReq(const std::vector<std::shared_ptr<protobuf::selectedStocks_req>>& reqs,
                                   NUV_RequestWithBaseReq* superClass);
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendQHMultiSelectedStocksReqsuperClass(NUV_RequestWithBaseReq* superClass);
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendMultiBlockRankReq(const std::vector<std::shared_ptr<protobuf::blockRank_req>>& reqs,
                              NUV_RequestWithBaseReq* superClass);
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendMultiStockRankReq(const std::vector<std::shared_ptr<protobuf::stockRank_req>>& reqs,
                              NUV_RequestWithBaseReq* superClass);
    // The code-list request with the stored list version and identifier (sending it is the caller's).
    static std::shared_ptr<NUV_ProtobufHangQingReq> codeListRequest(int64_t version,
                                                                    const std::optional<std::string>& uuidVersion);
    // Starts the code-list request with the settings' stored list version and identifier at once; the reply
    // goes to the delegate.
    static std::shared_ptr<NUV_ProtobufHangQingReq>
    nuv_sendCodeListReq(const std::weak_ptr<URLDataReceiverDelegate>& delegate);
};

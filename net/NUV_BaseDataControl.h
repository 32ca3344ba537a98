/*
 * Gathers the app's server calls behind static functions that hold no state: watch lists,
 * accounts, news, price alerts, the message centre and quotes. They return nothing, so whatever
 * comes of a call reaches the caller through the delegate and not through a result. Arguments
 * describe one call, while values such as the app id come from the settings store, which must be
 * filled before a call that relies on it. Many neighbouring parameters share a type, so the
 * compiler does not notice two of them exchanged; check the order at each call.
 */
#pragma once

#include "net/NUV_WarnOrderData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The senders of server calls: each makes a new request, fills it from its arguments and the settings
// store, and hands it to the requester given last, which starts it with itself as delegate.
class NUV_BaseDataControl {
public:
    // The key is split into its type and its value, in that order, in this and the other watch
    // list calls that take one.
    static void sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& group, NUV_RequestWithBaseReq* superClass);
    // Has no tag parameter; NUV_BaseReq::reqTag is 0 unless it is set.
    static void sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& favors, const std::string& group,
                                       NUV_RequestWithBaseReq* superClass);
    // The caller picks the tag here, so that a requester with several updates under way can tell
    // them apart. It stands before the requester, and the argument count (six against five)
    // selects this overload.
    static void sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                       const std::string& favors, const std::string& group, int64_t reqTag,
                                       NUV_RequestWithBaseReq* superClass);
    // The version "0" when none is given; always sent as online.
    static void sendConfigFileReq(const std::optional<std::string>& version, bool isOnline, const std::string& funUrl,
                                  NUV_RequestWithBaseReq* superClass);
    // The user id is an integer here and in the two profile uploads, but a string in the cloud and
    // third-party account calls.
    static void sendUserInFoDownLoadReq(int64_t userId, NUV_RequestWithBaseReq* superClass);
    static void sendIdentifyingCodeReq(const std::string& phoneNum, NUV_RequestWithBaseReq* superClass);
    // Three strings in a row: the password is second and the invitation code third.
    static void sendUserLoginReq(const std::string& phoneNum, const std::string& password,
                                 const std::string& inviteCode, NUV_RequestWithBaseReq* superClass);
    static void sendAddZiXuanReq(const std::string& keyType, const std::string& keyValue, const std::string& favors,
                                 const std::string& group, NUV_RequestWithBaseReq* superClass);
    // Takes the same arguments in the same order as sendAddZiXuanReq, so only the function name
    // decides between adding and deleting.
    static void sendDeleteZiXuanReq(const std::string& keyType, const std::string& keyValue, const std::string& favors,
                                    const std::string& group, NUV_RequestWithBaseReq* superClass);
    // Only bacc comes from the caller. The request also sends a device_id, which has to be filled
    // in before the start because its body is packed from both.
    static void sendBindFundIdReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass);
    static void sendSelBindFundIdReq(NUV_RequestWithBaseReq* superClass);
    static void sendFeedbackSelectReq(NUV_RequestWithBaseReq* superClass);
    static void sendFeedbackAddReq(const std::string& feedback, NUV_RequestWithBaseReq* superClass);
    // Adds two contact strings to the feedback text; the shorter overload has no place for them.
    static void sendFeedbackAddReq(const std::string& feedback, const std::string& phoneNumber,
                                   const std::string& qqNumber, NUV_RequestWithBaseReq* superClass);
    static void sendPersonalInfoSelectReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass);
    static void sendOldToNewAutoLoginReq(const std::string& phoneNum, const std::string& password,
                                         NUV_RequestWithBaseReq* superClass);
    // The init login: a 5 s time-out.
    static void sendInitLoginReq(const std::string& phoneNum, const std::string& signToken,
                                 NUV_RequestWithBaseReq* superClass);
    // The time-out is in seconds, and 0 does not mean an immediate end: NUV_BaseReq takes it as 15
    // s. The test goes out as a GET, and its reply keeps the address of the station that answered,
    // so that results for different stations can be matched.
    static void sendTestSpeedReq(const std::string& textIpPath, int64_t timeoutInterval,
                                 NUV_RequestWithBaseReq* superClass);
    static void sendUserInFoPostReq(const std::string& name, const std::string& fundId, int64_t userId,
                                    const std::string& mobileId, NUV_RequestWithBaseReq* superClass);
    // The picture is handed over as bytes in a platform::Data, not as a file path.
    static void sendUserHeadImagePostReq(int64_t userId, const platform::Data& avatar,
                                         NUV_RequestWithBaseReq* superClass);
    static void sendIdentifyingCodeFromPhoneReq(const std::string& phoneNum, NUV_RequestWithBaseReq* superClass);
    // The portfolio is passed as a platform::Value, whereas the calls that change the watch list
    // take favors as a plain string.
    static void sendAllZiXuanToCloudReq(const std::string& userId, const platform::Value& portfolio,
                                        NUV_RequestWithBaseReq* superClass);
    static void sendAllZiXuanDownLoadFromCloudReq(const std::string& userId, NUV_RequestWithBaseReq* superClass);
    static void sendThirdAccountLoginReq(const std::string& accId, const std::string& type,
                                         NUV_RequestWithBaseReq* superClass);
    static void sendThirdAccountBindReq(const std::string& accId, const std::string& type, const std::string& phone,
                                        NUV_RequestWithBaseReq* superClass);
    // Has the parameter list of sendThirdAccountBindReq, phone included; the account is named by
    // accId and type together.
    static void sendThirdAccountUnBindReq(const std::string& accId, const std::string& type, const std::string& phone,
                                          NUV_RequestWithBaseReq* superClass);
    // Looks up by the app's user id, not by accId and type as the login, bind and unbind calls do.
    static void sendThirdAccountQueryReq(const std::string& userId, NUV_RequestWithBaseReq* superClass);
    // Only the keys "nick_name", "real_name", "avatar_small", "user_bacc" and "phone_num" that the dictionary has
    // are set.
    static void sendThirdAccountUpdateReq(const std::string& userId, const platform::Value& info,
                                          NUV_RequestWithBaseReq* superClass);
    // News, F10 and new shares.
    static void sendZHZiXunReq(const std::optional<std::string>& newsFunType, int64_t startIndex, int64_t endIndex,
                               const std::string& codeString, NUV_RequestWithBaseReq* supClass);
    static void sendXinGuZiXunReqWithSupClass(NUV_RequestWithBaseReq* supClass);
    static void sendZiXunContentReq(const std::string& titleID, NUV_RequestWithBaseReq* supClass);
    // This and the nine F10 calls after it share one signature, a stock code and the requester, so
    // a new F10 page can follow the same pattern.
    static void sendStockF10GSGKReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10ZYGCReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10FHSPReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10GBQKReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10GDYJReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10JJCGReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10CWXXReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10LRBReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10ZCFZBReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    static void sendStockF10XJLLBReq(const std::string& code, NUV_RequestWithBaseReq* superClass);
    // Started directly on the connection manager with the given delegate.
    static void sendNUV_newStockTitReqSuperObject(const std::weak_ptr<URLDataReceiverDelegate>& delegate);
    static void sendSGDetailContentReq(const std::string& identifier, const std::string& type,
                                       NUV_RequestWithBaseReq* supClass);
    static void sendnewsPropertyListReq(const std::string& type, int64_t startIndex, int64_t count,
                                        NUV_RequestWithBaseReq* superClass);
    // The exception to the requester coming last: time follows it. With five arguments instead of
    // four, the call resolves to this overload.
    static void sendnewsPropertyListReq(const std::string& type, int64_t startIndex, int64_t count,
                                        NUV_RequestWithBaseReq* superClass, int64_t time);
    // Price alerts and the message centre.
    static void sendWarnOrderReq(const std::vector<std::shared_ptr<NUV_WarnOrderData>>& order,
                                 NUV_RequestWithBaseReq* superClass);
    // The service identifier "0" when none is given.
    static void sendWarnQueryReq(const std::string& orderId, const std::optional<std::string>& serviceId,
                                 NUV_RequestWithBaseReq* superClass);
    // Takes nothing but the requester, so the caller cannot narrow the query.
    static void sendMessageListQueryReq(NUV_RequestWithBaseReq* superClass);
    static void sendMessageContentQueryReq(const std::string& typeCode, const std::string& time, int64_t num,
                                           NUV_RequestWithBaseReq* superClass);
    // The first argument is not used.
    static void sendWarnOrderCleanReq(const std::string& unused, const std::string& typeCode, const std::string& time,
                                      NUV_RequestWithBaseReq* superClass);
    static void sendNUV_LastMsgQueryReq(const std::string& typeCode, const std::string& identifier,
                                        const std::string& tradeIdentifier, NUV_RequestWithBaseReq* supClass);
    // Pages through the pushed messages: start says where the page begins and num how many to ask
    // for. The matching count call takes no range.
    static void sendNUV_MsgServicePushListReq(const std::string& typeCode, const std::string& identifier, int64_t start,
                                              int64_t num, NUV_RequestWithBaseReq* supClass);
    static void sendNUV_MsgServicePushCountReq(const std::string& typeCode, const std::string& identifier,
                                               NUV_RequestWithBaseReq* supClass);
    // Pass the identifier in its plain form. NUV_ClearMsgListReq runs it through
    // RequestBodies::messageServiceIdentifier while packing the body, so converting it beforehand
    // would apply that step twice.
    static void sendNUV_ClearMsgListReq(const std::string& typeCode, const std::string& identifier,
                                        NUV_RequestWithBaseReq* supClass);
    // Quotes. Integer arguments go into 16-bit and 8-bit fields by their low bits.
    static void sendCodeListReq(NUV_RequestWithBaseReq* superClass);
    // The market goes into an int16_t field, so 65537 would arrive as 1 and 40000 as -25536, while
    // -1, the default of that field, survives unchanged. The two optional strings keep "none
    // given" apart from an empty string.
    static void sendZiXuanReq(int64_t marketID, const std::optional<std::string>& codeString,
                              const std::optional<std::string>& marketCodes, int64_t requestCount, int64_t requestFrom,
                              int64_t sortType, int64_t sortDirection, NUV_RequestWithBaseReq* superClass);
    // Sorting comes before count and page here, the reverse of sendZiXuanReq, where count and
    // start come first. All four are int64_t, so arguments copied from one call to the other
    // compile but end up in the wrong fields.
    static void sendPaiXuReq(int64_t marketID, int64_t productType, int64_t sortType, int64_t sortDirection,
                             int64_t requestCount, int64_t beginPage, const std::optional<std::string>& boardCode,
                             NUV_RequestWithBaseReq* superClass);
    // Same parameter order as sendPaiXuReq, with sorting before count and page.
    static void sendBanKuaiReq(int64_t marketID, int64_t productType, int64_t sortType, int64_t sortDirection,
                               int64_t requestCount, int64_t beginPage, const std::optional<std::string>& boardCode,
                               NUV_RequestWithBaseReq* superClass);
    // Asks from a date and a begin time onwards; there is neither an end nor a count to limit the
    // range.
    static void sendFenShiZHReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqDate,
                                int64_t reqBeginTime, NUV_RequestWithBaseReq* superClass);
    // Without fqType, this overload has seven parameters; the adjusted one has eight.
    static void sendKLineReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                             int64_t reqBeginTime, int64_t kxType, int64_t kxCount, NUV_RequestWithBaseReq* superClass);
    // With a price adjustment: command version 4.
    static void sendKLineReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                             int64_t reqBeginTime, int64_t kxType, int64_t kxCount, int64_t fqType,
                             NUV_RequestWithBaseReq* superClass);
    static void sendKLineZHReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                               int64_t reqBeginTime, int64_t kxType, int64_t kxCount,
                               NUV_RequestWithBaseReq* superClass);
    // fqType sits between kxCount and the requester, as in the adjusted sendKLineReq. Leaving it
    // out still compiles and silently picks the overload without adjustment.
    static void sendKLineZHReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                               int64_t reqBeginTime, int64_t kxType, int64_t kxCount, int64_t fqType,
                               NUV_RequestWithBaseReq* superClass);
    static void sendGGTTrdsesReq(int64_t marketID, NUV_RequestWithBaseReq* superClass);
    static void sendSGTTrdsesReq(int64_t marketID, NUV_RequestWithBaseReq* superClass);
    static void sendStockCodeCloudReq(const std::string& stockCode, NUV_RequestWithBaseReq* superClass);
    // Index and count are strings here, unlike the integer ranges of the other paged calls, so the
    // caller formats the numbers.
    static void sendCXGQuerryReq(const std::string& index, const std::string& count,
                                 NUV_RequestWithBaseReq* superClass);
};

/*
 * Turns plain arguments into request objects and passes them on to be sent. The usual path is to
 * create the request, copy the arguments into its fields, add device, app or user values from the
 * shared settings or the bundle, and give the result to the caller's superClass through hand.
 * Settings are read at the moment of the call, so they must be up to date before it. One sender
 * goes straight to the connection manager instead, and one also writes a value back to the
 * settings. Nothing is returned, and replies are not handled here.
 */
#include "net/NUV_BaseDataControl.h"

#include "net/NUV_AddZiXuanReq.h"
#include "net/NUV_AllZiXuanToCloudReq.h"
#include "net/NUV_BindFundIdReq.h"
#include "net/NUV_ClearMsgListReq.h"
#include "net/NUV_ConfigFileReq.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_DeleteZiXuanReq.h"
#include "net/NUV_DownloadFromCloudReq.h"
#include "net/NUV_FeedbackAddReq.h"
#include "net/NUV_FeedbackSelectReq.h"
#include "net/NUV_IdentifyingCodeFromPhoneReq.h"
#include "net/NUV_IdentifyingCodeReq.h"
#include "net/NUV_InitLoginReq.h"
#include "net/NUV_LastMsgQueryReq.h"
#include "net/NUV_MessageContentQueryReq.h"
#include "net/NUV_MessageListQueryReq.h"
#include "net/NUV_MsgServicePushCountReq.h"
#include "net/NUV_MsgServicePushListReq.h"
#include "net/NUV_NewStockSGDetailReq.h"
#include "net/NUV_OldToNewAutoLoginReq.h"
#include "net/NUV_PersonalInfoSelectReq.h"
#include "net/NUV_SelBindFundIdReq.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_StockF10CWXXReq.h"
#include "net/NUV_StockF10FHSPReq.h"
#include "net/NUV_StockF10GBQKReq.h"
#include "net/NUV_StockF10GDYJReq.h"
#include "net/NUV_StockF10GSGKReq.h"
#include "net/NUV_StockF10JJCGReq.h"
#include "net/NUV_StockF10LiRunReq.h"
#include "net/NUV_StockF10XJLLBReq.h"
#include "net/NUV_StockF10ZCFZBReq.h"
#include "net/NUV_StockF10ZYGCReq.h"
#include "net/NUV_TestSpeedReq.h"
#include "net/NUV_UpdateAllZiXuanReq.h"
#include "net/NUV_UserHeadImagePostReq.h"
#include "net/NUV_UserInFoDownLoadReq.h"
#include "net/NUV_UserInFoPostReq.h"
#include "net/NUV_UserLoginReq.h"
#include "net/NUV_WarnOrderCleanReq.h"
#include "net/NUV_WarnOrderReq.h"
#include "net/NUV_WarnQueryReq.h"
#include "net/NUV_XGSXListReq.h"
#include "net/NUV_XinGuZiXunReq.h"
#include "net/NUV_ZHZiXunReq.h"
#include "net/NUV_ZiXunContentReq.h"
#include "net/NUV_newStockTitReq.h"
#include "net/Tav_ThirdBindReq.h"
#include "net/Tav_ThirdLoginReq.h"
#include "net/Tav_ThirdQueryReq.h"
#include "net/Tav_ThirdUnBindReq.h"
#include "net/Tav_ThirdUpdateReq.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "quote_protocol/binary/NUV_BanKuaiReq.h"
#include "quote_protocol/binary/NUV_CXGQuerryReq.h"
#include "quote_protocol/binary/NUV_CodeListReq.h"
#include "quote_protocol/binary/NUV_FenShiZHReq.h"
#include "quote_protocol/binary/NUV_GGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_KLineReq.h"
#include "quote_protocol/binary/NUV_PaiXuReq.h"
#include "quote_protocol/binary/NUV_SGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryReq.h"
#include "quote_protocol/binary/NUV_ZiXuanReq.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace {

// Last step of nearly every sender. A null superClass means the finished request is dropped
// without any notice to the caller. Fields must be complete before this call, because the receiver
// is free to pack and send the request at once.
void hand(const std::shared_ptr<NUV_BaseReq>& request, NUV_RequestWithBaseReq* superClass) {
    if (superClass) superClass->requestWithBaseReq(request);
}

// The app's short version text, as the app's bundle states it.
std::string appShortVersion() {
    // The lookup can come back empty, in which case the version is sent as an empty string rather
    // than failing the request.
    auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    return version ? version->asString() : std::string();
}

} // namespace

void NUV_BaseDataControl::sendSelectAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& group, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_SelectAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->group = group;
    hand(request, superClass);
}

// Shorthand for the overload below with reqTag 0. A caller that needs to tell its updates apart by
// tag should pass a value other than 0.
void NUV_BaseDataControl::sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& favors, const std::string& group,
                                                 NUV_RequestWithBaseReq* superClass) {
    sendUpdateAllZiXuanReq(keyType, keyValue, favors, group, 0, superClass);
}

// reqTag is a label set on the request object next to the watch-list fields; choosing it is up to
// the caller.
void NUV_BaseDataControl::sendUpdateAllZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                                 const std::string& favors, const std::string& group, int64_t reqTag,
                                                 NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UpdateAllZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->favors = favors;
    request->group = group;
    request->reqTag = reqTag;
    hand(request, superClass);
}

// The unnamed bool has no effect: bOnline is set to true whichever value is passed. It stays in
// the signature, so callers still have to supply it.
void NUV_BaseDataControl::sendConfigFileReq(const std::optional<std::string>& version, bool, const std::string& funUrl,
                                            NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_ConfigFileReq::create();
    // A caller without a stored version sends "0" instead of leaving the field out.
    request->version = version.value_or("0");
    request->bOnline = true;
    // The path comes from the caller and replaces whatever the request held after creation, so one
    // request class can fetch different config files.
    request->funUrl = funUrl;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendUserInFoDownLoadReq(int64_t userId, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UserInFoDownLoadReq::create();
    request->userId = userId;
    hand(request, superClass);
}

// Besides the phone number, the request names the device and the cpid from the settings.
// sendIdentifyingCodeFromPhoneReq further down sends the phone number and device id without the
// cpid.
void NUV_BaseDataControl::sendIdentifyingCodeReq(const std::string& phoneNum, NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_IdentifyingCodeReq::create();
    request->phone_num = phoneNum;
    request->device_id = settings->sUDID();
    request->cpid = settings->sCPID;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendUserLoginReq(const std::string& phoneNum, const std::string& password,
                                           const std::string& inviteCode, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UserLoginReq::create();
    request->phone_num = phoneNum;
    // The password argument travels in sec_code, while sendOldToNewAutoLoginReq has a real
    // password field. The two requests are not interchangeable.
    request->sec_code = password;
    request->invitation_code = inviteCode;
    request->device_id = NUV_SettingManager::shareInstance()->sUDID();
    hand(request, superClass);
}

// keyType and keyValue are stored on the request, but its JSON body is built from favors and
// group. Changing the first two therefore doesn't change that body.
void NUV_BaseDataControl::sendAddZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                           const std::string& favors, const std::string& group,
                                           NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_AddZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->favors = favors;
    request->group = group;
    hand(request, superClass);
}

// Takes the same four values as the add, in the same order; the request class alone decides that
// stocks are removed. Mixing up the two calls compiles without complaint.
void NUV_BaseDataControl::sendDeleteZiXuanReq(const std::string& keyType, const std::string& keyValue,
                                              const std::string& favors, const std::string& group,
                                              NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_DeleteZiXuanReq::create();
    request->key_type = keyType;
    request->key_value = keyValue;
    request->favors = favors;
    request->group = group;
    hand(request, superClass);
}

// The caller gives the account, while the device it is tied to is read from the settings and can't
// be chosen here.
void NUV_BaseDataControl::sendBindFundIdReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_BindFundIdReq::create();
    request->bacc = bacc;
    request->device_id = NUV_SettingManager::shareInstance()->sUDID();
    hand(request, superClass);
}

void NUV_BaseDataControl::sendSelBindFundIdReq(NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_SelBindFundIdReq::create();
    request->device_id = settings->sUDID();
    // The settings' identifier is sent as the phone number, so the result depends on who is the
    // current user when this runs. sendPersonalInfoSelectReq does the same.
    request->phone_num = settings->sIdentifierId();
    hand(request, superClass);
}

// Uses the same device id and appid settings that makeFeedbackAdd puts on new feedback. Change
// both places together, or the query will name a different device or app than the submission did.
void NUV_BaseDataControl::sendFeedbackSelectReq(NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_FeedbackSelectReq::create();
    request->device_id = settings->sUDID();
    request->appid = settings->sAppId;
    hand(request, superClass);
}

namespace {

// Common part of both feedback senders: the text plus a description of the device, system and app.
// The contact fields phone_number and QQ_number are left as creation made them, so a sender that
// has them must set them afterwards.
std::shared_ptr<NUV_FeedbackAddReq> makeFeedbackAdd(const std::string& feedback) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_FeedbackAddReq::create();
    request->feedback = feedback;
    request->device_id = settings->sUDID();
    request->appid = settings->sAppId;
    request->phone_model = platform::Device::model();
    request->os_type = platform::Device::systemName();
    request->os_version = platform::Device::systemVersion();
    request->app_type = settings->sSoftType;
    request->app_version = appShortVersion();
    return request;
}

} // namespace

// Sends feedback without contact details; phone_number and QQ_number keep their initial values.
void NUV_BaseDataControl::sendFeedbackAddReq(const std::string& feedback, NUV_RequestWithBaseReq* superClass) {
    hand(makeFeedbackAdd(feedback), superClass);
}

void NUV_BaseDataControl::sendFeedbackAddReq(const std::string& feedback, const std::string& phoneNumber,
                                             const std::string& qqNumber, NUV_RequestWithBaseReq* superClass) {
    // Starts from the shared request so that both overloads describe the device in the same way,
    // then adds the contact details before handing it over.
    auto request = makeFeedbackAdd(feedback);
    request->phone_number = phoneNumber;
    request->QQ_number = qqNumber;
    hand(request, superClass);
}

// The account comes from the caller, but device and phone number come from the settings. Asking
// about another account still sends the current user's identifier.
void NUV_BaseDataControl::sendPersonalInfoSelectReq(const std::string& bacc, NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_PersonalInfoSelectReq::create();
    request->bacc = bacc;
    request->device_id = settings->sUDID();
    request->phoneNum = settings->sIdentifierId();
    hand(request, superClass);
}

void NUV_BaseDataControl::sendOldToNewAutoLoginReq(const std::string& phoneNum, const std::string& password,
                                                   NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_OldToNewAutoLoginReq::create();
    request->phone_num = phoneNum;
    request->password = password;
    request->device_id = NUV_SettingManager::shareInstance()->sUDID();
    hand(request, superClass);
}

// The sign token is supplied by the caller, whereas device id, cpid and app type are read from the
// settings.
void NUV_BaseDataControl::sendInitLoginReq(const std::string& phoneNum, const std::string& signToken,
                                           NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_InitLoginReq::create();
    request->phone_num = phoneNum;
    request->device_id = settings->sUDID();
    request->cpid = settings->sCPID;
    // Fixed text: this login identifies the user by phone number and sign token, and the method
    // takes no user id to put here.
    request->user_id = "0";
    request->sign_token = signToken;
    request->app_type = settings->sSoftType;
    // Sets a timeout for this request alone, replacing the value it was created with. Among the
    // senders here, the speed test is the other one that sets it, from an argument.
    request->timeoutInterval = 5;
    hand(request, superClass);
}

// Both the address to try and the time allowed come from the caller, so several hosts can be
// measured with the same limit by calling this once for each.
void NUV_BaseDataControl::sendTestSpeedReq(const std::string& textIpPath, int64_t timeoutInterval,
                                           NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_TestSpeedReq::create();
    request->textIpPath = textIpPath;
    request->timeoutInterval = timeoutInterval;
    hand(request, superClass);
}

// name, fundId and mobileId are all strings, so swapping them compiles; check the order at each
// call. The numeric userId stands between the second and third.
void NUV_BaseDataControl::sendUserInFoPostReq(const std::string& name, const std::string& fundId, int64_t userId,
                                              const std::string& mobileId, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UserInFoPostReq::create();
    request->name = name;
    request->fundId = fundId;
    request->userId = userId;
    request->mobileId = mobileId;
    hand(request, superClass);
}

// The image bytes go into the request as given. Any scaling or compression has to happen before
// the call.
void NUV_BaseDataControl::sendUserHeadImagePostReq(int64_t userId, const platform::Data& avatar,
                                                   NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_UserHeadImagePostReq::create();
    request->userId = userId;
    request->avatar = avatar;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendIdentifyingCodeFromPhoneReq(const std::string& phoneNum,
                                                          NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_IdentifyingCodeFromPhoneReq::create();
    request->phone_num = phoneNum;
    request->device_id = NUV_SettingManager::shareInstance()->sUDID();
    hand(request, superClass);
}

// Here the user id is text, unlike the numeric one in the profile and avatar senders. The
// portfolio value is passed through without a check of its shape, so the caller is responsible for
// its structure.
void NUV_BaseDataControl::sendAllZiXuanToCloudReq(const std::string& userId, const platform::Value& portfolio,
                                                  NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_AllZiXuanToCloudReq::create();
    request->userId = userId;
    request->portfolio = portfolio;
    request->userCategory = "";
    // The download below states the same client name and version. Keep the two in step, so that
    // both directions present the app to the cloud as the same client.
    request->clientName = "QV-MOBILE";
    request->clientVersion = appShortVersion();
    hand(request, superClass);
}

// Counterpart of the upload: same user and client fields, but no portfolio, since that is what the
// reply is meant to bring.
void NUV_BaseDataControl::sendAllZiXuanDownLoadFromCloudReq(const std::string& userId,
                                                            NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_DownloadFromCloudReq::create();
    request->userId = userId;
    request->userCategory = "";
    request->clientName = "QV-MOBILE";
    request->clientVersion = appShortVersion();
    hand(request, superClass);
}

// A login needs just the outside account and its type; binding and unbinding below also take the
// phone number.
void NUV_BaseDataControl::sendThirdAccountLoginReq(const std::string& accId, const std::string& type,
                                                   NUV_RequestWithBaseReq* superClass) {
    auto request = Tav_ThirdLoginReq::create();
    request->acc_id = accId;
    request->ftype = type;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendThirdAccountBindReq(const std::string& accId, const std::string& type,
                                                  const std::string& phone, NUV_RequestWithBaseReq* superClass) {
    auto request = Tav_ThirdBindReq::create();
    request->acc_id = accId;
    request->ftype = type;
    request->phone_num = phone;
    hand(request, superClass);
}

// Fills the same three fields as the bind, so the request class is the one thing that separates
// tying an account from releasing it.
void NUV_BaseDataControl::sendThirdAccountUnBindReq(const std::string& accId, const std::string& type,
                                                    const std::string& phone, NUV_RequestWithBaseReq* superClass) {
    auto request = Tav_ThirdUnBindReq::create();
    request->acc_id = accId;
    request->ftype = type;
    request->phone_num = phone;
    hand(request, superClass);
}

// Looks up by user id, not by outside account id, which the login, bind and unbind senders use.
void NUV_BaseDataControl::sendThirdAccountQueryReq(const std::string& userId, NUV_RequestWithBaseReq* superClass) {
    auto request = Tav_ThirdQueryReq::create();
    request->user_id = userId;
    hand(request, superClass);
}

// Sends a partial update: a field is set when info has a non-null value under its key, and
// otherwise stays as creation left it. With a nick_name and a null real_name, nick_name is set and
// real_name is not touched. If info is not a dictionary, the request carries just the user id.
void NUV_BaseDataControl::sendThirdAccountUpdateReq(const std::string& userId, const platform::Value& info,
                                                    NUV_RequestWithBaseReq* superClass) {
    auto request = Tav_ThirdUpdateReq::create();
    request->user_id = userId;
    auto take = [&info](const char* key, std::optional<std::string>& field) {
        // The dictionary test comes first, so find is not called on a value of another kind.
        const platform::Value* value = info.isDictionary() ? info.find(key) : nullptr;
        // A null entry counts as absent. It can't be used to clear a field; how an empty string is
        // treated is left to the receiver of the request.
        if (value && !value->isNull()) field = value->asString();
    };
    // Each key has the same name as the field it fills. A new field needs its own line here,
    // because other keys in info are ignored without notice.
    take("nick_name", request->nick_name);
    take("real_name", request->real_name);
    take("avatar_small", request->avatar_small);
    take("user_bacc", request->user_bacc);
    take("phone_num", request->phone_num);
    hand(request, superClass);
}

// The range is given as a start and an end index, not as a start and a count as in
// sendnewsPropertyListReq. A missing newsFunType stays missing; no default is put in its place.
void NUV_BaseDataControl::sendZHZiXunReq(const std::optional<std::string>& newsFunType, int64_t startIndex,
                                         int64_t endIndex, const std::string& codeString,
                                         NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_ZHZiXunReq::create();
    request->newsFunTypeString = newsFunType;
    request->startIndex = startIndex;
    request->endIndex = endIndex;
    request->codeString = codeString;
    hand(request, supClass);
}

// The request has no arguments to fill in, so it goes out just as it was created.
void NUV_BaseDataControl::sendXinGuZiXunReqWithSupClass(NUV_RequestWithBaseReq* supClass) {
    hand(NUV_XinGuZiXunReq::create(), supClass);
}

void NUV_BaseDataControl::sendZiXunContentReq(const std::string& titleID, NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_ZiXunContentReq::create();
    request->titleID = titleID;
    hand(request, supClass);
}

// This and the next six F10 senders, down to sendStockF10CWXXReq, put the code in codeString. They
// differ in the request class alone, so a copied sender needs its class changed as well as its
// name.
void NUV_BaseDataControl::sendStockF10GSGKReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10GSGKReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10ZYGCReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10ZYGCReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10FHSPReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10FHSPReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10GBQKReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10GBQKReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10GDYJReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10GDYJReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10JJCGReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10JJCGReq::create();
    request->codeString = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10CWXXReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10CWXXReq::create();
    request->codeString = code;
    hand(request, superClass);
}

// The three statement senders from here on store the code in sCode, not codeString. The class for
// this one is named LiRun, although the method says LRB.
void NUV_BaseDataControl::sendStockF10LRBReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10LiRunReq::create();
    request->sCode = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10ZCFZBReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10ZCFZBReq::create();
    request->sCode = code;
    hand(request, superClass);
}

void NUV_BaseDataControl::sendStockF10XJLLBReq(const std::string& code, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_StockF10XJLLBReq::create();
    request->sCode = code;
    hand(request, superClass);
}

// Skips hand and starts the request on the shared connection manager, with the delegate to receive
// the reply. The delegate is a weak pointer, so this call doesn't keep the receiver alive.
void NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(const std::weak_ptr<URLDataReceiverDelegate>& delegate) {
    auto request = NUV_newStockTitReq::create();
    // Both ids must be set for the request to go out; 5 with 0, for example, is dropped, and the
    // caller gets no sign of it.
    if (request->mainFun != 0 && request->slaveFun != 0)
        NUV_ConnectionManager::connection()->startRequest(request, delegate);
}

// The values go in through create instead of being assigned afterwards, so there is no moment at
// which the request exists without them.
void NUV_BaseDataControl::sendSGDetailContentReq(const std::string& identifier, const std::string& type,
                                                 NUV_RequestWithBaseReq* supClass) {
    hand(NUV_NewStockSGDetailReq::create(identifier, type), supClass);
}

void NUV_BaseDataControl::sendnewsPropertyListReq(const std::string& type, int64_t startIndex, int64_t count,
                                                  NUV_RequestWithBaseReq* superClass) {
    // The order changes on the way: type comes first in this method but last in create. Since
    // startIndex and count are both integers, swapping those two would compile.
    hand(NUV_XGSXListReq::create(startIndex, count, type), superClass);
}

// time stands after superClass, and its presence selects this overload. Without it the other
// overload calls the shorter create, and no time is passed on.
void NUV_BaseDataControl::sendnewsPropertyListReq(const std::string& type, int64_t startIndex, int64_t count,
                                                  NUV_RequestWithBaseReq* superClass, int64_t time) {
    hand(NUV_XGSXListReq::create(startIndex, count, type, time), superClass);
}

// Sends a list of alert orders for the current user. The list holds shared pointers, so the
// request refers to the caller's own order objects; changing one before the request is packed
// would change what is sent.
void NUV_BaseDataControl::sendWarnOrderReq(const std::vector<std::shared_ptr<NUV_WarnOrderData>>& order,
                                           NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_WarnOrderReq::create();
    request->order = order;
    request->identifierType = settings->sZiXuanSycType;
    request->identifier = settings->sIdentifierId();
    // The push target is the same identifier as the owner, so alerts are tied to the current user
    // and not to a separate push id.
    request->pushId = settings->sIdentifierId();
    request->appType = "2";
    hand(request, superClass);
}

// Identity fields are filled as in sendWarnOrderReq, from the same two settings. If the way orders
// are identified changes, change it here too, or the query will look under another identity.
void NUV_BaseDataControl::sendWarnQueryReq(const std::string& orderId, const std::optional<std::string>& serviceId,
                                           NUV_RequestWithBaseReq* superClass) {
    auto settings = NUV_SettingManager::shareInstance();
    auto request = NUV_WarnQueryReq::create();
    request->orderId = orderId;
    // A missing service id is sent as "0"; an empty string that is present is kept as it is.
    request->serviceId = serviceId.value_or("0");
    request->identifierType = settings->sZiXuanSycType;
    request->identifier = settings->sIdentifierId();
    hand(request, superClass);
}

// Takes no identity argument: the list asked for belongs to whoever the settings name at the time
// of the call.
void NUV_BaseDataControl::sendMessageListQueryReq(NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_MessageListQueryReq::create();
    request->identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    hand(request, superClass);
}

// num stays a number here, while sendNUV_MsgServicePushListReq turns its num into text. The
// identity again comes from the settings, not from an argument.
void NUV_BaseDataControl::sendMessageContentQueryReq(const std::string& typeCode, const std::string& time, int64_t num,
                                                     NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_MessageContentQueryReq::create();
    request->typeCode = typeCode;
    request->time = time;
    request->num = num;
    request->identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    hand(request, superClass);
}

// The first argument is unnamed and ignored. The identifier sent is the one in the settings, so
// passing another user's value there has no effect on whose messages are addressed.
void NUV_BaseDataControl::sendWarnOrderCleanReq(const std::string&, const std::string& typeCode,
                                                const std::string& time, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_WarnOrderCleanReq::create();
    request->typeCode = typeCode;
    request->time = time;
    request->identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    hand(request, superClass);
}

// Unlike the message senders above, both identities come from the caller and the settings are not
// read. They are adjacent strings, so take care with their order.
void NUV_BaseDataControl::sendNUV_LastMsgQueryReq(const std::string& typeCode, const std::string& identifier,
                                                  const std::string& tradeIdentifier,
                                                  NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_LastMsgQueryReq::create();
    request->typeCode = typeCode;
    request->identifier = identifier;
    request->tradeidentifier = tradeIdentifier;
    hand(request, supClass);
}

void NUV_BaseDataControl::sendNUV_MsgServicePushListReq(const std::string& typeCode, const std::string& identifier,
                                                        int64_t start, int64_t num, NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_MsgServicePushListReq::create();
    request->typeCode = typeCode;
    request->identifier = identifier;
    // The request holds its range as text, so a start of 0 and a num of 20 become "0" and "20". No
    // bounds are checked, and negative numbers would be converted as well.
    request->start = std::to_string(start);
    request->num = std::to_string(num);
    hand(request, supClass);
}

// Asks for a count, so it takes the same type and identifier as the list sender but no range.
void NUV_BaseDataControl::sendNUV_MsgServicePushCountReq(const std::string& typeCode, const std::string& identifier,
                                                         NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_MsgServicePushCountReq::create();
    request->typeCode = typeCode;
    request->identifier = identifier;
    hand(request, supClass);
}

// Clears by type and identifier with no time limit, whereas sendWarnOrderCleanReq also sends a
// time and takes the identity from the settings.
void NUV_BaseDataControl::sendNUV_ClearMsgListReq(const std::string& typeCode, const std::string& identifier,
                                                  NUV_RequestWithBaseReq* supClass) {
    auto request = NUV_ClearMsgListReq::create();
    request->typeCode = typeCode;
    request->identifier = identifier;
    hand(request, supClass);
}

// Despite its name, nCodeListDate receives a version number. It is narrowed to 32 bits, so the
// stored version must not exceed 2147483647. Settings have to be loaded beforehand, or an outdated
// version would be sent.
void NUV_BaseDataControl::sendCodeListReq(NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_CodeListReq::create();
    request->marketID = 0;
    // The version of the stock-code list the app holds.
    request->nCodeListDate = static_cast<int32_t>(NUV_SettingManager::shareInstance()->nKeyBoardVersion);
    hand(request, superClass);
}

// Narrows its arguments to the field widths of the binary request. Market, count and start must
// lie within -32768 to 32767, and the sort values within 0 to 255. The casts drop higher bits
// without an error: a sortType of 300 would be sent as 44. Codes and markets stay absent when not
// given.
void NUV_BaseDataControl::sendZiXuanReq(int64_t marketID, const std::optional<std::string>& codeString,
                                        const std::optional<std::string>& marketCodes, int64_t requestCount,
                                        int64_t requestFrom, int64_t sortType, int64_t sortDirection,
                                        NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_ZiXuanReq::create();
    request->marketID = static_cast<int16_t>(marketID);
    request->ziXuanCodes = codeString;
    request->ziXuanMarkets = marketCodes;
    request->nRequestCount = static_cast<int16_t>(requestCount);
    request->nFrom = static_cast<int16_t>(requestFrom);
    request->tyZiXuanType = static_cast<uint8_t>(sortType);
    request->tyDirection = static_cast<uint8_t>(sortDirection);
    // Leaves the requested count in the shared settings for code outside this method. It is
    // written before the request is handed over, and even when superClass is null; the next call
    // overwrites it, so it reflects the latest request rather than a particular one.
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = requestCount;
    hand(request, superClass);
}

// Narrows in the same way as sendZiXuanReq, so the same 16-bit and 8-bit ranges apply. A missing
// board code is passed on as missing.
void NUV_BaseDataControl::sendPaiXuReq(int64_t marketID, int64_t productType, int64_t sortType, int64_t sortDirection,
                                       int64_t requestCount, int64_t beginPage,
                                       const std::optional<std::string>& boardCode,
                                       NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_PaiXuReq::create();
    request->marketID = static_cast<int16_t>(marketID);
    request->nType = static_cast<int16_t>(productType);
    request->bysort = static_cast<uint8_t>(sortType);
    request->byDirect = static_cast<uint8_t>(sortDirection);
    request->nCount = static_cast<int16_t>(requestCount);
    // beginPage is copied without being multiplied by the count: page 2 with a count of 20 gives
    // nFrom 2, not 40. Callers must pass the value the request itself expects.
    request->nFrom = static_cast<int16_t>(beginPage);
    request->sPszBKCode = boardCode;
    hand(request, superClass);
}

// Maps its arguments just as sendPaiXuReq does, to a different request class. The sort field is
// spelled bySort here and bysort there, which matters when copying lines between them.
void NUV_BaseDataControl::sendBanKuaiReq(int64_t marketID, int64_t productType, int64_t sortType, int64_t sortDirection,
                                         int64_t requestCount, int64_t beginPage,
                                         const std::optional<std::string>& boardCode,
                                         NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_BanKuaiReq::create();
    request->marketID = static_cast<int16_t>(marketID);
    request->nType = static_cast<int16_t>(productType);
    request->bySort = static_cast<uint8_t>(sortType);
    request->byDirect = static_cast<uint8_t>(sortDirection);
    request->nCount = static_cast<int16_t>(requestCount);
    request->nFrom = static_cast<int16_t>(beginPage);
    request->sPszBKCode = boardCode;
    hand(request, superClass);
}

// Date and time are narrowed to 32 bits and the market to 16. They are passed on as plain numbers,
// with no check that they form a valid date or time.
void NUV_BaseDataControl::sendFenShiZHReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqDate,
                                          int64_t reqBeginTime, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_FenShiZHReq::create();
    request->sPszCode = code;
    request->marketID = static_cast<int16_t>(marketCode);
    request->nFSDate = static_cast<int32_t>(reqDate);
    request->nFSTime = static_cast<int32_t>(reqBeginTime);
    // The frequency is fixed; callers have no argument to change it.
    request->nFSFreq = 1;
    hand(request, superClass);
}

namespace {

// Shared by both sendKLineReq overloads, so they can't drift apart in the common fields. nFQType
// and cmdVersion are left as creation set them; the overload that takes fqType fills them in
// afterwards.
std::shared_ptr<NUV_KLineReq> makeKLine(const std::optional<std::string>& code, int64_t marketCode,
                                        int64_t reqBeginDate, int64_t reqBeginTime, int64_t kxType, int64_t kxCount) {
    auto request = NUV_KLineReq::create();
    request->sPszCode = code;
    request->marketID = static_cast<int16_t>(marketCode);
    request->nKXDate = static_cast<int32_t>(reqBeginDate);
    request->nKXTime = static_cast<int32_t>(reqBeginTime);
    request->nKXType = static_cast<int16_t>(kxType);
    // At most 32767 bars can be asked for; a larger count would wrap, 40000 becoming -25536.
    request->nKXCount = static_cast<int16_t>(kxCount);
    return request;
}

} // namespace

// Sends the request without touching nFQType or cmdVersion. Use the other overload when a
// particular fqType is wanted.
void NUV_BaseDataControl::sendKLineReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                                       int64_t reqBeginTime, int64_t kxType, int64_t kxCount,
                                       NUV_RequestWithBaseReq* superClass) {
    hand(makeKLine(code, marketCode, reqBeginDate, reqBeginTime, kxType, kxCount), superClass);
}

// The extra integer before superClass selects this overload. With six integers in a row, a
// misplaced argument still compiles, so compare the order with the signature.
void NUV_BaseDataControl::sendKLineReq(const std::optional<std::string>& code, int64_t marketCode, int64_t reqBeginDate,
                                       int64_t reqBeginTime, int64_t kxType, int64_t kxCount, int64_t fqType,
                                       NUV_RequestWithBaseReq* superClass) {
    auto request = makeKLine(code, marketCode, reqBeginDate, reqBeginTime, kxType, kxCount);
    request->nFQType = static_cast<int16_t>(fqType);
    // Set along with nFQType; the overload without fqType leaves both alone. Keep the two
    // assignments together when changing either.
    request->cmdVersion = 4;
    hand(request, superClass);
}

// Plain forward to sendKLineReq: it builds the same request class, so a change there also affects
// callers of this one.
void NUV_BaseDataControl::sendKLineZHReq(const std::optional<std::string>& code, int64_t marketCode,
                                         int64_t reqBeginDate, int64_t reqBeginTime, int64_t kxType, int64_t kxCount,
                                         NUV_RequestWithBaseReq* superClass) {
    sendKLineReq(code, marketCode, reqBeginDate, reqBeginTime, kxType, kxCount, superClass);
}

// Forwards to the overload with fqType, and so also sends cmdVersion 4.
void NUV_BaseDataControl::sendKLineZHReq(const std::optional<std::string>& code, int64_t marketCode,
                                         int64_t reqBeginDate, int64_t reqBeginTime, int64_t kxType, int64_t kxCount,
                                         int64_t fqType, NUV_RequestWithBaseReq* superClass) {
    sendKLineReq(code, marketCode, reqBeginDate, reqBeginTime, kxType, kxCount, fqType, superClass);
}

// Carries just a market id, narrowed to 16 bits. sendSGTTrdsesReq below has the same shape with
// its own request class.
void NUV_BaseDataControl::sendGGTTrdsesReq(int64_t marketID, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_GGTTrdsesReq::create();
    request->marketID = static_cast<int16_t>(marketID);
    hand(request, superClass);
}

void NUV_BaseDataControl::sendSGTTrdsesReq(int64_t marketID, NUV_RequestWithBaseReq* superClass) {
    auto request = NUV_SGTTrdsesReq::create();
    request->marketID = static_cast<int16_t>(marketID);
    hand(request, superClass);
}

// The code is given to create, so this method has no field to set and does no trimming or checking
// of the text.
void NUV_BaseDataControl::sendStockCodeCloudReq(const std::string& stockCode, NUV_RequestWithBaseReq* superClass) {
    hand(NUV_StockCodeCloudQuerryReq::create(stockCode), superClass);
}

// index and count are already text and are passed on unconverted, unlike the numeric range of
// sendNUV_MsgServicePushListReq; the caller does the formatting.
void NUV_BaseDataControl::sendCXGQuerryReq(const std::string& index, const std::string& count,
                                           NUV_RequestWithBaseReq* superClass) {
    hand(NUV_CXGQuerryReq::create(index, count), superClass);
}

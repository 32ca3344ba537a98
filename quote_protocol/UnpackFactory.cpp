/*
 * Turns a request's main and sub function numbers into the object that will hold its reply. There
 * are two independent routes: replyClassName picks a group table and baseRes creates the named
 * class through the class registry, while gpbMessage names a protobuf message and newGpbMessage
 * builds it from the generated schema. Main function 1 with sub functions 21 to 25 is found only
 * on the protobuf route, so baseRes gives null for those pairs. The tables are built on first use
 * and only read afterwards.
 */
#include "quote_protocol/UnpackFactory.h"

#include "net/NUV_BaseRes.h"
#include "quote.pb.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <map>

namespace {

std::optional<std::string> lookup(const std::map<int, const char*>& table, int key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return std::string(it->second);
}

} // namespace

// The path matters for sub function 16 alone, and only its beginning is compared:
// "quote/codelist?x=1" gives NUV_CodeListRes.
std::optional<std::string> UnpackFactory::mf_hq(int16_t subFun, const std::string& path) {
    // The older binary quote replies are named here too, so that their calls can succeed.
    static const std::map<int, const char*> table = {
        {2, "NUV_PaiXuRes"},      {3, "NUV_ZiXuanRes"},
        {4, "NUV_KLineRes"},      {12, "NUV_BanKuaiRes"},
        {14, "NUV_FenShiZHRes"},  {15, "NUV_GGTTrdsesRes"},
        {16, "NUV_SGTTrdsesRes"}, {17, "NUV_GGQQRes"},
        {18, "NUV_TXBJRes"},      {19, "NUV_StockCodeCloudQuerryRes"},
        {20, "NUV_CXGQuerryRes"},
    };
    // (1, 16) is both the connect quota and the older code list: the path tells them apart.
    if (subFun == 16 && path.rfind("quote/codelist", 0) == 0) return std::string("NUV_CodeListRes");
    // Sub function 16 with any other path ends here and gives NUV_SGTTrdsesRes.
    return lookup(table, subFun);
}

std::optional<std::string> UnpackFactory::mf_rz(int16_t subFun) {
    static const std::map<int, const char*> table = {
        {1, "NUV_InitLoginRes"},          {2, "NUV_IdentifyingCodeRes"},
        {3, "NUV_UserLoginRes"},          {4, "NUV_SelectAllZiXuanRes"},
        {5, "NUV_UpdateAllZiXuanRes"},    {6, "NUV_AddZiXuanRes"},
        {7, "NUV_DeleteZiXuanRes"},       {8, "NUV_BindFundIdRes"},
        {9, "NUV_SelBindFundIdRes"},      {10, "NUV_ConfigFileRes"},
        {11, "NUV_TestSpeedRes"},         {12, "NUV_FeedbackSelectRes"},
        {13, "NUV_FeedbackAddRes"},       {14, "NUV_PersonalInfoSelectRes"},
        {15, "NUV_OldToNewAutoLoginRes"}, {16, "NUV_UserInFoPostRes"},
        {17, "NUV_UserInFoDownLoadRes"},  {18, "NUV_UserHeadImagePostRes"},
        {19, "NUV_GrayUpgradeRes"},       {20, "NUV_IdentifyingCodeFromPhoneRes"},
        {21, "NUV_AllZiXuanToCloudRes"},  {22, "NUV_DownloadFromCloudRes"},
        {23, "Tav_ThirdLoginRes"},        {24, "Tav_ThirdBindRes"},
        {25, "Tav_ThirdUnBindRes"},       {26, "Tav_ThirdQueryRes"},
        {27, "Tav_ThirdUpdateRes"},
    };
    return lookup(table, subFun);
}

std::optional<std::string> UnpackFactory::mf_zx(int16_t subFun) {
    static const std::map<int, const char*> table = {
        {6001, "NUV_ZHZiXunRes"},          {6002, "NUV_XinGuZiXunRes"},    {6003, "NUV_ZiXunContentRes"},
        {6004, "NUV_StockF10GSGKRes"},     {6005, "NUV_StockF10ZYGCRes"},  {6006, "NUV_StockF10FHSPRes"},
        {6007, "NUV_StockF10GBQKRes"},     {6008, "NUV_StockF10GDYJRes"},  {6009, "NUV_StockF10JJCGRes"},
        {6010, "NUV_StockF10CWXXRes"},     {6011, "NUV_StockF10LiRunRes"}, {6012, "NUV_StockF10ZCFZBRes"},
        {6013, "NUV_StockF10XJLLBRes"},    {6014, "NUV_newStockTitRes"},   {6015, "NUV_XGSXListRes"},
        {6016, "NUV_NewStockSGDetailRes"},
    };
    return lookup(table, subFun);
}

// Sub function numbers are unique only within a group: 6015 is NUV_WarnorderCleanRes here but
// NUV_XGSXListRes in mf_zx, so the main function has to choose the table first.
std::optional<std::string> UnpackFactory::mf_warn_push(int16_t subFun) {
    static const std::map<int, const char*> table = {
        {6015, "NUV_WarnorderCleanRes"},     {6100, "NUV_WarnOrderRes"},           {6101, "NUV_WarnQueryRes"},
        {6103, "NUV_MessageListQueryRes"},   {6104, "NUV_MessageContentQueryRes"}, {7002, "NUV_LastMsgQueryRes"},
        {7003, "NUV_MsgServicePushListRes"}, {7004, "NUV_MsgServicePushCountRes"}, {7007, "NUV_ClearMsgListRes"},
    };
    return lookup(table, subFun);
}

// Several main functions share a table: (5, 3) and (8, 3) both give NUV_UserLoginRes, and (3,
// 6100) and (1000, 6100) both give NUV_WarnOrderRes.
std::optional<std::string> UnpackFactory::replyClassName(int16_t mainFun, int16_t subFun, const std::string& path) {
    switch (mainFun) {
    case 1: return mf_hq(subFun, path);
    case 3:
    case 1000: return mf_warn_push(subFun);
    case 5:
    case 8: return mf_rz(subFun);
    case 6: return mf_zx(subFun);
    default: return std::nullopt;
    }
}

std::shared_ptr<NUV_BaseRes> UnpackFactory::baseRes(int16_t mainFun, int16_t subFun, const std::string& path) {
    auto name = replyClassName(mainFun, subFun, path);
    if (!name) return nullptr;
    // The registry finds a class by its text name, so the table entries must match the registered
    // class names letter for letter. The cast also gives null for a registered class that is not a
    // NUV_BaseRes.
    return std::dynamic_pointer_cast<NUV_BaseRes>(platform::ClassRegistry::create(*name));
}

// The names carry no package; newGpbMessage puts it in front before the lookup.
std::optional<std::string> UnpackFactory::gpbMessage(int16_t mainFun, int16_t subFun) {
    if (mainFun != 1) return std::nullopt;
    switch (subFun) {
    case 21: return std::string("multi_stock_united_rep");
    case 22: return std::string("multi_selectedStocks_rep");
    case 23: return std::string("codeList_rep");
    case 24: return std::string("multi_blockRank_rep");
    case 25: return std::string("multi_stockRank_rep");
    default: return std::nullopt;
    }
}

std::shared_ptr<google::protobuf::Message> UnpackFactory::newGpbMessage(int16_t mainFun, int16_t subFun) {
    auto name = gpbMessage(mainFun, subFun);
    if (!name) return nullptr;
    // Make sure the generated schema is linked and registered before looking the type up by name.
    (void)protobuf::multi_stock_united_rep::descriptor();
    // The pool wants the full name, so (1, 23) is looked up as "protobuf.codeList_rep". An unknown
    // name gives null.
    const auto* desc = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("protobuf." + *name);
    if (!desc) return nullptr;
    // The prototype is a shared default instance owned by the factory; it serves only to make new
    // messages and must not be changed or freed.
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(desc);
    if (!prototype) return nullptr;
    // The message and all it parses live in an arena that goes with the last reference to the message: a large
    // reply costs a few block allocations instead of one per row and text.
    auto arena = std::make_shared<google::protobuf::Arena>();
    auto* message = prototype->New(arena.get());
    // The returned pointer shares ownership of the arena but points at the message. The message is
    // therefore not deleted by itself; its memory goes when the arena does. Wrapping the raw
    // pointer in an ordinary shared_ptr would delete memory that the arena owns.
    return std::shared_ptr<google::protobuf::Message>(std::move(arena), message);
}

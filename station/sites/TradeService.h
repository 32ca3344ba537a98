#pragma once

#include <memory>
#include <string>

namespace station {

class SampleMarket;
class Station;

// One sample trade account: fund account, password, holder, branch code ("yybdm", a branch of the init login's
// "deptinfos") and kind ("ptjy" ordinary, "rzrq" margin).
struct TradeAccount {
    const char* account;
    const char* password;
    const char* name;
    const char* yybdm;
    const char* kind;
};

inline constexpr TradeAccount kOrdinaryTradeAccount{"880001", "111111", "张三", "001", "ptjy"};
inline constexpr TradeAccount kMarginTradeAccount{"990002", "222222", "李四", "002", "rzrq"};

// Whole lots the exchange takes orders in.
inline constexpr int kTradeLot = 100;

// The trade service the sample trade pages call, JSON by POST below "/api/trade/" over https only (a password
// travels); every answer carries "errCode" ("0" success) and "errMsg", and the CORS headers that pages loaded from
// files need (the preflight "OPTIONS" is answered too):
// - "login" {account, password}: the account's "token", "account", "name", "yybdm" and "kind"; a wrong password
//   is refused with "-1";
// - "logout" {token};
// - "holdings" {token}: the account's positions valued at the quote every quote endpoint shows now, and their sum;
// - "order" {token, code, side ("buy"/"sell"), price, quantity}: recorded when the price lies within the day's
//   limits and the quantity is whole lots; "orders" {token} lists them;
// - "newshares" {token}: the shares of the new-share list open for subscription today; "subscribe" {token, code
//   (the subscription code), quantity} records a subscription of whole units of 500 up to the share's ceiling;
// - "otc" {token}: the OTC product on sale;
// - "ticket" {token, functionKey}: the nine-item ticket data of an outside portal page.
// A call without a valid token answers "-2". The portal pages "/h5/portal/main.html" and "/h5/portal/target.html"
// record the "setUserDataAndTargetUrl" they receive, shown on the page and kept in `portal.received`.
void installTradeService(Station& station, std::shared_ptr<const SampleMarket> market);

// The address of the portal page, of its target for a function key, over the station's https side.
std::string tradePortalURL(const std::string& httpsBase);
std::string tradePortalTargetURL(const std::string& httpsBase, const std::string& functionKey);

} // namespace station

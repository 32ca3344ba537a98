#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <string>

namespace station {

class SampleMarket;
class Station;

// The message service and the alert service, JSON bodies in and out, one store per user identifier (taken as
// it comes: the app may send it encrypted):
// - POST "/api/msg-service/get_last_msg", "get_num_push_sms" (a page: "start", "num"), "get_count_push_sms"
//   ("typeCode" "0": every type) and "clear": messages of the types "1" price alerts, "2" announcements,
//   "3" new-share subscriptions, "7" new-share allotments, "8" activities, under "sms";
// - POST "/api/alarm/order/" keeps the price-alert conditions of "order" and answers their "orderId"s,
//   "/api/alarm/query/" lists them (orderId "0": all), "/api/alarm/smslist/" the alert-message types,
//   "/api/alarm/smscontent/" the alert messages of a type and "/api/alarm/clear/" clears them; without an
//   identifier errCode "-1".
// Every answer has "errCode" ("0" on success) and "errMsg"; texts are Chinese, stocks those of the market.
void installMessageService(Station& station, std::shared_ptr<const SampleMarket> market);

// The newest announcement (type "2") of the lists, as its list entry, for the push service; host is the station's
// "127.0.0.1:<port>".
platform::Value newestAnnouncement(std::shared_ptr<const SampleMarket> market, const std::string& host);
// The address of one of the activity pages, over plain http.
std::string activityPageURL(const std::string& host, size_t index);

} // namespace station

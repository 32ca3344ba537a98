// The rolling notice's feed: the three index quotes in trading time, the notices and today's new shares before the
// market opens, the notices at other times, and what a tap on a notice row opens.

#include "home/TavHomePageViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "shell/StockDetailOpener.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <cmath>
#include <regex>

namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

// The two strings are matched by position: 999999 goes with market 2, 399001 and 399006 with
// market 1. Adding or moving a code means doing the same in the other string.
constexpr const char* kIndexCodes = "999999,399001,399006";
constexpr const char* kIndexMarkets = "2,1,1";
// The share market's kind for the trading-time check.
constexpr int64_t kShareMarket = 3;

// A number or a number's text as an integer; anything else 0.
int64_t integerOf(const Value& value) {
    if (const auto* text = value.stringPtr()) return platform::text::integerValue(*text);
    return value.asInteger();
}

} // namespace

// --- The index quotes ---------------------------------------------------------------------------------------------

void TavHomePageViewController::requestIndexMarketData() {
    auto option = NUV_ProtobufReqManager::nuv_rankOption(33, 0, true, 0, 3, 0);
    // 4096 is bit 12 of the field mask. It is added, not or-ed, which is right only while
    // nuv_rankOption leaves that bit clear; a bit already set would carry into bit 13 and ask for
    // other fields.
    option->set_fields_bitmap(option->fields_bitmap() + 4096);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
        {NUV_ProtobufReqManager::nuv_selectStockReq(kIndexCodes, kIndexMarkets, option)}, this);
}

void TavHomePageViewController::autoRefresh() {
    // Outside trading time a refresh sends nothing, so the last quotes received stay in place.
    if (NUV_PublicMethod::isTradeTime(kShareMarket)) requestIndexMarketData();
}

// --- What the notice shows ------------------------------------------------------------------------------------------

bool TavHomePageViewController::isTodayNonWeekDay() {
    const std::string day = getWeekDayFromDate(platform::Clock::now());
    return day == "星期六" || day == "星期日";
}

// Gives 1 for the index quotes, 2 for notices alone and 3 for notices together with today's new
// shares. The callers compare these bare numbers, so a changed value has to be changed in
// refreshViewAndFrame, getBulletDataArr and sendIPOListRequestWithStartNum as well.
uint64_t TavHomePageViewController::displayRollNoticeViewStyle() {
    if (isTodayNonWeekDay()) return 2;
    // The time of day becomes one number: 09:05 is "0905", read as 905, which gives 3. The limits
    // are inclusive, so 06:00 still gives 2, 06:01 gives 3, 09:30 gives 1 and 15:01 is back at 2.
    const int64_t t =
        platform::text::integerValue(NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), "HHmm"));
    if (t >= 601 && t <= 929) return 3;
    if (t >= 930 && t <= 1500) return 1;
    return 2;
}

std::string TavHomePageViewController::filterHTMLLabelForStr(const std::string& text) {
    // Both patterns are compiled on the first call and kept, as building a regex is costly and
    // this runs for each notice. A tag needs at least one character between the brackets, so "<>"
    // stays, while plain text such as "a < b > c" loses its middle.
    static const std::regex tags("<[^>]+>", std::regex::icase);
    static const std::regex blanks("&nbsp;", std::regex::icase);
    // Blanks are removed, not turned into spaces: "<b>A</b>&nbsp;B" becomes "AB".
    return std::regex_replace(std::regex_replace(text, tags, ""), blanks, "");
}

std::string TavHomePageViewController::getIPOInfoDataStr() {
    return NUV_SettingManager::shareInstance()->IPOStockInfoStr;
}

ValueArray TavHomePageViewController::getBulletDataArr() {
    ValueArray bulletins;
    // Milliseconds, to match the unit validTime is compared in; with seconds, long-ended notices
    // would still count as valid.
    const double nowMs = platform::Clock::now().secondsSince1970 * 1000;
    for (const auto& record : NUV_SettingManager::shareInstance()->noticeArray) {
        if (!record.dictionaryPtr()) continue;
        // Works on a copy, so the notices in the shared settings keep their markup and gain no
        // flag.
        Value copy = record;
        // The flag decides where a tap leads in tavRollingNoticeViewSelectActionAtIndex: "0" opens
        // the message centre, "1" the new-share calendar.
        copy.set("IPOFlag", "0");
        copy.set("content", filterHTMLLabelForStr(record["content"].asString()));
        // A notice without a validity counts as ended.
        if (record["validTime"].number().value_or(0) > nowMs) bulletins.push_back(copy);
    }
    const std::string line = getIPOInfoDataStr();
    // The stored line can outlast the morning, so the style is checked again before it is added.
    // It comes after the notices, and can be the sole row when no notice is valid.
    if (!line.empty() && displayRollNoticeViewStyle() == 3)
        bulletins.push_back(Value::dictionary({{"IPOFlag", "1"}, {"content", line}, {"title", line}}));
    return bulletins;
}

void TavHomePageViewController::setShortcutNoticeShown(bool shown) {
    // Set before remeasure so that the shortcut card is measured with the new state.
    measures_.noticeShown = shown;
    remeasure(HomeCardKind::ShortcutMenu);
    const HomeCard& shortcuts = card(HomeCardKind::ShortcutMenu);
    if (shortcuts.view) {
        // Changes the height alone; layoutCards then places the cards around it, so it has to come
        // last. If the card has no view yet, just the measure is updated.
        auto frame = shortcuts.view->frame();
        frame.size.height = shortcuts.height;
        shortcuts.view->setFrame(frame);
    }
    layoutCards();
}

void TavHomePageViewController::refreshViewAndFrame() {
    if (!rollingNoticeView) return;
    // In trading time the quotes replace the notices altogether, so the notices are not even
    // gathered.
    if (displayRollNoticeViewStyle() == 1) {
        rollingNoticeView->setHidden(false);
        rollingNoticeView->setMarketIndexDataSource(indexRows());
        setShortcutNoticeShown(true);
        return;
    }
    const ValueArray bulletins = getBulletDataArr();
    // With nothing to show, the row is hidden and the shortcut card gives up its space too; hiding
    // the view alone would leave a gap.
    if (bulletins.empty()) {
        rollingNoticeView->setHidden(true);
        setShortcutNoticeShown(false);
        return;
    }
    rollingNoticeView->setHidden(false);
    if (!getIPOInfoDataStr().empty())
        rollingNoticeView->setBulletinIPODataSource(bulletins);
    else
        rollingNoticeView->setMessageSource(bulletins);
    setShortcutNoticeShown(true);
}

// --- Today's new shares ---------------------------------------------------------------------------------------------

void TavHomePageViewController::sendIPOListRequestWithStartNum(int64_t) {
    // The new-share line is shown only in style 3, so at other times the request would bring
    // nothing to display.
    if (displayRollNoticeViewStyle() != 3) return;
    NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(
        std::static_pointer_cast<URLDataReceiverDelegate>(sharedAs<TavHomePageViewController>()));
}

std::optional<std::string>
TavHomePageViewController::getIPOStockTipInfo(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& records) {
    // One record named A gives "今日新股：A 可申购"; three records starting with A give "今日新股：A等3只新股可申购".
    // Only the first name is shown, and a null first record leaves it blank.
    if (records.empty()) return std::nullopt;
    const std::string name = records.front() ? records.front()->zqmc.value_or("") : "";
    if (records.size() == 1) return "今日新股：" + name + " 可申购";
    return "今日新股：" + name + "等" + std::to_string(records.size()) + "只新股可申购";
}

// The index quotes and today's new shares; true when the reply was one of them.
bool TavHomePageViewController::handleFeedReply(const ReceiverData& reply) {
    if (auto selected = reply.messageAs<protobuf::multi_selectedStocks_rep>()) {
        // A reply without a result set still belongs to this feed, so it returns true and the
        // previous quotes stay.
        if (selected->reps_size() < 1) return true;
        // Each row is copied into its own shared record, because the originals belong to the reply
        // and go away with it.
        std::vector<TavRollingNoticeView::Record> records;
        for (const auto& row : selected->reps(0).rep().dataarr())
            records.push_back(std::make_shared<protobuf::stock_details_data>(row));
        if (rollingNoticeView) rollingNoticeView->setDataSource(std::move(records));
        return true;
    }
    if (auto shares = reply.dataAs<NUV_newStockTitRes>()) {
        // A failed request keeps the line from the last good reply.
        if (shares->code != "0") return true;
        // In the same form as fxrq, so the dates can be compared as text; a record without a date
        // never matches.
        const std::string today = NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), "yyyyMMdd");
        std::vector<std::shared_ptr<NUV_newStockTitArr>> kept;
        for (const auto& record : shares->stockArr.value_or(std::vector<std::shared_ptr<NUV_newStockTitArr>>{}))
            if (record && record->fxrq.value_or("") == today) kept.push_back(record);
        auto settings = NUV_SettingManager::shareInstance();
        if (kept.empty()) {
            // Stops an earlier day's shares from being announced when none are on offer today.
            settings->IPOStockInfoStr.clear();
            return true;
        }
        // Stored before the refresh, which reads the line back through getIPOInfoDataStr; the
        // other way round the notice would be built from the old text.
        settings->IPOStockInfoStr = getIPOStockTipInfo(kept).value_or("");
        refreshViewAndFrame();
        return true;
    }
    return false;
}

// --- Row taps
// -----------------------------------------------------------------------------------------------------------

void TavHomePageViewController::tavRollingNoticeViewSelectActionAtIndex(int64_t, const Value& dic, int64_t type) {
    // The type is checked first because index rows are quotes, with a stock code, market and kind
    // in place of the notice fields read below.
    if (type == TavRollingNoticeView::kTypeIndices) {
        jumpToStockDetailControllerWithCode(dic["stockCode"].asString(), integerOf(dic["marketID"]),
                                            integerOf(dic["stockType"]));
        return;
    }
    if (dic["IPOFlag"].asString() == "1") {
        jumpToIPOStockVC();
        return;
    }
    auto centre = UQ_MeMessageCenterController::create();
    // Chosen before the push, so the centre opens on this segment instead of switching after it
    // appears.
    centre->setCurrentSegmentIndex(1);
    centre->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(centre, false);
}

void TavHomePageViewController::jumpToStockDetailControllerWithCode(const std::string& code, int64_t marketID,
                                                                    int64_t type) {
    // A record holding just the code, market and kind stands in for a full quote; its other fields
    // stay at their defaults, so the detail screen cannot take prices from it.
    auto record = std::make_shared<protobuf::stock_details_data>();
    record->set_stock_code(code);
    record->set_marketid(int32_t(marketID));
    record->set_wtype(int32_t(type));
    StockDetailOpener::open(navigationController().get(), {.stock = record});
}

void TavHomePageViewController::jumpToIPOStockVC() {
    auto calendar = UQ_NewStockNewsViewController::create();
    calendar->setTitleName("新股日历");
    calendar->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(calendar, true);
}

/*
 * Makes the screens that the router opens and fills each from loosely typed data, such as a pushed
 * message's payload. A screen is created by class name and then set up through the interface it
 * implements; when either is lacking, the caller gets null and has nothing to push. Stock screens
 * go through StockDetailOpener, and web addresses through a scheme check. No method here pushes a
 * screen: the caller gets it ready to show, with the bottom bar hidden where that is wanted.
 */
#include "shell/UQ_MainReciveDataVC.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Date.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/ui/ViewController.h"
#include "shell/BaseScreen.h"
#include "shell/NewsPageScreen.h"
#include "shell/OlderNewsDetailScreen.h"
#include "shell/PushMessageScreen.h"
#include "shell/StockDetailOpener.h"
#include "shell/StockKeyboardScreen.h"
#include "web/UQ_NetWebViewController.h"

using platform::Value;
namespace ui = platform::ui;

namespace {

// Creates the screen and stores its interface pointer in seam. That raw pointer refers to the same
// object, so it is valid only while the returned screen is held. A class that is unknown or lacks
// the interface gives null in both places, so testing the returned screen is enough before using
// seam.
template <class Seam>
std::shared_ptr<ui::ViewController> make(const char* className, Seam** seam) {
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(className));
    *seam = dynamic_cast<Seam*>(screen.get());
    return *seam ? screen : nullptr;
}

std::shared_ptr<ui::ViewController> keyboard(int64_t dataType, int64_t type, bool toWarnSetting) {
    StockKeyboardScreen* seam = nullptr;
    auto screen = make(UQ_MainReciveDataVC::kKeyBoardClass, &seam);
    if (!screen) return nullptr;
    seam->setKeyBoardDataType(dataType);
    seam->setKeyBoardType(type);
    // Set only when true; otherwise the screen keeps its own default.
    if (toWarnSetting) seam->setToWarnSetting(true);
    return screen;
}

// A text field that may come as a number.
std::string textOf(const Value& value) {
    if (value.isString()) return value.asString();
    if (value.isNumber()) return value.description();
    // Any other kind of value reads as empty text, which the callers use as the sign of a field
    // that is not there.
    return "";
}

} // namespace

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createKeyBoardVC(const Value& data) {
    return keyboard(1, 0, data.isString() && data.asString() == kToWarnSetting);
}

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createKeyBoardTradeVC() { return keyboard(1, 1, false); }

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createKeyBoardTradeGGTVC() { return keyboard(0, 1, false); }

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createFSKLineVC(const Value& row) {
    // A row is held by value and never counts as a null record, so null here means that the screen
    // could not be made.
    return StockDetailOpener::make({.stock = row});
}

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createNewsDetailVC(const Value& payload) {
    OlderNewsDetailScreen* seam = nullptr;
    auto screen = make(OlderNewsDetailScreen::kClassName, &seam);
    if (!screen) return nullptr;
    seam->setBPushInto(true);
    const Value& extras = payload["extras"];
    const std::string type = textOf(extras["type"]);
    if (type == "news") {
        // The news id travels through BaseScreen's reciveData, so the screen needs that base class
        // as well as the interface. Without it the page is still returned, but with no news handed
        // to it.
        if (auto base = std::dynamic_pointer_cast<BaseScreen>(screen))
            base->reciveData(Value(textOf(extras["newsId"])), 0);
    } else if (type.empty() || type == "text") {
        const auto time = platform::Date::fromSecondsSince1970(platform::text::doubleValue(textOf(extras["time"])));
        seam->setPushedText(textOf(extras["title"]),
                            NUV_Manage::nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(time),
                            textOf(extras["content"]));
    }
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::UQ_createNewsDetailWebVC(const Value& payload) {
    NewsPageScreen* seam = nullptr;
    auto screen = make(NewsPageScreen::kClassName, &seam);
    if (!screen) return nullptr;
    const Value& extras = payload["extras"];
    std::string newsId = textOf(extras["newsId"]);
    // The notice id is a fallback: when both fields hold text, the news id wins.
    if (newsId.empty()) newsId = textOf(extras["noticeId"]);
    // Both values reach the page as string literals, whatever the payload holds.
    const std::string station = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6).value_or("");
    // Builds the text of a script call with two arguments. The quoting by scriptLiteral keeps a
    // quote mark inside a value from ending the string early and changing the call. An unknown
    // station is passed as an empty string.
    seam->setPageFile(kPushNewsPage, "setMarketInfoIpAndId(" + platform::scriptLiteral(station) + "," +
                                         platform::scriptLiteral(newsId) + ")");
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<ui::ViewController> UQ_MainReciveDataVC::uq_createPushDetailVC(const Value& payload) {
    const Value& extras = payload["extras"];
    // Read through textOf, so the type may arrive as text or as a number before it is compared
    // with the codes below.
    const std::string type = textOf(extras["type"]);
    if (type == "1") {
        const Value& market = extras["marketid"];
        // The market may come as text or as a number. The text "12" is parsed to 12, and text that
        // does not begin with a number gives 0.
        const int64_t marketId = market.isString() ? std::atoll(market.asString().c_str()) : market.asInteger();
        auto screen =
            StockDetailOpener::make({.stock = StockDetailOpening::Code{textOf(extras["stockcode"]), marketId}});
        if (screen) screen->setHidesBottomBarWhenPushed(true);
        return screen;
    }
    if (type == "2") {
        PushMessageScreen* seam = nullptr;
        auto screen = make(kMessageDetailClass, &seam);
        if (!screen) return nullptr;
        // The title and body come from the notification's own alert, while the time is read from
        // the extras.
        const Value& alert = payload["aps"]["alert"];
        seam->setTitleText(textOf(alert["title"]));
        seam->setContentText(textOf(alert["body"]));
        const Value& time = extras["time"];
        const double seconds = time.isString() ? std::atof(time.asString().c_str()) : time.asReal();
        seam->setTimeText(NUV_Manage::nuv_timeStempSwitchTime(seconds));
        screen->setHidesBottomBarWhenPushed(true);
        // Takes no argument, so whatever it needs must already be on the screen; keep it after the
        // three text setters.
        seam->setSourceContent();
        return screen;
    }
    if (type == "8") return uq_createNetWebVC(textOf(extras["url"]));
    return nullptr;
}

std::shared_ptr<ui::ViewController>
UQ_MainReciveDataVC::uq_createNetWebVC(const std::string& url, const std::shared_ptr<ui::ViewController>& made) {
    if (!isWebAddress(url)) return nullptr;
    UQ_NetWebViewController* web = nullptr;
    // Exactly one of these two lines fills web: make does for a new screen, the cast does for one
    // handed in. A given screen of another class leaves web null, and the test below then answers
    // null without changing that screen.
    auto screen = made ? made : make(kNetWebClass, &web);
    if (made) web = dynamic_cast<UQ_NetWebViewController*>(made.get());
    if (!screen || !web) return nullptr;
    screen->setHidesBottomBarWhenPushed(true);
    // Set before the screen is returned, so the address is in place by the time the caller shows
    // it.
    web->urlPath = url;
    return screen;
}

bool UQ_MainReciveDataVC::isWebAddress(const std::string& address) {
    const std::string scheme = platform::URLOpener::schemeOf(address);
    // The scheme must equal one of these two names; an address with a scheme such as "tel" or
    // "file" is refused.
    return scheme == "http" || scheme == "https";
}

// The Me screen's account header: the weather from the index quote (hand-made rows and the station's own reply on
// the test clock) and the header refresh from the settings store.
#include "me/MeAccountHeader.h"
#include "me/MeMarketWeather.h"
#include "me/TavAccountTopView.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/TavBaseViewController.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/quotes/SampleMarket.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using Top = TavAccountTopView;

void useAppResources() {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
}

bool showsImage(Top& top, const std::string& name) {
    auto shown = top.bgImageView()->image();
    auto expected = platform::Image::named(name);
    return shown && expected && shown->size() == expected->size() && shown->argb32() == expected->argb32();
}

std::string title(Top& top) { return top.nameButton()->titleForState(platform::ui::ControlStateNormal).value_or(""); }

// A header as the Me screen makes it: 165 high on a 375-point screen, over the initial ground.
std::shared_ptr<Top> newHeader() {
    auto top = Top::create(Rect(0, 0, 375, 165));
    top->bgImageView()->setImage(platform::Image::named(Top::kInitialImage));
    return top;
}

// An index row with its status and its change as the quote word packs it: mantissa and decimal digits.
protobuf::stock_details_data indexRow(int status, int32_t mantissa, int32_t digits) {
    protobuf::stock_details_data row;
    row.set_wstockstatus(status);
    row.set_nzdf(int32_t(uint32_t(mantissa) << 4 | uint32_t(digits) << 2));
    return row;
}

std::shared_ptr<ReceiverData> replyWith(const std::vector<protobuf::stock_details_data>& rows) {
    auto message = std::make_shared<protobuf::multi_selectedStocks_rep>();
    auto* page = message->add_reps()->mutable_rep();
    for (const auto& row : rows) *page->add_dataarr() = row;
    auto reply = ReceiverData::create();
    reply->messageData = message;
    return reply;
}

} // namespace

TEST(AccountHeaderTest, WeatherOfHandMadeIndexRows) {
    useAppResources();
    struct Case {
        const char* what;
        std::vector<protobuf::stock_details_data> rows;
        uint64_t type;
        const char* text;
        const char* image;
    };
    const std::vector<Case> cases = {
        // 0.2 in single precision is a little above 0.2 once widened.
        {"0.2 exactly", {indexRow(3, 20, 2)}, 2, "股市天气：晴", "Image_rise"},
        {"-0.2 exactly", {indexRow(3, -20, 2)}, 4, "股市天气：雨", "Image_crash"},
        {"0.19", {indexRow(2, 19, 2)}, 3, "股市天气：阴", "Image_steady"},
        {"-0.19 at noon", {indexRow(4, -19, 2)}, 3, "股市天气：阴", "Image_steady"},
        {"up 2.5 before the open", {indexRow(1, 250, 2)}, 1, "股市天气：休市", "Image_suspended"},
        {"down 3 after the close", {indexRow(5, -300, 2)}, 1, "股市天气：休市", "Image_suspended"},
        {"several rows: the last",
         {indexRow(3, 100, 2), indexRow(3, -100, 2), indexRow(3, 5, 2)},
         3,
         "股市天气：阴",
         "Image_steady"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto top = newHeader();
        EXPECT_TRUE(MeMarketWeather::processReply(replyWith(c.rows), *top));
        EXPECT_EQ(top->weatherType(), c.type);
        EXPECT_EQ(top->weatherLabel()->text(), c.text);
        EXPECT_TRUE(showsImage(*top, c.image));
    }
    EXPECT_EQ(MeMarketWeather::getWeatherTypeFromRange(std::nanf("")), 3u);
    EXPECT_EQ(MeMarketWeather::getWeatherTypeFromRange(0.2f), 2u);
    EXPECT_EQ(MeMarketWeather::getWeatherTypeFromRange(0.19999f), 3u);
    // Types outside the table show the closed market.
    EXPECT_EQ(Top::getLabelTextFromWeather(9), "股市天气：休市");
    EXPECT_EQ(Top::getImageNameFromWeather(0), "Image_suspended");
}

TEST(AccountHeaderTest, NewHeaderAndRepeatedTypeAndRepliesWithoutRows) {
    useAppResources();
    auto top = newHeader();
    EXPECT_EQ(top->weatherType(), 0u);
    EXPECT_EQ(top->weatherLabel()->text(), "股市天气晴");
    EXPECT_TRUE(showsImage(*top, "image_suspended"));
    EXPECT_FALSE(showsImage(*top, "Image_suspended"));
    EXPECT_EQ(title(*top), "登录");
    EXPECT_EQ(top->sloganLabel()->text(), "登录查看账户资产");
    EXPECT_EQ(top->nameButton()->frame(), Rect(30, 64, 160, 34));
    EXPECT_EQ(top->sloganLabel()->frame(), Rect(30, 104, 200, 23));
    EXPECT_EQ(top->weatherLabel()->frame(), Rect(265, 110, 110, 17));

    // Replies that carry no index row change nothing.
    auto empty = ReceiverData::create();
    empty->messageData = std::make_shared<protobuf::multi_selectedStocks_rep>();
    auto other = ReceiverData::create();
    other->messageData = std::make_shared<protobuf::multi_stock_united_rep>();
    for (const auto& reply : {empty, other, replyWith({}), std::shared_ptr<ReceiverData>()})
        EXPECT_FALSE(MeMarketWeather::processReply(reply, *top));
    EXPECT_EQ(top->weatherType(), 0u);
    EXPECT_EQ(top->weatherLabel()->text(), "股市天气晴");

    // The same type again sets neither text nor picture.
    MeMarketWeather::processReply(replyWith({indexRow(3, 50, 2)}), *top);
    top->weatherLabel()->setText("marker");
    top->bgImageView()->setImage(nullptr);
    MeMarketWeather::processReply(replyWith({indexRow(3, 80, 2)}), *top);
    EXPECT_EQ(top->weatherLabel()->text(), "marker");
    EXPECT_FALSE(top->bgImageView()->image());
    MeMarketWeather::processReply(replyWith({indexRow(5, 80, 2)}), *top);
    EXPECT_EQ(top->weatherLabel()->text(), "股市天气：休市");
}

namespace {

struct LoginTaps : TavAccountTopViewDelegate {
    int taps = 0;
    void onHeaderLoginButtonClick() override { ++taps; }
};

struct RiskMarks {
    std::vector<std::pair<std::string, std::string>> set;
    MeAccountHeader::RiskMarkSetter setter() {
        return [this](const std::string& e, const std::string& d) { set.emplace_back(e, d); };
    }
};

platform::Value param(const std::string& name, const std::string& value) {
    auto data = NUV_ParamData::create();
    data->param_name = name;
    data->param_value = value;
    return platform::Value(std::static_pointer_cast<platform::Object>(data));
}

} // namespace

TEST(AccountHeaderTest, HeaderRefreshByLoginState) {
    useAppResources();
    auto settings = NUV_SettingManager::shareInstance();
    settings->h5UserInfoDic = {{"name", platform::Value("张三")}};
    settings->riskInfoDic = {{"yxrq", platform::Value("20260310")}, {"xtsj", platform::Value("20260304")}};
    settings->paramsArray = {param("supportRZRQ", "1"), param("topPersonalInfo", "稳健投资"),
                             platform::Value("not a parameter")};

    auto top = newHeader();
    auto taps = std::make_shared<LoginTaps>();
    top->delegate = taps;
    top->nameButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps->taps, 1);

    RiskMarks marks;
    // Logged out: the prompt, whatever the store holds, and the mark cleared each time.
    for (int appearance = 0; appearance < 2; ++appearance) {
        EXPECT_EQ(MeAccountHeader::setUserNameOfTopView(*top, false, marks.setter()), std::nullopt);
        EXPECT_EQ(title(*top), "登录");
        EXPECT_EQ(top->sloganLabel()->text(), "登录查看账户资产");
    }
    EXPECT_EQ(marks.set, (std::vector<std::pair<std::string, std::string>>{{"", ""}, {"", ""}}));

    // Trade login: name, slogan and the assessment's expiry.
    marks.set.clear();
    EXPECT_EQ(MeAccountHeader::setUserNameOfTopView(*top, true, marks.setter()), std::string("张三"));
    EXPECT_EQ(title(*top), "张三");
    EXPECT_EQ(top->sloganLabel()->text(), "稳健投资");
    EXPECT_EQ(marks.set, (std::vector<std::pair<std::string, std::string>>{{"20260310", "20260304"}}));

    // An empty name keeps the title; without the slogan parameter and the risk data both stay as they were.
    settings->h5UserInfoDic = {{"name", platform::Value("")}};
    settings->paramsArray.clear();
    settings->riskInfoDic.clear();
    marks.set.clear();
    EXPECT_EQ(MeAccountHeader::setUserNameOfTopView(*top, true, marks.setter()), std::nullopt);
    EXPECT_EQ(title(*top), "张三");
    EXPECT_EQ(top->sloganLabel()->text(), "稳健投资");
    EXPECT_TRUE(marks.set.empty());

    // No trade data at all with a trade login: the prompt again.
    settings->h5UserInfoDic.clear();
    EXPECT_EQ(MeAccountHeader::setUserNameOfTopView(*top, true, nullptr), std::nullopt);
    EXPECT_EQ(title(*top), "登录");
}

namespace {

// A broker screen that feeds a header as the Me screen does on each appearance.
class WeatherHost : public TavBaseViewController {
    APP_OBJECT(WeatherHost, TavBaseViewController)
public:
    std::shared_ptr<Top> topView;
    int failures = 0;

    void viewDidLoad() override {
        TavBaseViewController::viewDidLoad();
        topView = newHeader();
        view()->addSubview(topView);
    }
    void viewWillAppear(bool animated) override {
        TavBaseViewController::viewWillAppear(animated);
        MeMarketWeather::requestIndexMarketData(this);
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        MeMarketWeather::processReply(reply, *topView);
    }
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>&, const std::optional<platform::Error>&) override {
        ++failures;
    }

protected:
    WeatherHost() = default;
};

class MarketWeatherTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 0, 0); // a Wednesday in the morning session
    }

    std::shared_ptr<WeatherHost> showHost() {
        auto host = WeatherHost::create();
        show(host);
        EXPECT_TRUE(advanceAndWaitForReplies());
        return host;
    }

    std::vector<protobuf::multi_selectedStocks_req> received() {
        std::vector<protobuf::multi_selectedStocks_req> out;
        for (const auto& request : at(0).capturedRequests("/api/quote/pb_selected")) {
            protobuf::multi_selectedStocks_req message;
            EXPECT_TRUE(message.ParseFromString(request.body));
            out.push_back(message);
        }
        return out;
    }

    // The weather the station's own index gives at the clock's time.
    uint64_t expectedType(int date, int time) {
        station::SampleMarket market(at(0).options().seed);
        const auto* index = market.find(2, "000300");
        EXPECT_TRUE(index);
        const auto quote = market.quote(*index, date, time);
        if (quote.status < 2 || quote.status > 4) return Top::kWeatherClosed;
        if (quote.changePercent >= 0.2) return Top::kWeatherRise;
        if (quote.changePercent <= -0.2) return Top::kWeatherCrash;
        return Top::kWeatherSteady;
    }
};

} // namespace

TEST_F(MarketWeatherTest, OneIndexRequestPerAppearanceAndItsWeatherShows) {
    auto host = showHost();
    auto requests = received();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].reqs_size(), 1);
    const auto& asked = requests[0].reqs(0);
    EXPECT_EQ(asked.pszcodes(), "000300");
    EXPECT_EQ(asked.marketlist(), "2");
    EXPECT_EQ(asked.options().wtype(), 33);
    EXPECT_EQ(asked.options().bsort(), 0);
    EXPECT_TRUE(asked.options().bdirect());
    EXPECT_EQ(asked.options().wfrom(), 0);
    EXPECT_EQ(asked.options().wcount(), 1);
    EXPECT_EQ(uint64_t(asked.options().fields_bitmap()), 0x80001000u);
    const uint64_t type = expectedType(20260304, 100000);
    EXPECT_NE(type, Top::kWeatherClosed);
    EXPECT_EQ(host->topView->weatherType(), type);
    EXPECT_TRUE(showsImage(*host->topView, Top::getImageNameFromWeather(type)));

    // Covered and uncovered: one more request; after the close the market shows closed.
    clock().setLocal(2026, 3, 4, 20, 0, 0);
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(host->topView->weatherType(), Top::kWeatherClosed);
    EXPECT_EQ(host->topView->weatherLabel()->text(), "股市天气：休市");
    EXPECT_TRUE(showsImage(*host->topView, "Image_suspended"));
}

TEST_F(MarketWeatherTest, FailedOrEmptyRepliesChangeNothing) {
    struct Case {
        const char* what;
        station::Fault fault;
    };
    protobuf::multi_selectedStocks_rep noReps;
    const std::vector<Case> cases = {
        {"HTTP 500", station::Fault::statusCode(500)},
        {"dropped connection", station::Fault::dropConnection()},
        {"malformed body", station::Fault::malformedBody()},
        {"no repsArray", station::Fault::statusCode(200, noReps.SerializeAsString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at(0).clearFaults();
        at(0).setFault("/api/quote/pb_selected", c.fault);
        auto host = showHost();
        // A dropped connection is tried again.
        EXPECT_FALSE(received().empty());
        at(0).clearCaptured();
        EXPECT_EQ(host->topView->weatherType(), 0u);
        EXPECT_EQ(host->topView->weatherLabel()->text(), "股市天气晴");
        EXPECT_TRUE(showsImage(*host->topView, "image_suspended"));
        window->setHidden(true);
    }
}

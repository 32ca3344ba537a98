// The quote-field panel fed with combined replies fetched from the development station, some of them turned into
// other kinds of security by hand where the station sends no such stock.
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/NUV_StockInformationViewDelegate.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Rect;
namespace ui = platform::ui;
using Reply = protobuf::stock_united_rep;
using Panel = NUV_StockInformationView;

namespace {

class Fetcher : public URLDataReceiverDelegate,
                public NUV_RequestWithBaseReq,
                public std::enable_shared_from_this<Fetcher> {
public:
    std::shared_ptr<Reply> reply;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override {
        auto united = data->messageAs<protobuf::multi_stock_united_rep>();
        if (united && united->reps_size() > 0) reply = std::make_shared<Reply>(united->reps(0));
    }
};

class Listener : public NUV_StockInformationViewDelegate {
public:
    std::vector<bool> calls;
    void NUV_StockInformationViewDidClick(bool expanded) override { calls.push_back(expanded); }
};

std::string text(int32_t word) { return NFloat::initWithValue(word)->toString(); }

std::vector<std::string> texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> out{"最新价", "涨跌", "涨幅"};
    for (auto key : keys) out.push_back(NUV_LocalizedText(key));
    return out;
}

std::string keyOf(const std::shared_ptr<UQ_SkinCollector>& c) { return c ? c->collectorKey().value_or("") : "?"; }

class StockInformationViewTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情")});
        clock();
    }

    // The stock's details with its time-sharing points and 20 ticks, as the detail screen asks them.
    std::shared_ptr<Reply> fetch(int64_t market, const std::string& code) {
        using M = NUV_ProtobufReqManager;
        auto fetcher = std::make_shared<Fetcher>();
        auto stock = M::nuv_stockUnitedReq(market, code, 0, 0);
        stock->set_fields_bitmap(NUV_FSKLineHorViewController::kFieldsBitMap);
        M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, 0), M::nuv_fbReq(20));
        M::nuv_sendMultiStockUnitedReq({stock}, fetcher.get());
        EXPECT_TRUE(advanceAndWaitForReplies());
        EXPECT_TRUE(fetcher->reply);
        return fetcher->reply ? fetcher->reply : std::make_shared<Reply>();
    }

    static std::shared_ptr<UQ_SkinCollector> color(const std::string& key) {
        return UQ_SkinCollector::skinCollectorWithCollectorKey(key, 2);
    }

    // A panel styled as the detail screen styles it, at the screen's width and 120 points (taller screens scaled).
    std::shared_ptr<Panel> panel(const std::shared_ptr<Reply>& reply, bool indexType = false) {
        const auto size = ui::Screen::main().bounds().size;
        const double k = size.height / 667 >= 1 ? size.height / 667 : 1;
        const double f = size.width / 375;
        auto p = Panel::create(Rect{0, 0, size.width, 120 * k}, reply, indexType);
        p->setNormalHeight(120 * k);
        p->setOtherColor(color("FSKLine_FontColor_ZiDuanValue"));
        p->setView_topBakcgroundView_Color(color("HangQing_HS_Cell_backgrounTop_Color"));
        p->setView_BottomBakcgroundView_Color(color("News_Color_ListCellSeparator"));
        p->setView_ContentBakcgroundView_Color(color("HangQing_HS_Cell_background_Color"));
        p->setTitleFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", int(f * 12)));
        p->setXjFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", int(f * 32)));
        p->setZdFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", int(f * 13)));
        p->setOtherFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", int(f * 13)));
        p->setTitleColor(color("FSKLine_FontColor_ZiDuanTitle"));
        p->setNormalMoreImageName("hangqing_detail_More");
        p->setSelectMoreImageName("hangqing_detail_Close");
        return p;
    }

    static std::shared_ptr<Reply> kind(const std::shared_ptr<Reply>& base, int codeType) {
        auto r = std::make_shared<Reply>(*base);
        r->mutable_details_data()->set_wtype(codeType);
        return r;
    }
};

} // namespace

TEST_F(StockInformationViewTest, EachKindGetsItsFieldListWithItsValues) {
    auto stock = fetch(2, "600000");
    // The station sends code type 0 for indices today: the index kind comes from the code type.
    auto index = kind(fetch(2, "000001"), 16);
    auto neeq = fetch(4, "430008");
    ASSERT_EQ(neeq->details_data().marketid(), 4);
    const auto& d = stock->details_data();

    auto repo = kind(stock, 32);
    repo->mutable_details_data()->mutable_ad()->set_zkts(3);
    auto fund = kind(stock, 4);
    fund->mutable_details_data()->mutable_ad()->set_zkts(7);
    auto hongKong = kind(stock, 257);
    auto* hcd = hongKong->mutable_details_data()->mutable_hcd();
    hcd->set_cas_refprice(NFloat::dataWith(10.23, 0, 2));
    hcd->set_cas_lowprice(NFloat::dataWith(9.72, 0, 2));
    hcd->set_cas_upprice(NFloat::dataWith(10.75, 0, 2));
    hcd->set_qty(NFloat::dataWith(1000, 0, 0));
    hcd->set_direction("B");
    hcd->set_starttime(101500);
    auto connect = kind(stock, 517);
    connect->mutable_details_data()->mutable_hcd()->set_qty(NFloat::dataWith(1200, 0, 0));
    connect->mutable_details_data()->mutable_hcd()->set_direction("S");

    const auto shortTitles = {"HQ_List_Title_JK",  "HQ_List_Title_ZS",  "HQ_GGXQ_Title_CJE",  "HQ_GGXQ_Title_NP",
                              "HQ_GGXQ_Title_ZG",  "HQ_GGXQ_Title_ZF",  "HQ_GGXQ_Title_WP",   "HQ_GGXQ_Title_ZD",
                              "HQ_List_Title_SYL", "HQ_GGXQ_Title_HSL", "HQ_List_Title_LTSZ", "HQ_GGXQ_Title_ZSZ",
                              "HQ_GGXQ_Title_CJL"};
    auto shortWith = [&](std::initializer_list<const char*> extra) {
        auto out = texts(shortTitles);
        for (auto key : extra) out.push_back(NUV_LocalizedText(key));
        return out;
    };
    const std::string lots = NUV_LocalizedText("HQ_GGXQ_Unit_Shou"), shares = NUV_LocalizedText("HQ_GGXQ_Unit_gu");
    struct Case {
        const char* name;
        std::shared_ptr<Reply> reply;
        std::vector<std::string> titles;
        size_t values, fonts;
        std::vector<std::pair<size_t, std::string>> some;
    };
    const auto& i = index->details_data();
    const Case cases[] = {
        {"index",
         index,
         texts({"HQ_List_Title_JK", "HQ_List_Title_ZS", "HQ_GGXQ_Title_CJE", "HQ_GGXQ_Title_ZG", "HQ_GGXQ_Title_ZD",
                "HQ_GGXQ_Title_ZJS", "HQ_GGXQ_Title_PJS", "HQ_GGXQ_Title_DJS", "HQ_GGXQ_Title_CJL",
                "HQ_GGXQ_Title_ZF"}),
         13,
         13,
         {{0, text(i.nzjcj())},
          {8, std::to_string(i.wzjs())},
          {9, std::to_string(i.wpjs())},
          {10, std::to_string(i.wdjs())},
          {11, text(i.ncjss()) + lots},
          {12, text(i.nzf()) + "%"}}},
        {"stock",
         stock,
         texts({"HQ_List_Title_JK",    "HQ_List_Title_ZS",    "HQ_GGXQ_Title_CJE",  "HQ_GGXQ_Title_NP",
                "HQ_GGXQ_Title_ZG",    "HQ_GGXQ_Title_HSL",   "HQ_GGXQ_Title_WP",   "HQ_GGXQ_Title_ZD",
                "HQ_List_Title_SYL_D", "HQ_List_Title_XS",    "HQ_Status_Ceiling",  "HQ_List_Title_SYL_J",
                "HQ_List_Title_ZS_",   "HQ_Status_Limitdown", "HQ_List_Title_ZGB",  "HQ_GGXQ_Title_ZSZ",
                "HQ_List_Title_LB",    "HQ_List_Title_LTGB",  "HQ_List_Title_LTSZ", "HQ_List_Title_WB",
                "HQ_GGXQ_Title_CJL",   "HQ_GGXQ_Title_ZF",    "HQ_FSKLineHor_JJ"}),
         26,
         26,
         {{0, text(d.nzjcj())},
          {6, text(stock->tradedetail_data().nselp())},
          {9, text(stock->tradedetail_data().nbuyp())},
          {12, text(d.ext_d().new_vol())},
          {15, text(d.ncjss()) + lots},
          {17, text(d.ext_d().zgb())},
          {20, text(d.ext_d().ltg())},
          {25, text(d.ext_d().ma_price())}}},
        {"bond",
         kind(stock, 32),
         shortWith({}),
         16,
         16,
         {{11, "--"}, {12, text(d.nhsl()) + "%"}, {13, "--"}, {14, "--"}}},
        {"repo bond",
         repo,
         shortWith({"HQ_GGXQ_Title_SJZKTS"}),
         17,
         16,
         {{11, text(d.nsyl())}, {12, "--"}, {13, text(d.nltp())}, {16, "3天"}}},
        {"fund", fund, shortWith({"HQ_GGXQ_Title_SJZKTS"}), 17, 16, {{15, text(d.ncjss()) + lots}, {16, "7天"}}},
        // Code type 257 counts as a Shenzhen connect listing too, so it shows no unmatched volume or direction.
        {"hong kong",
         hongKong,
         shortWith({"HQ_GGXQ_Title_SSJJCKJ", "HQ_GGXQ_Title_LJQJ", "HQ_GGXQ_Title_LJQJCKJ"}),
         17,
         17,
         {{15, text(d.ncjss()) + shares}, {16, "10.23 (9.72-10.75)"}}},
        {"shanghai connect",
         connect,
         shortWith({"HQ_GGXQ_Title_WPPL", "HQ_GGXQ_Title_FX"}),
         18,
         17,
         {{15, text(d.ncjss()) + shares}, {16, "1200"}, {17, "卖盘"}}},
        {"neeq",
         neeq,
         shortWith({"HQ_GGXQ_Title_LX", "HQ_GGXQ_Title_ZT"}),
         18,
         26,
         {{15, text(neeq->details_data().ncjss()) + lots}, {16, "创新层-两网及退市-协议转让"}, {17, "正常转让"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(c.reply);
        EXPECT_EQ(p->titleArray(), c.titles);
        EXPECT_EQ(p->valueArray().size(), c.values);
        EXPECT_EQ(p->fontArray().size(), c.fonts);
        EXPECT_EQ(p->titColorArray().size(), c.fonts);
        EXPECT_EQ(p->titleLabels().size(), c.titles.size() - 3);
        ASSERT_EQ(p->valueLabels().size(), c.values);
        for (const auto& [at, value] : c.some) {
            ASSERT_LT(at, p->valueArray().size()) << at;
            EXPECT_EQ(p->valueArray()[at], value) << at;
            EXPECT_EQ(p->valueLabels()[at]->text(), value) << at;
        }
    }
}

TEST_F(StockInformationViewTest, ChangeAndPercentCarryTheirSignsAndASuspendedStockShowsDashes) {
    auto stock = fetch(2, "600000");
    auto rising = std::make_shared<Reply>(*stock);
    rising->mutable_details_data()->set_nzd(NFloat::dataWith(0.25, 0, 2));
    rising->mutable_details_data()->set_nzdf(NFloat::dataWith(2.5, 0, 2));
    auto p = panel(rising);
    EXPECT_EQ(p->valueArray()[1], "+0.25");
    EXPECT_EQ(p->valueArray()[2], "+2.50%");

    auto halted = std::make_shared<Reply>(*stock);
    auto* d = halted->mutable_details_data();
    d->set_bsuspended(true);
    d->set_nzd(0);
    d->set_nzdf(0);
    d->set_ncjss(0);
    d->set_nlimup(0);
    p = panel(halted);
    const auto& v = p->valueArray();
    EXPECT_EQ(v[0], NUV_LocalizedText("HQ_Status_Suspension"));
    EXPECT_EQ(v[1], "--");
    EXPECT_EQ(v[2], "--");
    EXPECT_EQ(v[13], "--");
    EXPECT_EQ(v[15], "--"); // no unit after the dashes
    EXPECT_EQ(v[4], text(d->nzrsp()));
    EXPECT_EQ(p->valueLabels()[0]->text(), v[0]);
    EXPECT_EQ(p->valueLabels()[1]->text(), "");
    EXPECT_EQ(p->valueLabels()[2]->text(), "");
    EXPECT_TRUE(p->bSuspended_);
}

TEST_F(StockInformationViewTest, NEEQTypeTextAndTransferStatus) {
    auto neeq = fetch(4, "430015");
    struct Case {
        std::optional<int> gzfc, lwts, gqzr, yxg;
        std::string status;
        std::string typeText;
        std::optional<std::string> statusText;
    };
    const Case cases[] = {
        {526, std::nullopt, 516, 528, "N", "基础层-竞价转让-优先股", "正常转让"},
        {527, 513, 514, std::nullopt, "Y", "创新层-两网及退市-协议转让", "首日挂牌"},
        {std::nullopt, std::nullopt, 515, std::nullopt, "D", "做市转让", "新增股票挂牌转让"},
        {std::nullopt, std::nullopt, std::nullopt, 528, "X", "优先股", "--"},
        {600, 600, 600, 600, "", "", std::nullopt},
    };
    // The station's own groups for this code.
    auto p = panel(neeq);
    EXPECT_EQ(p->valueArray()[16], "基础层-竞价转让-优先股");
    EXPECT_EQ(p->valueArray()[17], "正常转让");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeText);
        auto r = std::make_shared<Reply>(*neeq);
        auto* g = r->mutable_details_data()->mutable_gz_types();
        g->Clear();
        if (c.gzfc) g->set_gzfc_type(*c.gzfc);
        if (c.lwts) g->set_lwts_type(*c.lwts);
        if (c.gqzr) g->set_gqzr_type(*c.gqzr);
        if (c.yxg) g->set_yxg_type(*c.yxg);
        if (!c.status.empty()) g->set_zrzt(c.status);
        p = panel(r);
        EXPECT_EQ(p->setSanBanLeiXingValue(r), c.typeText);
        EXPECT_EQ(p->titleArray().size(), 18u); // the status title stays without a value
        ASSERT_EQ(p->valueArray().size(), c.statusText ? 18u : 17u);
        EXPECT_EQ(p->valueArray()[16], c.typeText);
        if (c.statusText) {
            EXPECT_EQ(p->valueArray()[17], *c.statusText);
        }
    }
}

TEST_F(StockInformationViewTest, FontsAndColoursFollowTheFieldIndex) {
    auto stock = fetch(2, "600000");
    auto falling = std::make_shared<Reply>(*stock);
    auto* d = falling->mutable_details_data();
    d->set_nzdf(NFloat::dataWith(-1.2, 0, 2));
    d->set_nzrsp(NFloat::dataWith(10, 0, 2));
    d->set_njrkp(NFloat::dataWith(10.5, 0, 2));
    auto p = panel(falling);
    const auto& fonts = p->fontArray();
    const auto& colors = p->titColorArray();
    ASSERT_EQ(fonts.size(), 26u);
    EXPECT_EQ(fonts[0]->pointSize(), 32);
    EXPECT_EQ(fonts[1]->pointSize(), 13);
    EXPECT_EQ(fonts[2]->pointSize(), 13);
    for (size_t n = 0; n < 3; ++n) EXPECT_EQ(keyOf(colors[n]), "HangQing_Color_ZDZDown") << n;
    EXPECT_EQ(keyOf(colors[3]), "HangQing_Color_ZDZUp"); // open above the previous close
    EXPECT_EQ(keyOf(colors[6]), "Hangqing_StockInfo_NP_color");
    EXPECT_EQ(keyOf(colors[9]), "Hangqing_StockInfo_WP_color");
    for (size_t n : {4u, 5u, 7u, 8u, 10u, 25u}) EXPECT_EQ(keyOf(colors[n]), "FSKLine_FontColor_ZiDuanValue") << n;

    // Rows past the ends of the lists (a repo bond's day count) take the plain value style.
    auto repo = std::make_shared<Reply>(*stock);
    repo->mutable_details_data()->set_wtype(32);
    repo->mutable_details_data()->mutable_ad()->set_zkts(2);
    p = panel(repo);
    ASSERT_EQ(p->valueLabels().size(), 17u);
    EXPECT_EQ(p->valueLabels()[16]->font().pointSize(), p->valueLabels()[5]->font().pointSize());
    EXPECT_EQ(p->valueLabels()[16]->textColor(), p->valueLabels()[5]->textColor());

    // Something that is no combined reply: titles without values, the colours as they were.
    const auto before = p->titColorArray();
    p->setInforData(std::static_pointer_cast<platform::Object>(NFloat::zero()));
    EXPECT_EQ(p->titleArray().size(), 16u); // the day-count row comes from a reply
    EXPECT_TRUE(p->valueArray().empty());
    EXPECT_TRUE(p->valueLabels().empty());
    EXPECT_EQ(p->titColorArray(), before);
    p->setInforData(std::shared_ptr<Reply>());
    EXPECT_TRUE(p->valueArray().empty());
}

namespace {
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
}
// A label in the designed place, grown to one line of its font when the design gives it less, around the designed
// middle, so that its text is not cut.
void expectLabel(const ui::Label& label, const Rect& designed, const std::string& what) {
    SCOPED_TRACE(what);
    const Rect actual = label.frame();
    const double height = std::max(designed.size.height, label.font().lineHeight());
    EXPECT_NEAR(actual.origin.x, designed.origin.x, 0.01);
    EXPECT_NEAR(actual.size.width, designed.size.width, 0.01);
    EXPECT_NEAR(actual.midY(), designed.midY(), 0.01);
    EXPECT_NEAR(actual.size.height, height, 0.01);
}
} // namespace

TEST_F(StockInformationViewTest, LabelFramesOnTwoScreens) {
    auto stock = fetch(2, "600000");
    auto neeq = fetch(4, "430008");
    {
        ui::ScopedScreenProfile scoped(ui::ScreenProfiles::iPhone8()); // 375 x 667
        auto p = panel(stock);
        const auto& t = p->titleLabels();
        const auto& v = p->valueLabels();
        expectLabel(*t[0], {249, 16, 25, 11}, "open title");
        expectLabel(*t[1], {249, 42, 25, 11}, "previous close title");
        expectLabel(*t[2], {25, 60, 52, 11}, "amount title");
        expectLabel(*t[4], {247, 60, 52, 11}, "high title");
        expectLabel(*t[5], {25, 83, 52, 11}, "second row");
        expectLabel(*t[8], {25, 122, 52, 11}, "third row");
        expectLabel(*v[0], {25, 16, 138, 30}, "price");
        expectLabel(*v[1], {173, 16, 100, 12}, "change");
        expectLabel(*v[2], {173, 30, 100, 12}, "percent");
        expectLabel(*v[3], {301, 14.5, 49, 13}, "open");
        expectLabel(*v[4], {301, 39.5, 49, 13}, "previous close");
        expectLabel(*v[5], {77, 60, 49, 12.5}, "amount");
        expectLabel(*v[6], {188, 60, 49, 12.5}, "inner");
        expectLabel(*v[8], {77, 82, 49, 12.5}, "second row");
        expectLabel(*v[11], {77, 121.5, 49, 12.5}, "third row");
        EXPECT_EQ(v[0]->textAlignment(), platform::TextAlignment::Right);
        EXPECT_EQ(v[1]->textAlignment(), platform::TextAlignment::Left);
        EXPECT_EQ(v[5]->textAlignment(), platform::TextAlignment::Right);

        // A NEEQ stock's type and status share one row.
        auto n = panel(neeq);
        expectLabel(*n->titleLabels()[13], {25, 174, 52, 11}, "type title");
        expectLabel(*n->titleLabels()[14], {187.5, 174, 52, 11}, "status title");
        expectLabel(*n->valueLabels()[16], {77, 171.9, 110.5, 12.5}, "type");
        expectLabel(*n->valueLabels()[17], {239.5, 173.3, 110.5, 12.5}, "status");
        EXPECT_EQ(n->valueLabels()[16]->textAlignment(), platform::TextAlignment::Left);
    }
    {
        ui::ScopedScreenProfile scoped(ui::ScreenProfiles::iPhonePlus()); // 414 x 736
        const double k = 736.0 / 667;
        auto p = panel(stock);
        expectLabel(*p->titleLabels()[0], {275, 16, 25, 11}, "open title");
        expectLabel(*p->titleLabels()[2], {27, 60 * k, 57, 11}, "amount title");
        expectLabel(*p->valueLabels()[0], {27, 16, 152, 30}, "price");
        expectLabel(*p->valueLabels()[3], {332, 14.5, 55, 13}, "open");
        expectLabel(*p->valueLabels()[6], {207, 60 * k, 55, 12.5}, "inner");
        expectRect(p->bottomLineView()->frame(), {0, 113 * k, 414, 0.5}, "separator");
    }
}

TEST_F(StockInformationViewTest, ExpandAndCollapse) {
    auto stock = fetch(2, "600000");
    auto listener = std::make_shared<Listener>();
    struct Case {
        double expandHeight, expanded;
    };
    // 0 keeps the height although the panel reports expanded; a height not above the normal one is raised to it,
    // and one that leaves rows out to the rows' foot (24 points under the lowest).
    const double rowsFoot = [&] {
        auto p = panel(stock);
        double lowest = 0;
        for (const auto* labels : {&p->titleLabels(), &p->valueLabels()})
            for (const auto& label : *labels) lowest = std::max(lowest, label->frame().maxY());
        return lowest + 24;
    }();
    ASSERT_GT(rowsFoot, 120);
    ASSERT_LT(rowsFoot, 300);
    for (const Case& c : {Case{300, 300}, Case{0, 120}, Case{80, rowsFoot}, Case{200, rowsFoot}}) {
        SCOPED_TRACE(c.expandHeight);
        listener->calls.clear();
        auto p = panel(stock);
        p->delegate = listener;
        p->setExpandHeight(c.expandHeight);
        EXPECT_TRUE(p->mengbanView()->hidden());
        EXPECT_FALSE(p->shadowStrip()->hidden());
        EXPECT_TRUE(p->bottomLineView()->hidden());
        EXPECT_GT(p->moreButton()->frame().size.width, 0);

        p->contentViewClick();
        EXPECT_TRUE(p->isExpand());
        EXPECT_EQ(p->frame().size.height, c.expanded);
        EXPECT_FALSE(p->mengbanView()->hidden());
        EXPECT_TRUE(p->shadowStrip()->hidden());
        EXPECT_FALSE(p->bottomLineView()->hidden());
        EXPECT_TRUE(p->moreButton()->selected());
        EXPECT_EQ(p->moreButton()->frame(), Rect{});
        EXPECT_EQ(p->valueLabels().size(), 26u);
        EXPECT_EQ(p->contentView()->frame().size.height, c.expanded - 10);

        p->changeMoreStatus();
        EXPECT_FALSE(p->isExpand());
        EXPECT_EQ(p->frame().size.height, 120);
        EXPECT_TRUE(p->mengbanView()->hidden());
        EXPECT_FALSE(p->shadowStrip()->hidden());
        EXPECT_EQ(listener->calls, (std::vector<bool>{true, false}));
    }
}

// The index flag given at creation holds until a reply of a kind that sets it itself.
TEST_F(StockInformationViewTest, TheGivenIndexFlagStaysOnlyForKindsThatLeaveIt) {
    auto stock = fetch(2, "600000");
    struct Case {
        int codeType;
        size_t titles;
    };
    for (const Case& c : {Case{16, 13}, Case{517, 18}, Case{32, 13}, Case{4, 13}, Case{0, 26}}) {
        SCOPED_TRACE(c.codeType);
        auto reply = kind(stock, c.codeType);
        if (c.codeType == 517) {
            reply->mutable_details_data()->mutable_hcd()->set_qty(NFloat::dataWith(10, 0, 0));
            reply->mutable_details_data()->mutable_hcd()->set_direction("N");
        }
        auto p = panel(reply, true);
        EXPECT_EQ(p->titleArray().size(), c.titles);
    }
}

TEST_F(StockInformationViewTest, ATapOnTheCardTogglesThroughItsLabels) {
    auto listener = std::make_shared<Listener>();
    auto p = panel(fetch(2, "600000"));
    p->delegate = listener;
    p->setExpandHeight(300);
    window = ui::Window::create();
    window->makeKeyAndVisible();
    window->addSubview(p);
    // On the price label: labels and the indicator leave the touch to the card.
    ASSERT_TRUE(ui::drive::tap(*p->valueLabels()[0]));
    EXPECT_TRUE(p->isExpand());
    EXPECT_EQ(p->frame().size.height, 300);
    ASSERT_TRUE(ui::drive::tap(*p->valueLabels()[0]));
    EXPECT_FALSE(p->isExpand());
    EXPECT_EQ(listener->calls, (std::vector<bool>{true, false}));
}

TEST_F(StockInformationViewTest, StyleAndFrameChangesRebuildWithTheSameData) {
    auto p = panel(fetch(2, "600000"));
    const auto values = p->valueArray();
    const auto oldLabel = p->valueLabels()[0];
    p->setTitleFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 10));
    EXPECT_NE(p->valueLabels()[0], oldLabel);
    EXPECT_EQ(p->valueArray(), values);
    EXPECT_EQ(p->titleLabels()[0]->font().pointSize(), 10);
    p->setFrame(Rect{0, 0, 375, 200});
    EXPECT_EQ(p->contentView()->frame().size.height, 190);
    EXPECT_EQ(p->valueArray(), values);
}

TEST_F(StockInformationViewTest, TextUtilities) {
    const std::pair<const char*, const char*> zeros[] = {{"12.500", "12.5"}, {"3.000", "3"}, {"0.10", "0.1"}};
    for (const auto& [in, out] : zeros) EXPECT_EQ(Panel::removeFloatAllZero(in), out) << in;
    const std::pair<const char*, const char*> times[] = {
        {"143005", "14:30:05"}, {"93005", "9:30:05"}, {"1430", "1430"}, {"", ""}};
    for (const auto& [in, out] : times) EXPECT_EQ(Panel::changeTimeStr(in), out) << in;
}

TEST_F(StockInformationViewTest, ExpandedPanelInDayAndNight) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    ui::ScopedScreenProfile scoped(ui::ScreenProfiles::iPhone8());
    auto stock = fetch(2, "600000");
    for (const std::string skinName : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(skinName);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(skinName);
        NUV_Skin::setSkinType(skinName == "DAY" ? 0 : 1);
        for (bool expanded : {false, true}) {
            auto p = panel(stock);
            p->setExpandHeight(260);
            if (expanded) p->contentViewClick();
            auto shot = ui::snapshotImage(*p, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("quote-panel-") +
                                                                  (expanded ? "expanded-" : "collapsed-") + skinName));
            const auto content = *UQ_SkinCollector::currentColor("HangQing_HS_Cell_background_Color");
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 200, 5), content, 0.05));
            // Below the card: the dimming strip over the bottom background when expanded.
            if (expanded) {
                const auto bottom = *UQ_SkinCollector::currentColor("News_Color_ListCellSeparator");
                EXPECT_FALSE(testsupport::near(testsupport::at(*shot, 200, 255), bottom, 0.02));
            }
        }
    }
}

#include "ChartTestSupport.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FSViewDelegate.h"
#include "charts/NUV_FenBiView.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/UIView+UQ_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <gtest/gtest.h>

using namespace charttest;
using platform::Color;
using platform::Rect;
using testsupport::count;
using testsupport::near;
namespace ui = platform::ui;

namespace {

// A small host as the detail screens are: it asks the station for one stock's quote, time-sharing points and
// ticks, and hands the reply to its chart views.
class ChartHost : public URLDataReceiverDelegate,
                  public NUV_RequestWithBaseReq,
                  public NUV_FSViewDelegate,
                  public std::enable_shared_from_this<ChartHost> {
public:
    std::shared_ptr<protobuf::stock_united_rep> reply;
    std::vector<std::pair<int64_t, bool>> selections;

    void request(int64_t market, const std::string& code) {
        using M = NUV_ProtobufReqManager;
        auto stock = M::nuv_stockUnitedReq(market, code, 0, 0xffff);
        M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, 0), M::nuv_fbReq(10));
        M::nuv_sendMultiStockUnitedReq({stock}, this);
    }
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override {
        auto united = data->messageAs<protobuf::multi_stock_united_rep>();
        if (united && united->reps_size() > 0) reply = std::make_shared<protobuf::stock_united_rep>(united->reps(0));
    }
    void fsViewHandleTapFromRecognizer(int, bool) override {}
    void changeTouchFSToSelectFSDataIndex(int64_t index, bool touch) override { selections.push_back({index, touch}); }

    // The five-level texts the detail screen makes from the quote's bid and ask levels.
    void fill(NUV_BuySellFiveRangeView& panel) const {
        const auto& levels = reply->details_data().tradeclassify_data_arr().tradeclassify_data();
        const char* sells[] = {"卖1", "卖2", "卖3", "卖4", "卖5"};
        const char* buys[] = {"买1", "买2", "买3", "买4", "买5"};
        for (int i = 0; i < 5; ++i) {
            panel.sellTitleArray.push_back(sells[i]);
            panel.buyTitleArray.push_back(buys[i]);
            if (i >= levels.size()) continue;
            panel.sellPriceArray.push_back(NFloat::initWithValue(levels[i].nsjg())->toString());
            panel.sellCountArray.push_back(NFloat::initWithValue(levels[i].nssl())->toString());
            panel.buyPriceArray.push_back(NFloat::initWithValue(levels[i].nbjg())->toString());
            panel.buyCountArray.push_back(NFloat::initWithValue(levels[i].nbsl())->toString());
        }
    }
};

class FSSnapshotTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 2, 14, 10, 0); // a Monday afternoon: most of the day's points are in
        host = std::make_shared<ChartHost>();
        host->request(2, "600000");
        ASSERT_TRUE(advanceAndWaitForReplies());
        ASSERT_TRUE(host->reply);
        ASSERT_GT(host->reply->timedivision_data().data_arr_size(), 150);
        ASSERT_EQ(host->reply->tradedetail_data().data_arr_size(), 10);
    }
    void TearDown() override {
        if (window) window->setHidden(true);
        StationFixture::TearDown();
    }
    void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
        window = ui::Window::create();
        UQ_Skin::setUq_backgroundColorCollector(*window,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        window->makeKeyAndVisible();
    }
    std::shared_ptr<NUV_FSView> chart(int type, Rect frame) {
        auto view = NUV_FSView::create(frame);
        UQ_Skin::setUq_backgroundColorCollector(*view, UQ_SkinCollector::colorCollector("FSKLine_Background_Color"));
        view->fsViewDelegate = host;
        view->setFsViewType(type);
        window->addSubview(view);
        view->setBasefsData(host->reply);
        view->setNeedsDisplay();
        return view;
    }
    static Color skin(const std::string& key) { return *UQ_SkinCollector::colorCollector(key)->uq_color(); }
    // The area's colour at half strength over the chart's background.
    static Color shaded() {
        const Color a = skin("FSKLine_Color_FSBackArea"), b = skin("FSKLine_Background_Color");
        return Color::rgba((a.red + b.red) / 2, (a.green + b.green) / 2, (a.blue + b.blue) / 2);
    }
    // Pixels of the region near the colour.
    static double pixelsNear(const platform::Image& shot, const Rect& r, const Color& c, double tolerance = 0.06) {
        return count(shot, r, c, tolerance);
    }

    std::shared_ptr<ChartHost> host;
    std::shared_ptr<ui::Window> window;
};

} // namespace

TEST_F(FSSnapshotTest, PortraitChartWithTheFiveLevelPanelAndTheTickListBesideIt) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    for (const std::string name : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(name);
        style(name);
        auto fs = chart(1, {0, 64, 197, 296});
        const Color up = skin("HangQing_Color_ZDZUp"), down = skin("HangQing_Color_ZDZDown"),
                    equal = skin("HangQing_Color_ZDZNormal");
        const double prevClose = NFloat::initWithValue(host->reply->details_data().nzrsp())->fValue;

        auto five = NUV_BuySellFiveRangeView::create(Rect{195, 64, 180, 296});
        UQ_Skin::setUq_backgroundColorCollector(*five,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        five->buySellType = 1;
        five->bShowBottomLine = true;
        five->fontTitle = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        five->fontPrice = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        five->fontCount = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        five->colTitle = skin("HangQing_Line_BottomDataColor_time");
        five->colCount = skin("HangQing_Line_BottomDataColor_time");
        five->setPriceColor(up, down, equal, prevClose);
        host->fill(*five);
        window->addSubview(five);

        auto ticks = NUV_FenBiView::create(Rect{195, 364, 180, 296});
        UQ_Skin::setUq_backgroundColorCollector(*ticks,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        ticks->fontTitle = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        ticks->fontPrice = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        ticks->fontCount = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13);
        ticks->timeColor = skin("HangQing_Line_BottomDataColor_time");
        ticks->isShowTitle = true;
        ticks->isShowBottomLine = true;
        ticks->setPriceColor(up, down, equal, prevClose);
        ticks->basefsData = host->reply;
        window->addSubview(ticks);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, name));
        // The background beside the chart, the shaded area under the price line, the grid's left edge.
        EXPECT_TRUE(near(testsupport::at(*shot, 100, 640), skin("Base_Normal_Background_Color")));
        const Rect& c = fs->fsChartRect();
        const double G = c.size.height - fs->padWidth() - 2 * fs->middleHeight();
        EXPECT_GT(pixelsNear(*shot, {10, 64 + c.origin.y + G - 12, 150, 10}, shaded()), 200);
        EXPECT_GT(pixelsNear(*shot, {0, 64 + 20, 1.5, 100}, skin("FSKLine_Color_FSTableLine"), 0.15), 20);
        // Volume columns in the rise and the fall colour.
        const Rect& v = fs->volChartRect();
        const Rect volumes{0, 64 + v.origin.y, 197, v.size.height};
        EXPECT_GT(pixelsNear(*shot, volumes, up, 0.1), 10);
        EXPECT_GT(pixelsNear(*shot, volumes, down, 0.1), 10);
        // Prices in the panels in the rise or fall colour.
        EXPECT_GT(pixelsNear(*shot, {240, 64, 80, 296}, up, 0.15) + pixelsNear(*shot, {240, 64, 80, 296}, down, 0.15),
                  20);
        EXPECT_GT(pixelsNear(*shot, {195, 390, 180, 260}, skin("HangQing_Line_BottomDataColor_time"), 0.15), 20);
        window->setHidden(true);
    }
}

TEST_F(FSSnapshotTest, LandscapeChartWithItsCrossLineAndReadOut) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    for (const std::string name : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(name);
        style(name);
        auto fs = chart(0, {0, 40, 667, 300});
        platform::RunLoop::main().runOnce();
        const double x0 = fs->volChartRect().origin.x + fs->leftTextWidth();
        const double step = (fs->volChartRect().size.width - x0 - fs->leftTextWidth()) / 242;
        const double pressX = x0 + 120.5 * step, pressY = 90;
        auto finger = ui::drive::HoldingFinger::press(*fs, {pressX, pressY});
        finger->hold(clock(), 0.3);
        ASSERT_TRUE(fs->crossLineShown());
        EXPECT_FALSE(fs->label_jj_->hidden());

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, name));
        const Color cross = skin("FSKLine_Color_FSHorCrossLine");
        // The cross: a horizontal line at the finger, a vertical one through the selected column.
        EXPECT_GT(pixelsNear(*shot, {200, 40 + pressY - 1, 200, 2}, cross, 0.15), 100);
        const double lineX = fs->fsChartRect().origin.x + fs->leftTextWidth() + step * 120;
        EXPECT_GT(pixelsNear(*shot, {lineX - 1, 40 + 120, 2, 60}, cross, 0.15), 30);
        // The price box at the left end of the horizontal line, in the cross-line box colour.
        EXPECT_GT(
            pixelsNear(*shot, {6, 40 + pressY - 4, 40, 8}, skin("HangQing_Detail_KlineCorssBackground_Color"), 0.08),
            50);
        EXPECT_TRUE(near(testsupport::at(*shot, 660, 360), skin("Base_Normal_Background_Color")));
        // The volume maximum reads on the chart's background: no volume column runs through it.
        const auto volumeMax = std::dynamic_pointer_cast<ui::Label>(fs->viewWithTag(3001));
        ASSERT_TRUE(volumeMax);
        const Rect box = volumeMax->convertRectToView(volumeMax->bounds(), window.get());
        for (const char* column : {"HangQing_Color_ZDZUp", "HangQing_Color_ZDZDown"})
            EXPECT_EQ(pixelsNear(*shot, {box.minX() + 1, box.minY() + 1, box.size.width - 2, box.size.height - 2},
                                 skin(column), 0.08),
                      0)
                << column;
        finger->lift();
        window->setHidden(true);
    }
}

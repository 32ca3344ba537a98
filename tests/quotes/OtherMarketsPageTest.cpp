#include "MarketTestPages.h"

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingOtherCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/NUV_MarketOtherViewController.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace quotestest;
using platform::IndexPath;
using platform::Rect;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// The screen the configuration names for the indices key.
class IndicesScreen : public NUV_BaseViewController {
    APP_OBJECT(IndicesScreen, NUV_BaseViewController, "NUV_MarketDPZSViewController")
protected:
    IndicesScreen() = default;
};

class OtherMarketsPageTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
        classes.add("NUV_MarketDPZSViewController", [] { return IndicesScreen::create(); });
    }
    // Reads a page configuration of the test's own in place of the app's.
    void useConfiguration(const std::string& json) {
        const std::string folder = NUV_PublicMethod::getCachesPathWithFileName("configuration-bundle");
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        ASSERT_TRUE(
            platform::files::writeAtomically(folder + "/" + NUV_ConfigManager::kOnlineFileName, std::string_view(json))
                .ok());
        platform::Bundle::setMainBundlePath(folder);
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        useAppResources();
    }
    void open() {
        page = NUV_MarketOtherViewController::create();
        page->setViewFrame(Rect{0, 0, ui::Screen::main().bounds().size.width, 500});
        show<NUV_BaseNavigationController>(page);
        platform::RunLoop::main().runOnce();
    }
    std::vector<std::string> names(size_t section) const {
        std::vector<std::string> out;
        for (const auto& item : page->sections().at(section)) out.push_back(item->name.value_or(""));
        return out;
    }
    // Taps the item with the name and lets a push finish.
    void tapItem(const std::string& name) {
        for (size_t s = 0; s < page->sections().size(); ++s)
            for (size_t i = 0; i < page->sections()[s].size(); ++i)
                if (page->sections()[s][i]->name == name) {
                    ASSERT_TRUE(
                        drive::tapItem(*page->hangQingCollectionView(), IndexPath::forItem(int64_t(i), int64_t(s))));
                    clock().advance(1);
                    platform::RunLoop::main().runOnce();
                    return;
                }
        FAIL() << name;
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }

    testsupport::ScopedClasses classes;
    std::shared_ptr<NUV_MarketOtherViewController> page;
};

} // namespace

TEST_F(OtherMarketsPageTest, TheGridComesFromTheGroupPanelsInOrder) {
    open();
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"国债回购", "债券", "基金", "指数期货", "港股"}));
    ASSERT_EQ(page->sections().size(), 5u);
    EXPECT_EQ(names(1), (std::vector<std::string>{"上证债券", "深证债券"}));
    EXPECT_EQ(page->hangQingCollectionView()->numberOfSections(), 5);
    const auto& bond = *page->sections()[1][0];
    EXPECT_EQ(bond.marketCode, 2);
    EXPECT_EQ(bond.productType, 32);
    EXPECT_EQ(bond.funKey, "HQ_Other_SHZQ");
    EXPECT_FALSE(page->hangQingCollectionView()->hidden());

    // A group whose panel is missing or empty leaves neither a header nor a section.
    useConfiguration(R"({
        "NUV_HangQingOther_FunctionList": [
            {"functionCode": "P_A", "simpleName": "甲", "traditionalName": "甲"},
            {"functionCode": "P_MISSING", "simpleName": "乙", "traditionalName": "乙"},
            {"functionCode": "P_EMPTY", "simpleName": "丙", "traditionalName": "丙"}],
        "NUV_HangQingOther_QingHuoFunctionList": [
            {"functionCode": "P_D", "simpleName": "丁", "traditionalName": "丁"}],
        "P_A": [{"functionCode": "K1", "simpleName": "一", "marketCode": 2, "goodsCode": 3}],
        "P_EMPTY": [],
        "P_D": [{"functionCode": "K2", "simpleName": "二", "marketCode": 1, "goodsCode": 3},
                {"functionCode": "K3", "simpleName": "三", "marketCode": 1, "goodsCode": 32}]})");
    window->setHidden(true);
    open();
    EXPECT_EQ(page->headerText(), (std::vector<std::string>{"甲", "丁"}));
    ASSERT_EQ(page->sections().size(), 2u);
    EXPECT_EQ(names(1), (std::vector<std::string>{"二", "三"}));
    auto layout = page->hangQingCollectionView()->collectionViewLayout();
    layout->prepareLayout();
    auto header = layout->layoutAttributesForSupplementaryViewOfKind(ui::kCollectionElementKindSectionHeader,
                                                                     IndexPath::forItem(0, 1));
    auto lastOfFirst = layout->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0));
    ASSERT_TRUE(header && lastOfFirst);
    // Only the section inset lies between the first section's row and the second header.
    EXPECT_EQ(header->frame().minY(), lastOfFirst->frame().maxY() + 10);
}

TEST_F(OtherMarketsPageTest, ATapOpensTheItemsListOrScreenAndHongKongNothing) {
    open();
    const size_t depth = navigation->viewControllers().size();

    tapItem("港股指数");
    EXPECT_EQ(navigation->viewControllers().size(), depth);

    tapItem("国债逆回购");
    auto repos = std::dynamic_pointer_cast<UQ_MarketNationalDebtViewController>(top());
    ASSERT_TRUE(repos);
    EXPECT_EQ(repos->title().value_or(""), "国债逆回购");
    EXPECT_EQ(repos->nProType_, 530);
    navigation->popToViewController(page.get(), false);

    tapItem("大盘指数");
    auto indices = std::dynamic_pointer_cast<IndicesScreen>(top());
    ASSERT_TRUE(indices);
    EXPECT_EQ(indices->title().value_or(""), "大盘指数");
    EXPECT_TRUE(indices->hidesBottomBarWhenPushed());
    navigation->popToViewController(page.get(), false);

    tapItem("深证债券");
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_FALSE(std::dynamic_pointer_cast<UQ_MarketNationalDebtViewController>(top()));
    EXPECT_EQ(list->title().value_or(""), "深证债券");
    EXPECT_EQ(list->functionCode, "HQ_Other_SZZQ");
    EXPECT_EQ(list->nMarketId_, 1);
    EXPECT_EQ(list->nProType_, 32);
    EXPECT_TRUE(list->hidesBottomBarWhenPushed());
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The station answers the list with bonds.
    ASSERT_FALSE(list->currSourceDataArray_.empty());
}

TEST_F(OtherMarketsPageTest, AJumpBeforeTheViewLoadsRunsOnceLoadedAndAnUnknownKeyDoesNothing) {
    page = NUV_MarketOtherViewController::create();
    page->setViewFrame(Rect{0, 0, 375, 500});
    page->reciveData(platform::Value::dictionary({{"functionCode", "UQ_HQ_GZNHG"}, {"simpleName", "逆回购"}}),
                     NUV_MarketOtherViewController::kJumpMessage);
    EXPECT_FALSE(page->isViewLoaded());
    show<NUV_BaseNavigationController>(page);
    platform::RunLoop::main().runOnce();
    clock().advance(1);
    auto repos = std::dynamic_pointer_cast<UQ_MarketNationalDebtViewController>(top());
    ASSERT_TRUE(repos);
    EXPECT_EQ(repos->title().value_or(""), "逆回购");
    navigation->popToViewController(page.get(), false);
    const size_t depth = navigation->viewControllers().size();

    // Once loaded a jump runs at once; one naming no item, or a Hong Kong item, or another message, opens nothing.
    for (const auto& [key, message] :
         std::vector<std::pair<const char*, int64_t>>{{"NO_SUCH_KEY", 5}, {"HQ_Other_GGZS", 5}, {"HQ_Other_SHJJ", 4}}) {
        page->reciveData(platform::Value::dictionary({{"functionCode", key}, {"simpleName", "x"}}), message);
        clock().advance(1);
        EXPECT_EQ(navigation->viewControllers().size(), depth) << key;
    }
    page->reciveData(platform::Value::dictionary({{"functionCode", "HQ_Other_SHJJ"}, {"simpleName", "基金"}}), 5);
    clock().advance(1);
    auto funds = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(funds);
    EXPECT_EQ(funds->nProType_, 3);
    EXPECT_EQ(funds->title().value_or(""), "基金");
}

TEST_F(OtherMarketsPageTest, ButtonsAreAThirdOfThePageAndScaleTheirHeight) {
    struct Case {
        ui::ScreenProfile profile;
        double width, height;
    };
    for (const Case& c : {Case{ui::ScreenProfiles::iPhone5(), (320 - 44) / 3.0, 30},
                          Case{ui::ScreenProfiles::iPhone8(), (375 - 44) / 3.0, 30},
                          Case{ui::ScreenProfiles::iPhonePlus(), (414 - 44) / 3.0, 33}}) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile scoped(c.profile);
        open();
        auto item = page->hangQingCollectionView()->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 1));
        ASSERT_TRUE(item);
        EXPECT_NEAR(item->frame().size.width, c.width, 1e-9);
        EXPECT_EQ(item->frame().size.height, c.height);
        EXPECT_EQ(item->frame().minX(), 10);
        window->setHidden(true);
    }
    EXPECT_NEAR((375 - 44) / 3.0, 110.33, 0.01);
}

TEST_F(OtherMarketsPageTest, SnapshotDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        open();
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        auto cell = page->hangQingCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 1));
        ASSERT_TRUE(cell);
        const Rect r = cell->convertRectToView(cell->bounds(), window.get());
        EXPECT_GT(
            testsupport::count(*shot, r, *UQ_SkinCollector::currentColor("HangQing_DPZS_Cell_Border_Color"), 0.05), 20);
    }
}

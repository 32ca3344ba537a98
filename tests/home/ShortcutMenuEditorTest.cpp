// The broker's shortcut-menu editor, presented in its own navigation controller as the home page presents it: the
// layout, taps and drags between the two sections, the badges and the report on "完成".
#include "HomeViewsFixture.h"

#include "home/TavShortHeaderReusableView.h"
#include "home/TavShortcutMenuCell.h"
#include "home/TavShortcutMenuCellModel.h"
#include "home/TavShortcutMenuController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::IndexPath;
using platform::Value;
using platform::ValueArray;

namespace {

ValueArray list(std::initializer_list<const char*> titles) {
    ValueArray out;
    for (const char* title : titles)
        out.push_back(Value::dictionary({{"title", title}, {"functionCode", std::string("F_") + title}}));
    return out;
}

std::vector<std::string> titles(const ValueArray& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e["title"].asString());
    return out;
}

std::vector<std::string> titles(const TavShortcutMenuController::Models& models) {
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m->infoDic["title"].asString());
    return out;
}

class Reports : public TavShortcutMenuControllerDelegate {
public:
    void columnMenuTagsArr(const ValueArray& t, const ValueArray& o) override {
        ++finished;
        tags = t;
        others = o;
    }
    void columnMenuDidSelectItem(const Value& item, int64_t index) override { selected.push_back({item, index}); }
    int finished = 0;
    ValueArray tags, others;
    std::vector<std::pair<Value, int64_t>> selected;
};

class ShortcutMenuEditorTest : public HomeViewsFixture {
protected:
    std::shared_ptr<TavShortcutMenuController> open(const ValueArray& tags, const ValueArray& others) {
        auto editor = TavShortcutMenuController::columnMenuWithTagsArrM(tags, others, reports);
        host->presentViewController(NUV_BaseNavigationController::create(editor), false);
        platform::RunLoop::main().runOnce();
        return editor;
    }
    std::shared_ptr<TavShortcutMenuCell> cell(TavShortcutMenuController& editor, int64_t item, int64_t section) {
        return std::dynamic_pointer_cast<TavShortcutMenuCell>(
            editor.collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, section)));
    }
    // A long press on one entry, dragged onto another, released; then the drop settles.
    void drag(TavShortcutMenuController& editor, IndexPath from, IndexPath to) {
        auto source = cell(editor, from.item(), from.section);
        auto target = cell(editor, to.item(), to.section);
        ASSERT_TRUE(source && target);
        const platform::Point start(source->bounds().size.width / 2, source->bounds().size.height / 2);
        auto finger = drive::HoldingFinger::press(*source, start);
        ASSERT_TRUE(finger);
        finger->hold(clock(), TavShortcutMenuController::kLongPressDuration + 0.1);
        finger->moveTo(source->convertPointFromView(target->center(), editor.collectionView().get()), 6);
        finger->lift();
        clock().advance(TavShortcutMenuController::kDropDuration);
        platform::RunLoop::main().runOnce();
    }
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
};

TEST_F(ShortcutMenuEditorTest, ItemsAndHeadersFollowTheDesign) {
    auto editor = open(list({"自选", "沪深", "国债逆回购"}), list({"资讯", "港股通"}));
    EXPECT_EQ(editor->title(), "管理您的功能");
    EXPECT_EQ(cell(*editor, 0, 0)->frame().size, platform::Size(83.75, 80));
    auto header =
        std::dynamic_pointer_cast<TavShortHeaderReusableView>(editor->collectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size.height, 69);
    EXPECT_EQ(header->titleLabel->frame().origin.y, 34);
    EXPECT_EQ(header->titleLabel->text(), "可定制的应用");
    // Chosen entries shake under their close badge; the others carry the add badge.
    auto chosen = cell(*editor, 1, 0);
    EXPECT_FALSE(chosen->closeButton->hidden());
    EXPECT_TRUE(chosen->addButton->hidden());
    EXPECT_TRUE(chosen->layer()->animationForKey(TavShortcutMenuCell::kShakeKey));
    auto offered = cell(*editor, 0, 1);
    EXPECT_TRUE(offered->closeButton->hidden());
    EXPECT_FALSE(offered->addButton->hidden());
    EXPECT_FALSE(offered->layer()->animationForKey(TavShortcutMenuCell::kShakeKey));
}

TEST_F(ShortcutMenuEditorTest, TapsMoveEntriesBetweenTheSectionsAndDoneReportsBothLists) {
    auto editor = open(list({"自选", "沪深", "国债逆回购"}), list({"资讯", "港股通"}));
    ASSERT_TRUE(drive::tap(*cell(*editor, 1, 1)));
    EXPECT_EQ(titles(editor->tagsArrM()), (std::vector<std::string>{"自选", "沪深", "国债逆回购", "港股通"}));
    ASSERT_TRUE(drive::tap(*cell(*editor, 1, 0)));
    EXPECT_EQ(titles(editor->tagsArrM()), (std::vector<std::string>{"自选", "国债逆回购", "港股通"}));
    EXPECT_EQ(titles(editor->otherArrM()), (std::vector<std::string>{"沪深", "资讯"}));
    ASSERT_EQ(reports->selected.size(), 2u);
    EXPECT_EQ(reports->selected[0].first["title"], Value("港股通"));
    EXPECT_EQ(reports->selected[0].second, 1);
    EXPECT_EQ(reports->selected[1].second, 1);
    // The close badge takes its entry out as the tap does.
    ASSERT_TRUE(drive::tap(*cell(*editor, 0, 0)->closeButton));
    EXPECT_EQ(titles(editor->otherArrM()), (std::vector<std::string>{"自选", "沪深", "资讯"}));
    // Every entry may go.
    while (!editor->tagsArrM().empty()) ASSERT_TRUE(drive::tap(*cell(*editor, 0, 0)));
    editor->navCloseBtnClick();
    clock().advance(1);
    EXPECT_EQ(reports->finished, 1);
    EXPECT_TRUE(reports->tags.empty());
    EXPECT_EQ(titles(reports->others), (std::vector<std::string>{"港股通", "国债逆回购", "自选", "沪深", "资讯"}));
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(ShortcutMenuEditorTest, DraggingReordersAndADropInTheOtherSectionEndsTheShake) {
    auto editor = open(list({"自选", "沪深", "国债逆回购"}), list({"资讯", "港股通"}));
    drag(*editor, IndexPath::forItem(2, 0), IndexPath::forItem(0, 0));
    EXPECT_EQ(titles(editor->tagsArrM()), (std::vector<std::string>{"国债逆回购", "自选", "沪深"}));
    EXPECT_TRUE(editor->dragProxy()->hidden());
    EXPECT_FALSE(cell(*editor, 0, 0)->hidden());

    drag(*editor, IndexPath::forItem(0, 0), IndexPath::forItem(1, 1));
    EXPECT_EQ(titles(editor->tagsArrM()), (std::vector<std::string>{"自选", "沪深"}));
    EXPECT_EQ(titles(editor->otherArrM()), (std::vector<std::string>{"资讯", "国债逆回购", "港股通"}));
    auto dropped = cell(*editor, 1, 1);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->closeButton->hidden());
    EXPECT_FALSE(dropped->addButton->hidden());
    EXPECT_FALSE(dropped->isShaking());

    // Back closes without a report.
    editor->navItemClickBack(nullptr);
    clock().advance(1);
    EXPECT_EQ(reports->finished, 0);
    EXPECT_FALSE(host->presentedViewController());
}

} // namespace

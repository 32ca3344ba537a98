#include "news/tab/NewsPageController.h"

#include "platform/ui/PageMenuItem.h"
#include "platform/ui/ScrollView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {
constexpr const char* kSeparatorColorKey = "News_List_SeparatorLine_Color";
}

void NewsPageController::addMenuView() {
    auto menu = ui::PageMenuView::create(
        platform::Rect(view()->frame().origin.x, view()->frame().origin.y, view()->bounds().size.width, menuHeight));
    menu->itemWidth = menuItemWidth;
    menu->style = menuViewStyle;
    menu->progressColor = progressColor;
    if (menuBackgroundCollector) UQ_Skin::setUq_backgroundColorCollector(*menu, menuBackgroundCollector);
    menu->setDataSource(std::dynamic_pointer_cast<ui::PageMenuViewDataSource>(shared_from_this()));
    view()->addSubview(menu);
    setMenuView(menu);
    menu->reload();
    addSeparatorLine();
}

void NewsPageController::resetMenuView() {
    auto menu = menuView();
    if (!menu) {
        addMenuView();
        return;
    }
    menu->reload();
    if (selectIndex() != 0) menu->selectItemAtIndex(selectIndex());
    addSeparatorLine();
    view()->bringSubviewToFront(menu.get());
}

void NewsPageController::addSeparatorLine() {
    auto menu = menuView();
    // One line at a time: a reload rebuilds it at the new content width. Titles narrower than the menu leave the
    // rest of the menu empty, and the line runs on under it to the menu's edge.
    if (auto old = separatorLine_.lock()) old->removeFromSuperview();
    const double width = std::max(menu->scrollView()->contentSize().width, menu->bounds().size.width);
    auto line = ui::View::create(platform::Rect(0, menuHeight - 1, width, 1));
    UQ_Skin::setUq_backgroundColorCollector(*line, UQ_SkinCollector::colorCollector(kSeparatorColorKey));
    menu->scrollView()->addSubview(line);
    separatorLine_ = line;
}

std::optional<platform::Color> NewsPageController::menuTitleColorForState(ui::PageMenuItemState state) {
    const auto& collector = state == ui::PageMenuItemState::Selected ? titleSelectedCollector : titleNormalCollector;
    return collector ? collector->uq_color() : std::nullopt;
}

std::shared_ptr<ui::PageMenuItem> NewsPageController::menuItemAtIndex(int64_t index, const platform::Rect& frame) {
    auto item = ui::PageController::menuItemAtIndex(index, frame);
    const auto fontName = titleFontName;
    if (fontName)
        item->fontForSize = [fontName](double size) { return NUV_FontHandle::nuv_fontWithName(fontName, size); };
    item->refresh();
    return item;
}

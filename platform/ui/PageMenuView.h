#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class PageMenuItem;
class PageMenuView;
class ScrollView;

enum class PageMenuItemState { Normal = 0, Selected = 1 };
// Default: titles only; Line: a progress line under the selected title.
enum class PageMenuViewStyle { Default = 0, Line = 1 };

class PageMenuViewDataSource {
public:
    virtual ~PageMenuViewDataSource() = default;
    virtual int64_t numbersOfTitlesInMenuView(PageMenuView& menu) = 0;
    virtual std::string menuViewTitleAtIndex(PageMenuView& menu, int64_t index) = 0;
    // The item for a title at the frame the menu worked out.
    virtual std::shared_ptr<PageMenuItem> menuViewItemAtIndex(PageMenuView& menu, int64_t index, const Rect& frame) = 0;
    // The title colour of a state, asked afresh each time the menu colours its titles.
    virtual std::optional<Color> menuViewTitleColorForState(PageMenuView& menu, PageMenuItemState state) = 0;
    virtual void menuViewDidSelectIndex(PageMenuView& menu, int64_t index, int64_t previous) = 0;
};

// A paging controller's title menu: fixed-width titles side by side in a horizontal scroll view, the selected
// one kept in view.
class PageMenuView : public View {
    APP_OBJECT(PageMenuView, View)
public:
    double itemWidth = 65;
    PageMenuViewStyle style = PageMenuViewStyle::Default;
    std::optional<Color> progressColor;

    std::shared_ptr<PageMenuViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<PageMenuViewDataSource>& dataSource) { dataSource_ = dataSource; }

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    // Builds the items anew from the data source, the first one selected.
    void reload();
    const std::vector<std::shared_ptr<PageMenuItem>>& items() const { return items_; }
    int64_t selectedIndex() const { return selectedIndex_; }
    // Selects without telling the data source (the pages moved), keeping the title in view.
    void selectItemAtIndex(int64_t index);
    // Asks the data source for the title colours again (after a skin change).
    void updateTitleColors();

    void layoutSubviews() override;
    void initWithFrame(const Rect& frame) override;

protected:
    PageMenuView() = default;

private:
    void itemTapped(int64_t index);
    void placeProgress();
    std::weak_ptr<PageMenuViewDataSource> dataSource_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<View> progress_;
    std::vector<std::shared_ptr<PageMenuItem>> items_;
    int64_t selectedIndex_ = 0;
};

} // namespace platform::ui

#pragma once

#include "platform/ui/View.h"
#include "quotes/table/NUV_listTableTitleViewelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}
class NUV_ListText;
class NUV_sortBotton;
class UQ_SkinCollector;

// The row of column titles above a quote table. A tap on a sortable title moves that column to its next sort
// state, clears the other columns' marks and tells the delegate; the delegate asks for the newly sorted data.
// Owners set the properties, then call reloadListTitleData.
class NUV_listTableTitleView : public platform::ui::View {
    APP_OBJECT(NUV_listTableTitleView, platform::ui::View)

public:
    static constexpr int64_t kTitleTagBase = 100001;
    static constexpr int64_t kTopLineTag = 1000002;
    static constexpr int64_t kBottomLineTag = 1000003;

    std::weak_ptr<NUV_listTableTitleViewelegate> listTableTitleDelegate;
    std::shared_ptr<UQ_SkinCollector> titleBackColor;
    // Handed to every button.
    std::optional<std::string> markColor;
    std::vector<std::shared_ptr<NUV_ListText>> titleArray;
    // Columns that cannot be sorted.
    std::vector<int64_t> noClickIndexArr;
    // The state a column enters from "not sorted" (1 when 0) and returns to after ascending.
    int beginSortType = 0;
    // The global markets page's layout: first column inset, third column against the right edge.
    bool isGolbal = false;

    void reloadListTitleData();
    void buttonAction(NUV_sortBotton& sender);
    // State 0 advances the tagged column as a tap would; every other column goes back to 0.
    void setSortButtonMark(int64_t tag, int defaultSortBottonType);
    // Sets a column's mark from code and reports it as a tap.
    void setSortTableIndex(int64_t index, int sortType);

    // The column's button (null for a one-title row or an index out of range).
    std::shared_ptr<NUV_sortBotton> sortButton(int64_t index);

protected:
    NUV_listTableTitleView() = default;

private:
    void reloadSingleTitle(const NUV_ListText& title);
    void reloadButtons();
    void removeButtonsFrom(size_t index);
    void placeSeparatorLines();

    // A one-title row shows a label, a longer one a button per column; each carries tag kTitleTagBase + column.
    std::shared_ptr<platform::ui::Label> singleTitle_;
    std::vector<std::shared_ptr<NUV_sortBotton>> buttons_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};

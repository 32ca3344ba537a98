#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "quotes/table/NUV_rightListTableCellDelegate.h"

#include <memory>
#include <vector>

namespace platform::ui {
class Label;
}
class NUV_ListText;
class UQ_SkinCollector;

// A row of the quote table's scrolling half: one label per column, some on a coloured rounded box. The cell lays
// itself out from its properties in reloadCellData; its views are made once and kept.
class NUV_rightListTableCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_rightListTableCell, platform::ui::TableViewCell)

public:
    static constexpr int64_t kLabelTagBase = 10001;
    static constexpr int64_t kBottomLineTag = 1005;

    std::weak_ptr<NUV_rightListTableCellDelegate> rightListTableCellDelegate;
    std::shared_ptr<UQ_SkinCollector> cellBackColor;
    double fCellHeight = 0;
    platform::IndexPath indexPath;
    std::vector<std::shared_ptr<NUV_ListText>> cellArray;
    // The last row shows no bottom line.
    bool noShowBottonLine = false;

    void reloadCellData();

    void layoutSubviews() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    NUV_rightListTableCell() = default;

private:
    // Column i's label carries tag kLabelTagBase + i.
    std::vector<std::shared_ptr<platform::ui::Label>> columnLabels_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};

#pragma once

class UQ_SearchBaseTabelCell;

// The owner of the search base screen's result rows: told of a tap on a row's button with the row's flag.
class UQ_SearchBaseTabelCellDelegate {
public:
    virtual ~UQ_SearchBaseTabelCellDelegate() = default;
    virtual void searchBaseTableCell(UQ_SearchBaseTabelCell& cell, bool editButtonClicked) = 0;
};

#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "quotes/table/NUV_leftListTableCellDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class NUV_ListText;
class UQ_SkinCollector;

// A row of the quote table's fixed half: normally the stock's name with its market tag and code underneath (the
// two-line layout), or one text after an image (the one-line layout). The cell lays itself out from its
// properties in reloadCellData; its views are made once and kept, the market tag again when the table took it away.
class NUV_leftListTableCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_leftListTableCell, platform::ui::TableViewCell)

public:
    static constexpr int64_t kMainLabelTag = 10001;
    static constexpr int64_t kDetailLabelTag = 10002;
    static constexpr int64_t kMarkImageTag = 10003;
    static constexpr int64_t kLineImageTag = 10004;
    static constexpr int64_t kBottomLineTag = 10005;

    // The image of a market-tag code ("HGT", "SGT", "R"); nothing for any other code.
    static std::optional<std::string> marketTagImageName(const std::string& code);

    std::weak_ptr<NUV_leftListTableCellDelegate> leftListTableCellDelegate;
    std::shared_ptr<UQ_SkinCollector> cellBackColor;
    double fCellHeight = 0;
    // The left table's width.
    double cellWidth = 0;
    platform::IndexPath indexPath;
    std::vector<std::shared_ptr<NUV_ListText>> cellArray;
    // The last row shows no bottom line.
    bool noShowBottonLine = false;

    void reloadCellData();
    // The table takes the market tag away before each fill; the next fill that shows one makes it again.
    void removeMarkImage();

    void layoutSubviews() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    NUV_leftListTableCell() = default;

private:
    void reloadTwoLines(const NUV_ListText& model);
    void reloadOneLine(const NUV_ListText& model);

    std::shared_ptr<platform::ui::Label> mainLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::ImageView> markImage_;
    std::shared_ptr<platform::ui::ImageView> lineImage_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};

#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/NUV_HangQingGGTEDCollectionViewCellDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
class UQ_SkinCollector;

// The older quota cell: below a 2-point gap, a title over its value on the left and an info line over a date on
// the right, laid out in the layout pass with the grid cells' screen scaling. No page shows it today.
class NUV_HangQingGGTEDCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingGGTEDCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;
    // Colours the content view rather than the cell itself.
    void setBackgroundColor(const std::optional<platform::Color>& color) override;
    void layoutSubviews() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    std::optional<std::string> title;
    std::shared_ptr<UQ_SkinCollector> titleTextColor;
    std::optional<platform::Font> titleTextFont;
    std::optional<std::string> value;
    std::shared_ptr<UQ_SkinCollector> valueTextColor;
    std::optional<platform::Font> valueTextFont;
    std::optional<std::string> info;
    std::shared_ptr<UQ_SkinCollector> infoTextColor;
    std::optional<platform::Font> infoTextFont;
    std::optional<std::string> date;
    std::shared_ptr<UQ_SkinCollector> dateTextColor;
    std::optional<platform::Font> dateTextFont;
    platform::IndexPath indexPath;
    std::weak_ptr<NUV_HangQingGGTEDCollectionViewCellDelegate> delegate;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return label_Title_; }
    const std::shared_ptr<platform::ui::Label>& valueLabel() const { return label_Value_; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return label_Info_; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return label_Date_; }

protected:
    NUV_HangQingGGTEDCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> label_Title_, label_Value_, label_Info_, label_Date_;
};

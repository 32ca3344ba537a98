/*
 * Declares a tile cell that takes its content through plain public fields and shows it at the next
 * layout pass. Setting a field has no visible effect by itself, so the owner fills the fields
 * first and then has the cell laid out. The subviews are kept as members from initWithFrame on and
 * can be read through const accessors.
 */
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCellDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
// A forward declaration is enough because this header only holds shared pointers to the type; code
// that uses the object itself needs the full header.
class UQ_SkinCollector;

// One industry as a tile: its name and change % centred, and below them its leading stock's name and change %.
// The leading stock's price is kept but not shown. The layout pass places and styles; taps go to the delegate.
class NUV_HangQingHangYeCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingHangYeCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;

    std::optional<std::string> hangYeName;
    std::shared_ptr<UQ_SkinCollector> hangYeNameTextColor;
    // When empty, the layout pass leaves the label with the font it already has.
    std::optional<platform::Font> hangYeNameTextFont;
    std::optional<std::string> hangYeZDF;
    std::shared_ptr<UQ_SkinCollector> hangYeZDFTextColor;
    std::optional<platform::Font> hangYeZDFTextFont;
    std::optional<std::string> numberOneName;
    std::shared_ptr<UQ_SkinCollector> numberOneNameTextColor;
    std::optional<platform::Font> numberOneNameTextFont;
    std::optional<std::string> numberOneXianJia;
    std::shared_ptr<UQ_SkinCollector> numberOneXianJiaTextColor;
    std::optional<platform::Font> numberOneXianJiaTextFont;
    std::optional<std::string> numberOneZDF;
    std::shared_ptr<UQ_SkinCollector> numberOneZDFTextColor;
    std::optional<platform::Font> numberOneZDFTextFont;
    // Handed back unchanged on a tap, so it must be set again whenever the cell is reused for
    // another position.
    platform::IndexPath indexPath;
    // Weak, so the cell does not keep its owner alive and the two cannot form an ownership cycle.
    std::weak_ptr<NUV_HangQingHangYeCollectionViewCellDelegate> delegate;

    void layoutSubviews() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // These accessors return null pointers until initWithFrame has run.
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return label_Name_; }
    const std::shared_ptr<platform::ui::Label>& percentLabel() const { return label_ZDF_; }
    const std::shared_ptr<platform::ui::Label>& leaderNameLabel() const { return label_OneName_; }
    const std::shared_ptr<platform::ui::Label>& leaderPriceLabel() const { return label_OneXianJia_; }
    const std::shared_ptr<platform::ui::Label>& leaderPercentLabel() const { return label_OneZDF_; }
    const std::shared_ptr<platform::ui::View>& rightLine() const { return rightLine_; }
    const std::shared_ptr<platform::ui::View>& bottomLine() const { return bottomLine_; }

protected:
    NUV_HangQingHangYeCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> label_Name_;
    std::shared_ptr<platform::ui::Label> label_ZDF_;
    std::shared_ptr<platform::ui::Label> label_OneName_;
    std::shared_ptr<platform::ui::Label> label_OneXianJia_;
    std::shared_ptr<platform::ui::Label> label_OneZDF_;
    std::shared_ptr<platform::ui::View> rightLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};

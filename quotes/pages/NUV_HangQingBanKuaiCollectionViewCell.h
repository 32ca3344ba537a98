/*
 * Declares a collection view cell that is filled through plain public fields and draws them with
 * four private labels. Whoever supplies the cell sets the texts, colours, fonts, indexPath and
 * delegate; layoutSubviews then applies them, and touchesEnded reports back through the delegate.
 */
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCellDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
class UQ_SkinCollector;

// One sector as a full-width row in two halves: the sector's name and change % on the left, its leading stock's
// name and change % on the right. The layout pass places and styles; taps go to the delegate.
class NUV_HangQingBanKuaiCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingBanKuaiCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;

    // Assigning these fields does not start a layout by itself. An absent text shows as empty, but
    // an absent font leaves the label's previous one, so a reused cell should have every field set
    // again.
    std::optional<std::string> name1;
    std::shared_ptr<UQ_SkinCollector> name1TextColor;
    std::optional<platform::Font> name1TextFont;
    std::optional<std::string> value1;
    std::shared_ptr<UQ_SkinCollector> value1TextColor;
    std::optional<platform::Font> value1TextFont;
    std::optional<std::string> name2;
    std::shared_ptr<UQ_SkinCollector> name2TextColor;
    std::optional<platform::Font> name2TextFont;
    std::optional<std::string> value2;
    std::shared_ptr<UQ_SkinCollector> value2TextColor;
    std::optional<platform::Font> value2TextFont;
    // Sent to the delegate exactly as stored, so it must be updated whenever the cell is given
    // another row.
    platform::IndexPath indexPath;
    // Held weakly, so the cell does not keep its delegate alive; once that is gone, taps do
    // nothing.
    std::weak_ptr<NUV_HangQingBanKuaiCollectionViewCellDelegate> delegate;

    void layoutSubviews() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // The labels are null until initWithFrame has run.
    const std::shared_ptr<platform::ui::Label>& name1Label() const { return label_Name1_; }
    const std::shared_ptr<platform::ui::Label>& value1Label() const { return label_Value1_; }
    const std::shared_ptr<platform::ui::Label>& name2Label() const { return label_Name2_; }
    const std::shared_ptr<platform::ui::Label>& value2Label() const { return label_Value2_; }

protected:
    NUV_HangQingBanKuaiCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> label_Name1_;
    std::shared_ptr<platform::ui::Label> label_Value1_;
    std::shared_ptr<platform::ui::Label> label_Name2_;
    std::shared_ptr<platform::ui::Label> label_Value2_;
};

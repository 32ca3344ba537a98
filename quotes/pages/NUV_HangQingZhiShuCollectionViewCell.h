#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCellDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
class UQ_SkinCollector;

// One index as a tile: name, latest price, and the change and change % meeting in the middle. cellType places the
// tile in its row (0 left, 1 middle, 2 right: a rounded card standing 10 points low on a band of the top colour;
// any other value fills the cell with right and bottom lines). The page fills the properties and asks for a layout;
// the layout pass places and styles. Taps go to the delegate with the index path.
class NUV_HangQingZhiShuCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingZhiShuCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;

    std::optional<std::string> name;
    std::shared_ptr<UQ_SkinCollector> nameTextColor;
    std::optional<platform::Font> nameTextFont;
    std::optional<std::string> xianjia;
    std::shared_ptr<UQ_SkinCollector> xianjiaTextColor;
    std::optional<platform::Font> xianjiaTextFont;
    std::optional<std::string> zd;
    std::shared_ptr<UQ_SkinCollector> zdTextColor;
    std::optional<platform::Font> zdTextFont;
    std::optional<std::string> zdf;
    std::shared_ptr<UQ_SkinCollector> zdfTextColor;
    std::optional<platform::Font> zdfTextFont;
    int32_t cellType = 0;
    platform::IndexPath indexPath;
    std::weak_ptr<NUV_HangQingZhiShuCollectionViewCellDelegate> delegate;

    void layoutSubviews() override;
    // The stacked layout: name, price, and change with change % on one line, centred in the cell.
    void reloadCollectionViewCell();
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    const std::shared_ptr<platform::ui::View>& tileView() const { return tileView_; }
    const std::shared_ptr<platform::ui::View>& topBackView() const { return topBackView_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return label_Name_; }
    const std::shared_ptr<platform::ui::Label>& priceLabel() const { return label_XianJia_; }
    const std::shared_ptr<platform::ui::Label>& changeLabel() const { return label_ZD_; }
    const std::shared_ptr<platform::ui::Label>& percentLabel() const { return label_ZDF_; }
    const std::shared_ptr<platform::ui::View>& verticalLine() const { return verticalLine_; }
    const std::shared_ptr<platform::ui::View>& rightLine() const { return rightLine_; }
    const std::shared_ptr<platform::ui::View>& bottomLine() const { return bottomLine_; }
    const std::shared_ptr<platform::ui::View>& topLine() const { return topLine_; }

protected:
    NUV_HangQingZhiShuCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::View> topBackView_;
    std::shared_ptr<platform::ui::View> bottomBackView_;
    // The tile itself, the cell's content of this kind.
    std::shared_ptr<platform::ui::View> tileView_;
    std::shared_ptr<platform::ui::Label> label_Name_;
    std::shared_ptr<platform::ui::Label> label_XianJia_;
    std::shared_ptr<platform::ui::Label> label_ZD_;
    std::shared_ptr<platform::ui::Label> label_ZDF_;
    std::shared_ptr<platform::ui::View> verticalLine_;
    std::shared_ptr<platform::ui::View> rightLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    std::shared_ptr<platform::ui::View> topLine_;
    // What the card's mask was made for.
    platform::Rect maskBounds_;
    unsigned maskCorners_ = 0;
};

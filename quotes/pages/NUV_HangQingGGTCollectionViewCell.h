#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCellDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class UQ_SkinCollector;

// One stock as a grid row of three columns: the name with its market tag and code underneath, the latest price and
// one change figure (optionally white on a box of its colour). The page fills the properties and asks for a layout;
// the layout pass places the views and styles them. Taps go to the delegate with the index path.
class NUV_HangQingGGTCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(NUV_HangQingGGTCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;

    std::optional<std::string> name;
    std::shared_ptr<UQ_SkinCollector> nameTextColor;
    std::optional<platform::Font> nameTextFont;
    std::optional<std::string> code;
    std::shared_ptr<UQ_SkinCollector> codeTextColor;
    std::optional<platform::Font> codeTextFont;
    // "HGT", "SGT" and "R" show their tag image; another text keeps an empty tag slot; none or "" no slot.
    std::optional<std::string> stockLXBS;
    std::optional<std::string> xianjia;
    std::shared_ptr<UQ_SkinCollector> xianjiaTextColor;
    std::optional<platform::Font> xianjiaTextFont;
    std::optional<std::string> zd;
    std::shared_ptr<UQ_SkinCollector> zdTextColor;
    std::optional<platform::Font> zdTextFont;
    bool bZDFBackColor = false;
    platform::IndexPath indexPath;
    std::weak_ptr<NUV_HangQingGGTCollectionViewCellDelegate> delegate;

    const std::shared_ptr<UQ_SkinCollector>& bottomLineColor() const { return bottomLineColor_; }
    // Recolours the separator at once.
    void setBottomLineColor(const std::shared_ptr<UQ_SkinCollector>& color);

    // The layout and styling pass.
    void layoutSubviews() override;
    // Applies the properties at once with a provisional layout that the next layout pass replaces.
    void reloadCollectionViewCell();
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return label_Name_; }
    const std::shared_ptr<platform::ui::Label>& codeLabel() const { return label_Code_; }
    const std::shared_ptr<platform::ui::ImageView>& markView() const { return view_StockTypeMark_; }
    const std::shared_ptr<platform::ui::Label>& priceLabel() const { return label_XianJia_; }
    const std::shared_ptr<platform::ui::Label>& changeLabel() const { return label_ZD_; }
    const std::shared_ptr<platform::ui::View>& bottomLine() const { return view_BottomLine_; }

protected:
    NUV_HangQingGGTCollectionViewCell() = default;

private:
    void applyTexts();
    void applyMark(const platform::Rect& frame);

    std::shared_ptr<platform::ui::Label> label_Name_;
    std::shared_ptr<platform::ui::Label> label_Code_;
    std::shared_ptr<platform::ui::ImageView> view_StockTypeMark_;
    std::shared_ptr<platform::ui::Label> label_XianJia_;
    std::shared_ptr<platform::ui::Label> label_ZD_;
    std::shared_ptr<platform::ui::View> view_BottomLine_;
    std::shared_ptr<UQ_SkinCollector> bottomLineColor_;
};

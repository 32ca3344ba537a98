#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_ZiXuanGuHeadMenuViewDelegate;
namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform::ui

// A complete three-part watch-list header: two index cards (name, latest value, change and change percent) and the
// two header items (watch-list news over the user's assets) on a rounded panel over two background halves. It
// draws itself from its properties: setting one only stores it until the next drawing. Taps go to the delegate.
// Main thread only.
class NUV_ZiXuanGuHeadMenuView : public platform::ui::View {
    APP_OBJECT(NUV_ZiXuanGuHeadMenuView, platform::ui::View)

public:
    std::weak_ptr<NUV_ZiXuanGuHeadMenuViewDelegate> delegate;

    std::optional<platform::Color> label_leftName_Color;
    std::optional<platform::Color> label_leftXianJia_Color;
    std::optional<platform::Font> label_leftName_Font;
    std::optional<platform::Font> label_leftXianJia_Font;
    std::optional<platform::Font> label_leftZD_Font;
    std::optional<platform::Font> label_leftZDF_Font;
    std::optional<std::string> label_leftName_Text;
    std::optional<std::string> label_leftXianJia_Text;
    std::optional<std::string> label_leftZD_Text;
    std::optional<std::string> label_leftZDF_Text;

    std::optional<platform::Color> label_middleName_Color;
    std::optional<platform::Color> label_middleXianJia_Color;
    std::optional<platform::Font> label_middleName_Font;
    std::optional<platform::Font> label_middleXianJia_Font;
    std::optional<platform::Font> label_middleZD_Font;
    std::optional<platform::Font> label_middleZDF_Font;
    std::optional<std::string> label_middleName_Text;
    std::optional<std::string> label_middleXianJia_Text;
    std::optional<std::string> label_middleZD_Text;
    std::optional<std::string> label_middleZDF_Text;

    // Lays out and fills every subview from the properties.
    void drawRect(const platform::Rect& rect) override;
    void viewClick(platform::ui::TapGestureRecognizer& tap);

    // The labels of a card (0 left, 1 middle): name, latest value, change, change percent.
    struct Card {
        std::shared_ptr<platform::ui::Label> name;
        std::shared_ptr<platform::ui::Label> xianJia;
        std::shared_ptr<platform::ui::Label> zd;
        std::shared_ptr<platform::ui::Label> zdf;
    };
    // The right column's two items (0 top, 1 bottom).
    struct Item {
        std::shared_ptr<platform::ui::View> half;
        std::shared_ptr<platform::ui::Label> title;
        std::shared_ptr<platform::ui::ImageView> icon;
    };
    const std::shared_ptr<platform::ui::View>& topBackView() const { return topBackView_; }
    const std::shared_ptr<platform::ui::View>& bottomBackView() const { return bottomBackView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    // 0 left, 1 middle, 2 right.
    const std::shared_ptr<platform::ui::View>& column(size_t index) const { return columns_[index]; }
    // 0 at the left column's right edge, 1 at the right column's left edge.
    const std::shared_ptr<platform::ui::View>& separator(size_t index) const { return separators_[index]; }
    const Card& card(size_t index) const { return cards_[index]; }
    const Item& item(size_t index) const { return items_[index]; }

protected:
    NUV_ZiXuanGuHeadMenuView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    struct CardStyle {
        const std::optional<platform::Color>& nameColor;
        const std::optional<platform::Color>& xianJiaColor;
        const std::optional<platform::Font>& nameFont;
        const std::optional<platform::Font>& xianJiaFont;
        const std::optional<platform::Font>& zdFont;
        const std::optional<platform::Font>& zdfFont;
        const std::optional<std::string>& nameText;
        const std::optional<std::string>& xianJiaText;
        const std::optional<std::string>& zdText;
        const std::optional<std::string>& zdfText;
    };
    void addTap(platform::ui::View& view);
    void fillCard(const Card& card, const platform::ui::View& column, const CardStyle& s);

    std::shared_ptr<platform::ui::View> topBackView_;
    std::shared_ptr<platform::ui::View> bottomBackView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::array<std::shared_ptr<platform::ui::View>, 3> columns_;
    std::array<std::shared_ptr<platform::ui::View>, 2> separators_;
    std::array<Card, 2> cards_;
    std::array<Item, 2> items_;
};

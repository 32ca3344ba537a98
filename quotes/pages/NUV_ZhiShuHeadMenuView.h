#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace protobuf {
class stock_details_data;
}
namespace platform::ui {
class Label;
class TapGestureRecognizer;
} // namespace platform::ui
class UQ_SkinCollector;

// A card of market-index tiles above a quote list: each tile shows an index's name, price, change and change %,
// the last three in the rise/fall colour; an optional view of the owner takes one more slot at the right end. The
// strip sends nothing: its owner hands it rows whenever its own quotes refresh. Tile taps go to the delegate.
class NUV_ZhiShuHeadMenuView : public platform::ui::View {
    APP_OBJECT(NUV_ZhiShuHeadMenuView, platform::ui::View)

public:
    using Row = std::shared_ptr<protobuf::stock_details_data>;

    // Tags of a tile (100 + its index) and of the parts inside it.
    static constexpr int64_t kTileTagBase = 100;
    static constexpr int64_t kNameTag = 1000;
    static constexpr int64_t kPriceTag = 10000;
    static constexpr int64_t kChangeTag = 100000;
    static constexpr int64_t kPercentTag = 1000000;
    static constexpr int64_t kDividerTag = 10000000;

    void initWithFrame(const platform::Rect& frame) override;
    // Builds the tiles (0 tiles stands for 2) and the custom slot, then refills.
    void createView();
    // Lays the strip out and fills the tiles from the rows; the owner calls it after a change of frame.
    void referView();
    // Applies the fonts and colours to every tile.
    void setControlStyle();
    void viewClick(platform::ui::TapGestureRecognizer& tap);

    const std::vector<Row>& dataSource() const { return dataSource_; }
    void setDataSource(const std::vector<Row>& rows);
    const std::shared_ptr<UQ_SkinCollector>& nameColor() const { return nameColor_; }
    void setNameColor(const std::shared_ptr<UQ_SkinCollector>& color);
    const std::optional<platform::Font>& nameFont() const { return nameFont_; }
    void setNameFont(const std::optional<platform::Font>& font);
    const std::optional<platform::Font>& xjFont() const { return xjFont_; }
    void setXjFont(const std::optional<platform::Font>& font);
    const std::optional<platform::Font>& zdFont() const { return zdFont_; }
    void setZdFont(const std::optional<platform::Font>& font);
    const std::optional<platform::Font>& zdfFont() const { return zdfFont_; }
    void setZdfFont(const std::optional<platform::Font>& font);
    const std::shared_ptr<UQ_SkinCollector>& lineColor() const { return lineColor_; }
    void setLineColor(const std::shared_ptr<UQ_SkinCollector>& color);
    // Takes effect at the next refill.
    bool isTopView = false;
    int64_t ZhiShuViewNum() const { return ZhiShuViewNum_; }
    void setZhiShuViewNum(int64_t count);
    const std::shared_ptr<platform::ui::View>& customLastView() const { return customLastView_; }
    void setCustomLastView(const std::shared_ptr<platform::ui::View>& view);
    std::weak_ptr<NUV_ZhiShuHeadMenuViewDelegate> delegate;

    const std::shared_ptr<platform::ui::View>& cardView() const { return contentView_; }
    // The tile at the index, or none.
    std::shared_ptr<platform::ui::View> tileAt(int64_t index) const;

protected:
    NUV_ZhiShuHeadMenuView() = default;

private:
    void rebuild();

    std::vector<Row> dataSource_;
    std::shared_ptr<UQ_SkinCollector> nameColor_;
    std::optional<platform::Font> nameFont_;
    std::optional<platform::Font> xjFont_;
    std::optional<platform::Font> zdFont_;
    std::optional<platform::Font> zdfFont_;
    std::shared_ptr<UQ_SkinCollector> lineColor_;
    int64_t ZhiShuViewNum_ = 0;
    std::shared_ptr<platform::ui::View> customLastView_;

    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::View> upBackView_;
    std::shared_ptr<platform::ui::View> downBackView_;
    std::shared_ptr<platform::ui::View> shadowView_;
    std::shared_ptr<platform::ui::View> contentView_;
    // Tile i (tag kTileTagBase + i) and its parts, each under its own tag.
    struct Tile {
        std::shared_ptr<platform::ui::View> view;
        std::shared_ptr<platform::ui::Label> name, price, change, percent;
        std::shared_ptr<platform::ui::View> divider;
    };
    std::vector<Tile> tiles_;
};

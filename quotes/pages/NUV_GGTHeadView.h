#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"
#include "quotes/pages/NUV_GGTHeadViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform::ui
class UQ_SkinCollector;

// The band across the top of the Stock Connect page: a card of equal items, each a title over a large figure whose
// last character (the unit) is set in a smaller font, with one date line under them. The setters of the texts and
// of the item count lay the view out again; the other setters only store, so their values show at the next layout.
// Main thread only.
class NUV_GGTHeadView : public platform::ui::View {
    APP_OBJECT(NUV_GGTHeadView, platform::ui::View)

public:
    // Tags of an item and of its parts.
    static constexpr int64_t kItemTagBase = 100;
    static constexpr int64_t kTitleTag = 1000;
    static constexpr int64_t kValueTag = 10000;
    static constexpr int64_t kSpareTag = 100000;
    static constexpr int64_t kSeparatorTag = 1000000;
    static constexpr int64_t kDateTag = 1000000000;
    static constexpr int64_t kCornerImageTag = 10000000;

    void initWithFrame(const platform::Rect& frame) override;

    std::weak_ptr<NUV_GGTHeadViewDelegate> delegate;
    std::optional<platform::Font> titleFont;
    std::optional<platform::Font> valueFont;
    std::optional<platform::Font> unitFont;
    std::shared_ptr<UQ_SkinCollector> lineColor;
    std::optional<std::string> date;
    std::optional<std::string> lastViewTopImageName;
    // Stored only.
    std::shared_ptr<UQ_SkinCollector> valueColor;
    std::shared_ptr<UQ_SkinCollector> backViewTopBackgroundColor;
    std::shared_ptr<UQ_SkinCollector> backViewBottomBackgroundColor;
    std::optional<platform::Color> unitColor;

    int64_t ViewNum() const { return ViewNum_; }
    // Rebuilds the items from scratch.
    void setViewNum(int64_t count);
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    void setTitleArray(const std::vector<std::string>& titles);
    const std::vector<std::string>& valueArray() const { return valueArray_; }
    void setValueArray(const std::vector<std::string>& values);
    bool isMkStatus() const { return isMkStatus_; }
    void setIsMkStatus(bool value);
    // Stored; shows at the next layout.
    void setDate(const std::optional<std::string>& text) { date = text; }
    void setUnitFont(const std::optional<platform::Font>& font) { unitFont = font; }
    void setLineColor(const std::shared_ptr<UQ_SkinCollector>& color) { lineColor = color; }

    void referView();
    void viewClick(platform::ui::TapGestureRecognizer& tap);
    // The size of the text on one line; zero for an empty text or no font.
    static platform::Size nuv_stringSize(const std::string& text, const std::optional<platform::Font>& font);

    std::shared_ptr<platform::ui::View> itemAt(int64_t index) const;
    const std::shared_ptr<platform::ui::View>& topBackgroundView() const { return view_topBakcgroundView_; }
    const std::shared_ptr<platform::ui::View>& bottomBackgroundView() const { return view_BottomBakcgroundView_; }
    const std::shared_ptr<platform::ui::View>& shadowView() const { return view_shadowView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }

protected:
    NUV_GGTHeadView() = default;

private:
    void createView();

    int64_t ViewNum_ = 0;
    std::vector<std::string> titleArray_;
    std::vector<std::string> valueArray_;
    bool isMkStatus_ = false;
    std::shared_ptr<platform::ui::View> view_topBakcgroundView_;
    std::shared_ptr<platform::ui::View> view_BottomBakcgroundView_;
    std::shared_ptr<platform::ui::View> view_shadowView_;
    std::shared_ptr<platform::ui::View> contentView_;
    // Item i (tag kItemTagBase + i) and its parts, each under its own tag.
    struct Item {
        std::shared_ptr<platform::ui::View> view;
        std::shared_ptr<platform::ui::Label> title, value, spare;
        std::shared_ptr<platform::ui::View> separator;
        std::shared_ptr<platform::ui::Label> date;
        std::shared_ptr<platform::ui::ImageView> corner;
    };
    std::vector<Item> items_;
};

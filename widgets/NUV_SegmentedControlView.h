#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

class NUV_SegmentButton;
class NUV_SegmentedControlViewDelegate;
class UQ_SkinCollector;

// The app's tab strip: a row (or a column) of titled segment buttons with optional separators, the selected and
// the other buttons' background and title colours bound to skin collectors, a font of its own for the selected
// title, an optional short underline under the selected title and an optional arrow after the last title. It
// draws nothing itself. Set fonts, collectors and options first, then setSegmentControlSelectIndex with the start
// index, which applies the whole look and reports the index.
//
// Tags: button i is 1001 + i, its underline view 100001 + i (horizontal layout only).
class NUV_SegmentedControlView : public platform::ui::View {
    APP_OBJECT(NUV_SegmentedControlView, platform::ui::View)

public:
    static constexpr int64_t kButtonTagBase = 1001;
    static constexpr int64_t kUnderlineTagOffset = 99000;

    using View::initWithFrame;
    // Layout type 0 is a row, any other a column. A last-button width above 0 (row only) gives the last button
    // that width and shares the rest equally. With no titles the view stays empty and stores nothing.
    void initWithFrame(const platform::Rect& frame, const std::vector<std::string>& items, int32_t type,
                       double padWidth, const platform::Color& padColor,
                       const std::weak_ptr<NUV_SegmentedControlViewDelegate>& delegate, double lastButtonWidth,
                       double markLineHeightOrWidth);

    // Equal sizes again for the frame's size; visibility, colours and the selection stay.
    void reSetViewWithFrame(const platform::Rect& frame);
    void setSegmentControlButtonType(int32_t type);
    void setSegmentControlButtonBackColor(const std::shared_ptr<UQ_SkinCollector>& selected,
                                          const std::shared_ptr<UQ_SkinCollector>& normal);
    void setSegmentControlButtonFontColor(const std::shared_ptr<UQ_SkinCollector>& selected,
                                          const std::shared_ptr<UQ_SkinCollector>& normal);
    void setSegmentControlButtonFont(const platform::Font& font);
    // Stored only: the next look pass uses it.
    void setSegmentControlButtonSelectedFont(const platform::Font& font);
    // From 0: selects that segment as a tap does (and reports it). Below 0: shows the current segment unselected
    // and keeps the index.
    void setSegmentControlSelectIndex(int64_t index);
    void setSegmentControlLastButtonPoint(int32_t pointType);
    int32_t getLastButtonSegButPointType() const;
    // Titles of the first buttons; fewer titles change fewer buttons.
    void reSetViewTitle(const std::vector<std::string>& titles);
    void setSegmentControlButtonNameWithIndex(int64_t index, const std::string& name);
    std::optional<std::string> getSegmentControlButtonNameWithIndex(int64_t index) const;
    int64_t getSegmentControlButtonCount() const { return int64_t(buttonArray_.size()); }
    // A zero rectangle for an index outside the buttons.
    platform::Rect getSegmentControlButtonRectWithIndex(int64_t index) const;
    // A 1-point line along the bottom; each call adds another.
    void setSegmentControlViewLine(const platform::Color& color);
    double fButtonLine_W() const { return fButtonLine_W_; }
    void setFButtonLine_W(double width);
    const std::shared_ptr<UQ_SkinCollector>& fButtonLine_Color() const { return fButtonLine_Color_; }
    void setFButtonLine_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setSepLineLabBackgroundColor(const std::shared_ptr<UQ_SkinCollector>& color);
    void showCycleDot(bool show, int64_t index, const platform::Color& color, double cycleX);
    // Back to lastClickedIndex without telling the delegate.
    void selectLastIndexWithOutAction();
    // The type, background and title passes again.
    void resetButtonSelectedClocr();
    // The title's size within (3.4e38, 10); no font measures in the default font of unattributed text.
    static platform::Size sizeWithText(const std::string& text, const std::optional<platform::Font>& font);
    void buttonAction(platform::ui::Button& sender);

    const std::vector<std::shared_ptr<NUV_SegmentButton>>& buttons() const { return buttonArray_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& separators() const { return labelArray_; }

    std::weak_ptr<NUV_SegmentedControlViewDelegate> nuvSegmentDelegate;
    int32_t segmentType = 0;
    int32_t buttonType = 0;
    std::shared_ptr<UQ_SkinCollector> selBackColor, norBackColor;
    std::shared_ptr<UQ_SkinCollector> selFontColor, norFontColor;
    std::shared_ptr<UQ_SkinCollector> sepLineColor;
    int64_t nCurrSelectIndex = 0;
    bool isShowBottomLine = false;
    bool canRepeatClick = false; // kept for the screens; the control does not read it
    // 0: the underline sits on the bottom edge; others: 3 points higher.
    int32_t segmentDirection = 0;
    int64_t lastClickedIndex = 0; // written by the screens only

protected:
    NUV_SegmentedControlView() = default;
    void init(const platform::Rect& frame, const std::vector<std::string>& items, int32_t type, double padWidth,
              const platform::Color& padColor, const std::weak_ptr<NUV_SegmentedControlViewDelegate>& delegate,
              double lastButtonWidth, double markLineHeightOrWidth) {
        initWithFrame(frame, items, type, padWidth, padColor, delegate, lastButtonWidth, markLineHeightOrWidth);
    }

private:
    std::shared_ptr<NUV_SegmentButton> makeButton(int64_t index, const platform::Rect& frame, double markLine);
    std::shared_ptr<platform::ui::View> underlineOf(const NUV_SegmentButton& button);
    NUV_SegmentButton* buttonAt(int64_t index) const;
    void reportSelection();

    double fButtonLine_W_ = 0;
    std::shared_ptr<UQ_SkinCollector> fButtonLine_Color_;
    std::optional<platform::Font> buttonFont_;
    std::optional<platform::Font> buttonSelectFont_;
    std::vector<std::string> itemArray_;
    std::vector<std::shared_ptr<NUV_SegmentButton>> buttonArray_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> labelArray_;
    double fPWidthHeight_ = 0;
};

#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
class NUV_FontSwitchDelegate;

// A two-segment pill showing the same text in two font sizes; a touch anywhere flips the selected segment and
// tells the delegate. It sends no control events.
class NUV_FontSwitch : public platform::ui::Control {
    APP_OBJECT(NUV_FontSwitch, platform::ui::Control)

public:
    void initWithFrame(const platform::Rect& frame) override;

    // True with the left segment selected; true after creation.
    bool bOn() const { return bOn_; }
    void setBOn(bool on);
    bool bNeedCorner() const { return bNeedCorner_; }
    void setBNeedCorner(bool needCorner);
    // The frame and selected block's colour, and the unselected segment's text colour; it stands in for the
    // view's own tint colour.
    const std::optional<platform::Color>& tintColor() const { return tintColor_; }
    void setTintColor(const std::optional<platform::Color>& color);
    const std::optional<platform::Color>& backColor() const { return backColor_; }
    void setBackColor(const std::optional<platform::Color>& color);
    const std::string& str() const { return str_; }
    void setStr(const std::string& text);
    double leftFontSize() const { return leftFontSize_; }
    void setLeftFontSize(double size);
    double rightFontSize() const { return rightFontSize_; }
    void setRightFontSize(double size);

    std::weak_ptr<NUV_FontSwitchDelegate> delegate;

    const std::shared_ptr<platform::ui::View>& backView() const { return backView_; }
    const std::shared_ptr<platform::ui::View>& switchBlock() const { return switchBlock_; }
    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::ui::Label>& rightLabel() const { return rightLabel_; }

    // The touch is taken here and goes no further.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    NUV_FontSwitch() = default;

private:
    void createUI(const platform::Rect& frame);
    void changeSwitchStatus(bool on);

    bool bOn_ = true;
    bool bNeedCorner_ = false;
    std::optional<platform::Color> tintColor_;
    std::optional<platform::Color> backColor_;
    std::string str_;
    double leftFontSize_ = 0;
    double rightFontSize_ = 0;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::View> switchBlock_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
    std::shared_ptr<platform::ui::Label> rightLabel_;
};

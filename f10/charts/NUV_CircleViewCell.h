/*
 * Declares the two-line label that stands at the end of a ring item's leader line. It keeps its
 * model by shared pointer and copies texts, fonts and colours from it when the model is set, so
 * later changes to the model need another setModel.
 */
#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class NUV_CircleViewModel;
namespace platform::ui {
class Label;
}

// The label of one ring item: its percentage over its name.
class NUV_CircleViewCell : public platform::ui::View {
    APP_OBJECT(NUV_CircleViewCell, platform::ui::View)
public:
    const std::shared_ptr<NUV_CircleViewModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<NUV_CircleViewModel>& model);
    int64_t nPercentage() const { return nPercentage_; }
    void setNPercentage(int64_t percentage);
    // The size the two lines need.
    platform::Size needSize() const;
    void setFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& valueLabel() const { return valueLabel_; }

protected:
    NUV_CircleViewCell() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void layoutLines();

    // Null until setModel; while it is null, setFrame does not place the lines.
    std::shared_ptr<NUV_CircleViewModel> model_;
    int64_t nPercentage_ = 0;
    // titleLabel_ is the percentage, valueLabel_ the name below it.
    std::shared_ptr<platform::ui::Label> titleLabel_, valueLabel_;
};

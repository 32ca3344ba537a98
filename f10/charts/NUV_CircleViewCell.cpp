/*
 * Shows a ring item's percentage above its name, centred as a block. The percentage and the model
 * are set first, then needSize gives the size for the caller's frame, and setting that frame lays
 * out the lines.
 */
#include "f10/charts/NUV_CircleViewCell.h"

#include "f10/charts/NUV_CircleViewModel.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/ui/Label.h"
#include "widgets/UILabel+NUV_Category.h"

void NUV_CircleViewCell::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    for (auto* label : {&titleLabel_, &valueLabel_}) {
        *label = NUV_Category::nuv_createLable({}, "", platform::TextAlignment::Center, std::nullopt, std::nullopt,
                                               std::nullopt);
        addSubview(*label);
    }
}

// Changes the text without a new layout; the lines move with the next setModel or setFrame.
void NUV_CircleViewCell::setNPercentage(int64_t percentage) {
    nPercentage_ = percentage;
    titleLabel_->setText(std::to_string(percentage) + "%");
}

void NUV_CircleViewCell::setModel(const std::shared_ptr<NUV_CircleViewModel>& model) {
    model_ = model;
    // A null model leaves the old texts and fonts showing, and later frames no longer move the
    // lines.
    if (!model) return;
    // The upper label holds the percentage yet takes nameFont; the name below takes valueFont.
    titleLabel_->setFont(model->nameFont);
    titleLabel_->setTextColor(model->primaryColor);
    valueLabel_->setText(model->name.value_or(""));
    valueLabel_->setFont(model->valueFont);
    valueLabel_->setTextColor(model->secondaryColor);
    layoutLines();
}

// Measures the current texts and fonts, so it needs the percentage and the model in place.
platform::Size NUV_CircleViewCell::needSize() const {
    const auto a = NUV_Manage::nuv_stringSize(titleLabel_->text(), titleLabel_->font());
    const auto b = NUV_Manage::nuv_stringSize(valueLabel_->text(), valueLabel_->font());
    return {std::max(a.width, b.width), a.height + b.height};
}

void NUV_CircleViewCell::setFrame(const platform::Rect& frame) {
    View::setFrame(frame);
    if (model_) layoutLines();
}

void NUV_CircleViewCell::layoutLines() {
    const auto a = NUV_Manage::nuv_stringSize(titleLabel_->text(), titleLabel_->font());
    const auto b = NUV_Manage::nuv_stringSize(valueLabel_->text(), valueLabel_->font());
    const double width = frame().size.width, height = frame().size.height;
    // In a height of 50, lines of 20 and 14 start at 8 and 28. A frame too low for both starts
    // them at 0 and lets them run over the bottom.
    const double top = height <= a.height + b.height ? 0 : (height - a.height - b.height) / 2;
    titleLabel_->setFrame({0, top, width, a.height});
    valueLabel_->setFrame({0, top + a.height, width, b.height});
}

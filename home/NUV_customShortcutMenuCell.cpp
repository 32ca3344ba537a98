#include "home/NUV_customShortcutMenuCell.h"

#include "home/NUV_customShortcutMenuModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/NUV_editButton.h"

namespace ui = platform::ui;

void NUV_customShortcutMenuCell::initWithFrame(const platform::Rect& frame,
                                               const std::shared_ptr<NUV_customShortcutMenuModel>& m,
                                               const std::optional<platform::Color>& editBackColor,
                                               const std::optional<platform::Color>& editTitleColor) {
    View::initWithFrame(frame);
    model = m;
    setBackgroundColor(platform::Color::clearColor());
    const double w = frame.size.width, h = frame.size.height, e = w * 15 / 70;
    nameLabel = ui::Label::create(platform::Rect(0, e / 2, w - e / 2, h - e / 2));
    nameLabel->setText(NUV_ConfigManager::functionName(model->funDic).value_or(""));
    if (model->color) nameLabel->setTextColor(*model->color);
    if (model->font) nameLabel->setFont(*model->font);
    if (model->backColor) nameLabel->setBackgroundColor(*model->backColor);
    nameLabel->setTextAlignment(platform::TextAlignment::Center);
    nameLabel->setAdjustsFontSizeToFitWidth(true);
    nameLabel->layer()->setCornerRadius(5);
    nameLabel->setClipsToBounds(true);
    nameLabel->layer()->setBorderWidth(0.5);
    addSubview(nameLabel);

    editButton = NUV_editButton::create(platform::Rect(w - e, 0, e, e));
    editButton->layer()->setCornerRadius(e / 2);
    editButton->setClipsToBounds(true);
    setEditBackColor(editBackColor);
    setEditTitColor(editTitleColor);
    editButton->addTarget(sharedAs<NUV_customShortcutMenuCell>(), &NUV_customShortcutMenuCell::editButtonClick,
                          ui::ControlEventTouchUpInside);
    addSubview(editButton);
}

void NUV_customShortcutMenuCell::setBAdd(bool add) {
    bAdd_ = add;
    editButton->editType = add ? 2 : 1;
    editButton->fJDSJBLToWidth = add ? 4 : 6;
    editButton->setNeedsDisplay();
}

void NUV_customShortcutMenuCell::setEditBackColor(const std::optional<platform::Color>& color) {
    if (color) editButton->setBackgroundColor(*color);
}

void NUV_customShortcutMenuCell::setEditTitColor(const std::optional<platform::Color>& color) {
    editButton->editTitColor = color;
    editButton->setNeedsDisplay();
}

void NUV_customShortcutMenuCell::editButtonClick() {
    auto keep = shared_from_this();
    if (auto d = customMenuCellDelegate.lock()) d->NUV_customShortcutMenuCellClickEdit(*this);
}

void NUV_customShortcutMenuCell::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    if (!touches.empty()) touchBeganAt_ = touches.front()->timestamp();
    View::touchesBegan(touches, event);
}

void NUV_customShortcutMenuCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    auto keep = shared_from_this();
    View::touchesEnded(touches, event);
    if (!touches.empty() && touches.front()->timestamp() - touchBeganAt_ < kQuickTap) editButtonClick();
}

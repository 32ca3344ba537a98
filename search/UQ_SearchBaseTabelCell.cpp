#include "search/UQ_SearchBaseTabelCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "search/UQ_SearchBaseTabelCellAssignable.h"
#include "search/UQ_SearchBaseTabelCellDelegate.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"

using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

void UQ_SearchBaseTabelCell::initWithStyle(ui::TableViewCellStyle style,
                                           const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setup();
}

void UQ_SearchBaseTabelCell::setup() {
    markLabel = ui::Label::create();
    markLabel->setFont(Font::systemFont(12));
    markLabel->setTextAlignment(platform::TextAlignment::Center);
    markLabel->layer()->setBorderWidth(1);
    markLabel->layer()->setCornerRadius(4);
    markLabel->setClipsToBounds(true);
    contentView()->addSubview(markLabel);

    nameLabel = ui::Label::create();
    nameLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(nameLabel);

    codeLabel = ui::Label::create();
    codeLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(codeLabel);

    editBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    editBtn->setImage(UQ_KeyBoard::uq_kbCellAddImage(), ui::ControlStateNormal);
    editBtn->addTarget(sharedAs<UQ_SearchBaseTabelCell>(), &UQ_SearchBaseTabelCell::editBtnClick,
                       ui::ControlEventTouchUpInside);
    contentView()->addSubview(editBtn);
    setMarkTextColor(markTextColor_);
}

void UQ_SearchBaseTabelCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect content = contentView()->bounds();
    const double midY = content.size.height / 2;
    markLabel->setFrame(Rect{5, midY - 7, 40, 14});
    nameLabel->setFrame(Rect{markLabel->frame().maxX() + 5, midY - 8, 100, 16});
    codeLabel->setFrame(Rect{nameLabel->frame().maxX() + 5, midY - 7, 100, 14});
    // The row's own right edge, which the content view may stop short of.
    const double right = convertRectToView(bounds(), contentView().get()).maxX();
    editBtn->setFrame(Rect{right - 5 - 30, midY - 15, 30, 30});
}

void UQ_SearchBaseTabelCell::configData(const UQ_SearchBaseTabelCellAssignable& row) {
    nameLabel->setText(row.name());
    codeLabel->setText("(" + row.code() + ")");
    markLabel->setText(row.pszMark());
    setBZiXuan(row.bZiXuan());
}

void UQ_SearchBaseTabelCell::setBZiXuan(bool bZiXuan) {
    bZiXuan_ = bZiXuan;
    editBtn->setImage(bZiXuan ? UQ_KeyBoard::uq_kbCellRemoveImage() : UQ_KeyBoard::uq_kbCellAddImage(),
                      ui::ControlStateNormal);
}

void UQ_SearchBaseTabelCell::setMarkTextColor(const platform::Color& color) {
    markTextColor_ = color;
    markLabel->setTextColor(color);
    markLabel->layer()->setBorderColor(color);
}

void UQ_SearchBaseTabelCell::editBtnClick(ui::Button&) {
    if (auto owner = delegate.lock()) owner->searchBaseTableCell(*this, bZiXuan_);
}

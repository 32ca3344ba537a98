#include "search/UQ_SearchBaseBar.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/UIButton+UQ_KeyBoard.h"

#include <algorithm>

using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

void UQ_SearchBaseBar::initWithFrame(const Rect& frame, const std::shared_ptr<ui::View>& left,
                                     const std::shared_ptr<ui::View>& right) {
    View::initWithFrame(frame);
    leftView = left;
    rightView = right;
    setup();
}

void UQ_SearchBaseBar::setup() {
    const double W = bounds().size.width, H = bounds().size.height;
    cornerView = ui::View::create();
    addSubview(cornerView);

    double L = 0;
    if (leftView) {
        const Rect own = leftView->bounds();
        L = std::min(own.maxX() + 4, W);
        const double h = std::min(own.size.height, H);
        leftView->setFrame(Rect{4, (H - h) / 2, L, h});
        addSubview(leftView);
    }
    double R = 0;
    if (rightView) {
        const Rect own = rightView->bounds();
        R = std::min(own.size.width, W);
        const double h = std::min(own.size.height, H);
        rightView->setFrame(Rect{W - R, (H - h) / 2, R, h});
        addSubview(rightView);
    }
    cornerView->setFrame(Rect{0, 0, W - R, H});
    searchTextField_ = ui::TextField::create(Rect{L + 8, 0, W - L - R - 4, H});
    addSubview(searchTextField_);
}

void UQ_SearchBaseBar::styleField() {
    searchTextField_->setPlaceholder("股票/基金/板块");
    searchTextField_->setFont(Font::systemFont(14));
}

std::shared_ptr<ui::View> UQ_SearchBaseBar::searchLabel() {
    auto label = ui::Label::create(Rect{0, 0, 50, 14});
    label->setText("搜 索 ：");
    label->setFont(Font::systemFont(14));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(Color::rgba(0.4275, 0.4235, 0.4353));
    return label;
}

std::shared_ptr<ui::Button> UQ_SearchBaseBar::cancelButton() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    UQ_KeyBoard::uq_setUpButton(*button, Rect{0, 0, 44, 34}, std::nullopt, std::nullopt, 100, "取消",
                                Color::rgba(0.1412, 0.4157, 0.8745), Font::systemFont(14));
    return button;
}

std::string UQ_SearchBaseBar::searchText() const { return searchTextField_->text(); }
void UQ_SearchBaseBar::setSearchText(const std::string& text) { searchTextField_->setText(text); }

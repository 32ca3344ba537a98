#include "search/UQ_SearchBlankView.h"

#include "platform/ui/Label.h"
#include "search/keyboard/NSString+UQ_KeyBoard.h"

using platform::Rect;
namespace ui = platform::ui;

void UQ_SearchBlankView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(platform::Color::whiteColor());
    titleLabel = ui::Label::create(Rect{20, 64, frame.size.width - 40, 0});
    titleLabel->setFont(platform::Font::systemFont(14));
    titleLabel->setNumberOfLines(0);
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    addSubview(titleLabel);
}

std::string UQ_SearchBlankView::blankTitle() const { return titleLabel->text(); }

void UQ_SearchBlankView::setBlankTitle(const std::string& title) {
    titleLabel->setText(title);
    Rect frame = titleLabel->frame();
    frame.size.height = UQ_KeyBoard::uq_kGetHeightByWidth(title, frame.size.width, titleLabel->font());
    titleLabel->setFrame(frame);
}

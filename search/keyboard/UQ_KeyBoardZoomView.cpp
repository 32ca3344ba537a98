#include "search/keyboard/UQ_KeyBoardZoomView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardButton.h"

namespace ui = platform::ui;

std::shared_ptr<UQ_KeyBoardZoomView> UQ_KeyBoardZoomView::zoomView() {
    return create(platform::Rect{0, 0, kWidth, kHeight});
}

void UQ_KeyBoardZoomView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    bgImgView = ui::ImageView::create(platform::Rect{});
    bgImgView->setImage(UQ_KeyBoard::uq_kbZoomImage());
    if (auto image = bgImgView->image()) {
        const auto size = image->size();
        bgImgView->setFrame(
            {(frame.size.width - size.width) / 2, (frame.size.height - size.height) / 2, size.width, size.height});
    }
    addSubview(bgImgView);
    zoomLabel = ui::Label::create(platform::Rect{11, 8, 38, 38});
    zoomLabel->setTextAlignment(platform::TextAlignment::Center);
    zoomLabel->setFont(platform::Font::boldSystemFont(34));
    addSubview(zoomLabel);
}

void UQ_KeyBoardZoomView::setItemBtn(const std::shared_ptr<UQ_KeyBoardButton>& key) {
    itemBtn_ = key;
    if (key) showWithItemBtn(*key);
}

void UQ_KeyBoardZoomView::showWithItemBtn(const UQ_KeyBoardButton& key) {
    zoomLabel->setText(key.titleForState(ui::ControlStateNormal).value_or(""));
    const auto rect = key.convertRectToView(key.bounds(), nullptr);
    setFrame({rect.origin.x + (rect.size.width - kWidth) / 2,
              rect.origin.y + rect.size.height - kHeight - kAboveKeyBottom, kWidth, kHeight});
}

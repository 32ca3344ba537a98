#include "messages/alerts/NUV_NewMessageDetailView.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "messages/NUV_MessageContentData.h"
#include "messages/alerts/NUV_NewMessageDetailViewDelegate.h"
#include "platform/core/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "quote.pb.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
constexpr const char* kMutedColor = "News_FontColor_ListCellTime";
constexpr size_t kTimeWithSeconds = 19;
constexpr size_t kTimeToMinutes = 16;
} // namespace

std::string NUV_NewMessageDetailView::cardTime(const std::string& time) {
    const auto dot = text::rangeOf(time, ".");
    if (!dot.found()) return text::length(time) == kTimeWithSeconds ? text::substringTo(time, kTimeToMinutes) : time;
    if (dot.location < 3) return time;
    return text::substringTo(time, dot.location - 3);
}

void NUV_NewMessageDetailView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    contentData_ = NUV_MessageContentData::create();
}

void NUV_NewMessageDetailView::setContentData(const std::shared_ptr<NUV_MessageContentData>& message) {
    contentData_ = message ? message : NUV_MessageContentData::create();
    createUI();
}

void NUV_NewMessageDetailView::createUI() {
    const double width = bounds().size.width;
    if (!timeLabel) {
        timeLabel = ui::Label::create();
        timeLabel->layer()->setCornerRadius(5);
        timeLabel->setClipsToBounds(true);
        timeLabel->setTextColor(platform::Color::whiteColor());
        timeLabel->setFont(platform::Font::systemFont(12));
        timeLabel->setTextAlignment(platform::TextAlignment::Center);
        timeLabel->setAlpha(0.7);
        addSubview(timeLabel);

        buttomBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
        buttomBtn->layer()->setCornerRadius(8);
        buttomBtn->layer()->setBorderWidth(1);
        buttomBtn->layer()->setBorderColor(platform::Color::white(0.66));
        buttomBtn->addTarget(sharedAs<NUV_NewMessageDetailView>(), &NUV_NewMessageDetailView::buttonClick,
                             ui::ControlEventTouchUpInside);
        addSubview(buttomBtn);

        titleLabel = ui::Label::create();
        titleLabel->setFont(platform::Font::systemFont(17));
        contentLabel = ui::Label::create();
        contentLabel->setNumberOfLines(0);
        contentLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
        lineLabel = ui::Label::create();
        lineLabel->setAlpha(0.5);
        checkDetail = ui::Label::create();
        arrowView = ui::ImageView::create(platform::Rect{0, 15, kArrowSize, kArrowSize});
        checkDetail->addSubview(arrowView);
        for (const auto& label : {titleLabel, contentLabel, lineLabel, checkDetail}) buttomBtn->addSubview(label);
    }
    // Skin colours are read at each build: the card is built again for a new message.
    if (auto muted = NUV_Skin::color(kMutedColor)) {
        timeLabel->setBackgroundColor(*muted);
        contentLabel->setTextColor(*muted);
        lineLabel->setBackgroundColor(*muted);
    }
    timeLabel->setText(cardTime(contentData_->time.value_or("")));
    timeLabel->setFrame(platform::Rect{width / 4, kTimeTop, width / 2, kTimeHeight});

    titleLabel->setText(contentData_->stockName.value_or("") + "  " + contentData_->stockCode.value_or(""));
    titleLabel->setFrame(platform::Rect{kInset, 0, width, kRowHeight});
    // Inset on both sides like the line under it: the card's full width from its inset would run past its border.
    const double contentWidth = width - 2 * kInset;
    const auto fitted =
        NUV_Manage::nuv_stringSize(contentData_->content, platform::Size{contentWidth, 1e6}, contentLabel->font());
    contentLabel->setText(contentData_->content.value_or(""));
    contentLabel->setFrame(platform::Rect{kInset, 0, contentWidth, fitted.height});
    lineLabel->setFrame(platform::Rect{kInset, 0, width - 2 * kInset, 1});
    checkDetail->setText(NUV_LocalizedText("ME_Message_CheckDetail"));
    checkDetail->setFrame(platform::Rect{kInset, 0, width, kRowHeight});
    arrowView->setFrame(platform::Rect{width - 30, 15, kArrowSize, kArrowSize});
    arrowView->setImage(
        NUV_CustomSVGImage::imageName(kArrowName, std::nullopt, std::nullopt, platform::Size{kArrowSize, kArrowSize}));

    const double cardHeight = titleLabel->frame().size.height + contentLabel->frame().size.height +
                              lineLabel->frame().size.height + checkDetail->frame().size.height + kInset;
    buttomBtn->setFrame(platform::Rect{0, kTimeHeight + 30, width, cardHeight});
    reSetFrame(titleLabel->frame());
}

void NUV_NewMessageDetailView::reSetFrame(const platform::Rect& titleFrame) {
    auto below = [](ui::View& view, const ui::View& above) {
        auto frame = view.frame();
        frame.origin.y = above.frame().maxY();
        view.setFrame(frame);
    };
    titleLabel->setFrame(titleFrame);
    below(*contentLabel, *titleLabel);
    below(*lineLabel, *contentLabel);
    below(*checkDetail, *lineLabel);
}

void NUV_NewMessageDetailView::buttonClick(ui::Button&) {
    auto delegate = messageDetailDelegate.lock();
    if (!delegate || !delegate->respondsToJumpToMarket()) return;
    auto stock = std::make_shared<protobuf::stock_details_data>();
    stock->set_stock_code(contentData_->stockCode.value_or(""));
    stock->set_marketid(int32_t(text::integerValue(contentData_->marketId.value_or(""))));
    stock->set_stock_name(contentData_->stockName.value_or(""));
    delegate->jumpToMarket(stock, contentData_->content, contentData_->newsId);
}

#include "f10/NUV_FSNewsMainViewController.h"

#include "f10/NUV_FSNewsStockInfo.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace ui = platform::ui;

namespace {
constexpr double kNameInset = 15;
constexpr double kNameHeight = 38;
} // namespace

void NUV_FSNewsMainViewController::setStockInfo(const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo) {
    APP_ASSERT_MAIN_THREAD();
    if (stockInfo_ && stockInfo_ != stockInfo) stockInfo_->nameChanged = nullptr;
    stockInfo_ = stockInfo;
    if (stockInfo_) {
        std::weak_ptr<NUV_FSNewsMainViewController> weakSelf = sharedAs<NUV_FSNewsMainViewController>();
        stockInfo_->nameChanged = [weakSelf](const std::string&) {
            if (auto self = weakSelf.lock()) self->showName();
        };
    }
    showName();
}

void NUV_FSNewsMainViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    callBackToPassHeight(kContentHeight);
}

void NUV_FSNewsMainViewController::createView(const platform::Rect& frame) {
    if (bFirstCreateView_) {
        nameLabel_ = ui::Label::create(platform::Rect{kNameInset, 0, frame.size.width - 2 * kNameInset, kNameHeight});
        nameLabel_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        nameLabel_->setFont(platform::Font::systemFont(15));
        view()->addSubview(nameLabel_);
    }
    UQ_Skin::setUq_textColorCollector(*nameLabel_, UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_RMHYName"));
    showName();
}

void NUV_FSNewsMainViewController::callBackToPassHeight(int64_t height) {
    if (height == currentContentHeight_) return;
    currentContentHeight_ = height;
    if (auto host = delegate_.lock()) host->newsViewController(*this, height);
}

void NUV_FSNewsMainViewController::showName() {
    if (nameLabel_) nameLabel_->setText(stockInfo_ ? stockInfo_->stockName() : std::string());
}

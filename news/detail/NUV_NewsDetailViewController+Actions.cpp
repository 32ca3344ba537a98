// What the article page's messages do, collecting on leaving, and sharing.
#include "account/NUV_ShareBox.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "net/NUV_ServerManager.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/detail/NUV_NewsDetailViewController.h"
#include "news/detail/NUV_ShareBar.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VideoPlayerViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "shell/AppMainController.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

namespace {

constexpr int64_t kNewsMainFun = 6;
constexpr const char* kShareEvent = "news003";
constexpr const char* kShareLabel = "分享";
constexpr const char* kShareChannelId = "382741";
constexpr double kShareBarHeight = 49;

// The text between the first `open` and the first `close` after it; nothing when either is missing.
std::optional<std::string> between(const std::string& text, const std::string& open, const std::string& close) {
    auto start = text.find(open);
    if (start == std::string::npos) return std::nullopt;
    start += open.size();
    auto end = text.find(close, start);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(start, end - start);
}

} // namespace

void NUV_NewsDetailViewController::onAlbumImageClickWithData(const platform::Value& data) {
    auto browser = ui::PhotoBrowser::create();
    browser->setSourceImageFrame(
        platform::Rect(data["x"].asReal(), data["y"].asReal() + 64, data["width"].asReal(), data["height"].asReal()));
    browser->setImageCount(dataModel && dataModel->news ? int64_t(dataModel->news->images.size()) : 0);
    browser->setCurrentImageIndex(data["index"].asInteger());
    browser->setSourceImagesContainerView(view());
    browser->setDelegate(std::static_pointer_cast<ui::PhotoBrowserDelegate>(sharedAs<NUV_NewsDetailViewController>()));
    browser->show();
}

std::shared_ptr<platform::Image> NUV_NewsDetailViewController::photoBrowserPlaceholderImageForIndex(ui::PhotoBrowser&,
                                                                                                    int64_t index) {
    if (!dataModel || !dataModel->news || index < 0 || size_t(index) >= dataModel->news->images.size()) return nullptr;
    const auto& image = dataModel->news->images[size_t(index)];
    return image ? platform::Image::fromFile(imageFilePathWithImageURLString(image->src.value_or(""))) : nullptr;
}

void NUV_NewsDetailViewController::onVedioImageClickWithData(const platform::Value& data) {
    double offset = webView()->scrollView()->contentOffset().y;
    playVideoWithURL(data["src"].asString(), platform::Rect(data["x"].asReal(), data["y"].asReal() + offset,
                                                            data["width"].asReal(), data["height"].asReal()));
}

void NUV_NewsDetailViewController::playVideoWithURL(const std::string& url, const platform::Rect& frame) {
    if (!videoController_) {
        std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
        videoController_ = ui::VideoPlayerViewController::create(frame);
        videoController_->setDismissCompleteBlock([weak] {
            if (auto self = weak.lock()) self->videoController_.reset();
        });
        if (dataModel && dataModel->news && !dataModel->news->videos.empty() && dataModel->news->videos.front())
            videoController_->setPosterImage(platform::Image::fromFile(
                imageFilePathWithImageURLString(dataModel->news->videos.front()->imgUrl.value_or(""))));
        videoController_->showInWindow();
    }
    videoController_->setContentURL(url);
    webView()->scrollView()->addSubview(videoController_->view());
}

void NUV_NewsDetailViewController::stopCurrenVideoPlayer() {
    if (!videoController_) return;
    auto player = videoController_;
    player->dismiss();
    videoController_.reset();
}

void NUV_NewsDetailViewController::collectNewsWithCollectState(bool collected) { currentCollectState = collected; }

void NUV_NewsDetailViewController::configCollectStarIconState() {
    if (!reqParam || currentCollectState == firstCollectState) return;
    if (currentCollectState) {
        NUV_NewsCollectionDataTool::collectNews(dataModel, *reqParam, cellType);
        return;
    }
    NUV_NewsCollectionDataTool::cancleCollectedWithParam(*reqParam, cellType);
    if (collectCallBackBlock) collectCallBackBlock();
}

// Sharing.

void NUV_NewsDetailViewController::creatNavigationBarRightItems() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 50, 44});
    button->setBackgroundColor(platform::Color::clearColor());
    // Bound to the skin, so a skin switch gives the bar's share icon its new look with the bar.
    UQ_Skin::uq_setImageCollector(
        *button, UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_toolBar_Share", UQ_SkinResolverTypeImage),
        ui::ControlStateNormal);
    std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
    button->addAction(
        [weak](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) self->showShareBox();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({ui::BarButtonItem::createWithCustomView(button)});
}

void NUV_NewsDetailViewController::showShareBox() {
    UQ_BaiduManager::setBaiduEventWithLogString(kShareEvent, kShareLabel);
    auto self = sharedAs<NUV_NewsDetailViewController>();
    NUV_ShareBox::shareBox()->showWithShareBlock(
        [self](int64_t type) { self->shareWithType(int32_t(NUV_ShareBox::switchShareBoxTypeToShareSDKType(type))); });
}

void NUV_NewsDetailViewController::shareWithType(int32_t type) {
    if ((type != 1 && type != 2) || !dataModel) return;
    const std::string body = dataModel->news ? dataModel->news->body.value_or("") : "";
    std::string title = dataModel->title.value_or("");
    if (title.empty()) title = between(body, "【", "】").value_or("");
    std::string description = dataModel->digest.value_or("");
    if (description.empty()) description = between(body, "<P class=Para>", "</p>").value_or("");
    std::string base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(kNewsMainFun).value_or("");
    if (base.ends_with("/")) base.pop_back();
    const std::string link =
        base + dataModel->shareUrl.value_or("") + "&cpid=" + kShareChannelId + "&from=timeline&isappinstalled=1";
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->sendText(link, title, description, type == 1 ? 0 : 1);
}

const std::shared_ptr<NUV_ShareBar>& NUV_NewsDetailViewController::shareBar() {
    if (!shareBar_) {
        bool collected = reqParam && NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*reqParam);
        currentCollectState = firstCollectState = collected;
        double y = design_scale::screenHeight() - kShareBarHeight - 44 - design_scale::topInset() -
                   design_scale::bottomInset();
        shareBar_ = NUV_ShareBar::create(platform::Rect(0, y, view()->bounds().size.width, kShareBarHeight), collected,
                                         NUV_NewsNightThemeManager::isNightMode());
        shareBar_->setClipsToBounds(true);
        std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
        shareBar_->shareBlock = [weak] {
            if (auto self = weak.lock()) self->showShareBox();
        };
        shareBar_->collectBlock = [weak](bool state) {
            if (auto self = weak.lock()) self->collectNewsWithCollectState(state);
        };
    }
    return shareBar_;
}

const std::shared_ptr<platform::ui::Layer>& NUV_NewsDetailViewController::shareLineLayer() {
    if (!shareLineLayer_) {
        shareLineLayer_ = platform::ui::Layer::layer();
        shareLineLayer_->setFrame(platform::Rect(0, 0, view()->bounds().size.width, 0.5));
        shareLineLayer_->setBackgroundColor(
            NUV_Skin::color("News_Color_AllDayCellSeparator").value_or(platform::Color::clearColor()));
    }
    return shareLineLayer_;
}

void NUV_NewsDetailViewController::addBottomShareBar() {
    view()->addSubview(shareBar());
    auto frame = shareLineLayer()->frame();
    frame.origin.y = shareBar_->frame().origin.y - 0.5;
    shareLineLayer_->setFrame(frame);
    view()->layer()->insertSublayerAbove(shareLineLayer_, shareBar_->layer().get());
}

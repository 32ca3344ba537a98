#include "web/TavServiceHallWebController.h"

#include "account/NUV_ShareBox.h"
#include "platform/core/Text.h"
#include "platform/network/URLRequest.h"

#include "platform/graphics/Image.h"
#include "platform/network/URL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "shell/AppMainController.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/PageTheme.h"
#include <algorithm>

APP_REGISTER_CLASS(TavServiceHallWebController);

namespace ui = platform::ui;

namespace {

constexpr const char* kImagePreviewScheme = "image-preview";
constexpr const char* kImageScripts =
    "function getImages(){var objs = document.getElementsByTagName(\"img\");var imgScr = '';for(var "
    "i=0;i<objs.length;i++){imgScr = imgScr + objs[i].src + '+';};return imgScr;};function "
    "registerImageClickAction(){var imgs=document.getElementsByTagName('img');var length=imgs.length;for(var "
    "i=0;i<length;i++){img=imgs[i];img.onclick=function(){window.location.href='image-preview:'+this.src}}}";

} // namespace

void TavServiceHallWebController::passParameter() {
    passServerAddresses(NUV_SupportFunManager::shareInstance()->bNeedUpdatePTJYAddress, PalmHallAddress::Last);
}

void TavServiceHallWebController::navItemClickBack(platform::Object*) {
    resetTradeTimer();
    if (baseWebView_ && baseWebView_->canGoBack())
        baseWebView_->goBack();
    else if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool TavServiceHallWebController::webViewShouldStartLoadWithRequest(ui::WebView& webView,
                                                                    const platform::URLRequest& request,
                                                                    ui::WebViewNavigationType navigationType) {
    const std::string text = platform::text::percentDecode(request.url).value_or(request.url);
    if (canShare_) {
        if (text.rfind("http", 0) == 0) {
            shareUrl_ = text;
            creatNavigationBarRightItem();
        } else {
            navigationItem()->setRightBarButtonItem(nullptr);
        }
    }
    auto url = platform::URL::parse(request.url);
    if (url && url->scheme() == kImagePreviewScheme) {
        const std::string image = text.substr(text.find(':') + 1);
        auto found = std::find(imgSrcArray_.begin(), imgSrcArray_.end(), image);
        onAlbumImageClickWithData({}, found == imgSrcArray_.end() ? 0 : found - imgSrcArray_.begin());
        return false;
    }
    return NUV_BaseTradeWebViewController::webViewShouldStartLoadWithRequest(webView, request, navigationType);
}

void TavServiceHallWebController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseTradeWebViewController::webViewDidFinishLoad(webView);
    page_theme::mark(webView);
    if (!imageClickEnable_) return;
    executeJSCodeInWebview(kImageScripts);
    executeJSCodeInWebview("registerImageClickAction()");
    const std::string images = executeJSCodeInWebview("getImages()").value_or("");
    imgSrcArray_.clear();
    size_t start = 0;
    for (size_t plus; (plus = images.find('+', start)) != std::string::npos; start = plus + 1)
        imgSrcArray_.push_back(images.substr(start, plus - start));
    imgSrcArray_.push_back(images.substr(start));
    if (imgSrcArray_.size() > 1) imgSrcArray_.pop_back();
}

void TavServiceHallWebController::creatNavigationBarRightItem() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 50, 44});
    button->setBackgroundColor(platform::Color::clearColor());
    button->setImage(platform::Image::named("News_Share"), ui::ControlStateNormal);
    std::weak_ptr<TavServiceHallWebController> weak = sharedAs<TavServiceHallWebController>();
    button->addAction(
        [weak](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) self->showShareBox();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void TavServiceHallWebController::showShareBox() {
    std::weak_ptr<TavServiceHallWebController> weak = sharedAs<TavServiceHallWebController>();
    NUV_ShareBox::shareBox()->showWithShareBlock([weak](int64_t type) {
        if (auto self = weak.lock()) self->shareWithType(int32_t(NUV_ShareBox::switchShareBoxTypeToShareSDKType(type)));
    });
}

void TavServiceHallWebController::shareWithType(int32_t type) {
    if (type != 1 && type != 2) return;
    const std::string title = titleLabView()->text();
    std::string link = shareUrl_;
    std::string description;
    if (infoDic_.isDictionary()) {
        const std::string content = infoDic_["content"].asString();
        if (auto bar = content.find('|'); bar != std::string::npos) {
            description = content.substr(0, bar);
            link = content.substr(bar + 1, content.find('|', bar + 1) - bar - 1);
        }
    }
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->sendText(link, title, description, type == 1 ? 0 : 1);
}

void TavServiceHallWebController::onAlbumImageClickWithData(const platform::Value&, int64_t index) {
    auto browser = ui::PhotoBrowser::create();
    browser->setImageCount(int64_t(imgSrcArray_.size()));
    browser->setCurrentImageIndex(index);
    browser->setSourceImagesContainerView(view());
    browser->setDelegate(sharedAs<TavServiceHallWebController>());
    browser->show();
}

std::optional<std::string> TavServiceHallWebController::photoBrowserHighQualityImageURLForIndex(ui::PhotoBrowser&,
                                                                                                int64_t index) {
    if (index < 0 || size_t(index) >= imgSrcArray_.size()) return std::nullopt;
    return imgSrcArray_[size_t(index)];
}

#include "news/web/NUV_NewsDetailWebViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/web/NewsWebPages.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "shell/AppMainController.h"
#include "web/NUV_WebInterface.h"

APP_REGISTER_CLASS(NUV_NewsDetailWebViewController);

namespace ui = platform::ui;

void NUV_NewsDetailWebViewController::viewDidLoad() {
    navigationBarTitle = NUV_LocalizedText("News_ZiXunDetail");
    NUV_BaseWebViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(createShareBtn()));
}

void NUV_NewsDetailWebViewController::loadDocumentHtmlFile(const std::string& relativePath) {
    if (baseWebView_) NewsWebPages::loadBundlePage(*baseWebView_, relativePath);
}

std::shared_ptr<ui::Button> NUV_NewsDetailWebViewController::createShareBtn() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 80, 49});
    button->setBackgroundColor(platform::Color::clearColor());
    button->setImage(platform::Image::named("News_Share"), ui::ControlStateNormal);
    button->setTitle(NUV_LocalizedText("News_Share"), ui::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(14));
    button->setTitleEdgeInsets({0, 20, 0, 0});
    button->addTarget(sharedAs<NUV_NewsDetailWebViewController>(), &NUV_NewsDetailWebViewController::shareAction,
                      ui::ControlEventTouchUpInside);
    return button;
}

void NUV_NewsDetailWebViewController::shareAction() {
    NUV_WebInterface::showShareSheet(sharedAs<NUV_NewsDetailWebViewController>(), sharedAs<ui::ViewController>());
}

void NUV_NewsDetailWebViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    if (buttonIndex != 0 && buttonIndex != 1) return;
    const std::string link = executeJSCodeInWebview("getURL();").value_or("");
    const std::string title = executeJSCodeInWebview("getTitle();").value_or("");
    if (link.empty()) return;
    auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate());
    if (app) app->sendTextTitleScene(link, title, int32_t(buttonIndex));
}

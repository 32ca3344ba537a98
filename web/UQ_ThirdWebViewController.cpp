#include "web/UQ_ThirdWebViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using design_scale::scaled;

APP_REGISTER_CLASS(UQ_ThirdWebViewController);

namespace {

constexpr const char* kFundShortMenuKey = "NUV_SM_KFSJJ";
constexpr const char* kLevel2ListKey = "NUV_PHONE_TICKET_NO_LEVEL2_PDLIST";
constexpr const char* kSearchScript = "externalCallSearch()";

bool narrowScreen() { return design_scale::screenWidth() == 320; }

platform::Font skinFont(const char* sizeKey) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize(sizeKey));
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

} // namespace

void UQ_ThirdWebViewController::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
}

void UQ_ThirdWebViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    createNavRightView();
    if (navBackgroundColor_) paintNavigationBar(*navBackgroundColor_);
}

void UQ_ThirdWebViewController::viewWillDisappear(bool animated) {
    NUV_BaseWebViewController::viewWillDisappear(animated);
    // Back to the bar the app's other screens have.
    if (auto color = NUV_Skin::color("General_View_BG_Color")) paintNavigationBar(*color);
}

void UQ_ThirdWebViewController::paintNavigationBar(const platform::Color& color) {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->navigationBar()->setBackgroundImage(NUV_Category::nuv_imageWithColor(color), ui::BarMetrics::Default);
}

void UQ_ThirdWebViewController::webViewDidStartLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidStartLoad(webView);
    NUV_ProgressView::showProgressDialog(std::nullopt, this->webView());
}

void UQ_ThirdWebViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    NUV_ProgressView::hideAllProgressDialogInView(this->webView());
}

void UQ_ThirdWebViewController::webViewDidFailLoadWithError(ui::WebView& webView, const platform::Error& error) {
    NUV_BaseWebViewController::webViewDidFailLoadWithError(webView, error);
    NUV_ProgressView::hideAllProgressDialogInView(this->webView());
}

void UQ_ThirdWebViewController::createNavRightView() {
    const double e = scaled(20), d = scaled(60), g = scaled(15), b = narrowScreen() ? 0 : scaled(15);
    if (!rightView_) {
        const double width =
            b + (bShowSearchItem ? e + g : 0) + (bShowKFSJJItem ? e + g : 0) + (bShowLevel2OrderHistory ? d + g : 0);
        rightView_ = ui::View::create(platform::Rect{0, 0, width, 44});
        rightView_->setClipsToBounds(false);
        // The buttons stay hidden until the page shows them; made once, so a shown one stays shown.
        double x = 0;
        auto make = [&](int64_t tag, double width) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            button->setFrame({x, (44 - e) / 2, width, e});
            button->setTag(tag);
            button->setHidden(true);
            button->sendSubviewToBack(button->imageView().get());
            std::weak_ptr<UQ_ThirdWebViewController> weak = sharedAs<UQ_ThirdWebViewController>();
            button->addAction(
                [weak](ui::Control& sender, const ui::Event*) {
                    if (auto self = weak.lock()) self->navRightItemClick(static_cast<ui::Button&>(sender));
                },
                ui::ControlEventTouchUpInside);
            rightView_->addSubview(button);
            x += e + g;
            return button;
        };
        if (bShowSearchItem) {
            showSearchBtn_ = make(kSearchTag, e);
            showSearchBtn_->setImage(platform::Image::named("GMJJ_Search"), ui::ControlStateNormal);
        }
        if (bShowKFSJJItem) {
            showKFSJJBtn_ = make(kFundTag, e);
            showKFSJJBtn_->setImage(platform::Image::named("GMJJ_KFSJJ"), ui::ControlStateNormal);
        }
        if (bShowLevel2OrderHistory) {
            showLevel2OrderHistory_ = make(kLevel2HistoryTag, d);
            showLevel2OrderHistory_->setTitle(NUV_LocalizedText("Me_Level2_History"), ui::ControlStateNormal);
            showLevel2OrderHistory_->setTitleColor(NUV_HexToUIColor::nuv_colorWithHexString("#FFFFFF"),
                                                   ui::ControlStateNormal);
            showLevel2OrderHistory_->titleLabel()->setFont(skinFont("FontSize_9"));
        }
    }
    const double space = narrowScreen() ? -scaled(16) : -scaled(31);
    navigationItem()->setRightBarButtonItems(
        {ui::BarButtonItem::fixedSpace(space), ui::BarButtonItem::createWithCustomView(rightView_)});
}

void UQ_ThirdWebViewController::navRightItemClick(ui::Button& sender) {
    switch (sender.tag()) {
    case kFundTag:
        functionHandleTrade_->viewController = sharedAs<ui::ViewController>();
        functionHandleTrade_->sFunctionKey = kFundShortMenuKey;
        functionHandleTrade_->openTradeShortMenu();
        break;
    case kSearchTag:
        if (functionCode == kFundTicket) executeJSCodeInWebview(kSearchScript);
        break;
    case kLevel2HistoryTag:
        functionHandleH5_->viewController = sharedAs<ui::ViewController>();
        functionHandleH5_->sFunctionKey = kLevel2ListKey;
        functionHandleH5_->openProtalUrl();
        break;
    default: break;
    }
}

const NUV_BaseWebViewController::PageCommands& UQ_ThirdWebViewController::commandTable() const {
    return thirdCommandTable();
}

// The handlers of the outside providers' commands: they act on this screen only, so any page it shows may send them.
struct UQ_ThirdWebViewController::Commands {
    using Screen = UQ_ThirdWebViewController;

    static void setActionBarStyle(Screen& s, PageCall& c) { s.setActionBarStyle(c.args()); }
    static void setWebPageBackType(Screen& s, PageCall& c) { s.setWebPageBackType(c.args()); }
    static void closeCurrentWindow(Screen& s, PageCall&) {
        if (auto navigation = s.navigationController()) navigation->popViewControllerAnimated(true);
    }
    // The providers' pages send it; the app has nothing to do with it.
    static void sendEventNotification(Screen&, PageCall&) {}
};

const NUV_BaseWebViewController::PageCommands& UQ_ThirdWebViewController::thirdCommandTable() {
    using C = Commands;
    using A = PageArity;
    using Base = NUV_BaseWebViewController;
    constexpr auto anyPage = PageSender::any;
    static const PageCommands table(
        {
            {"setActionBarStyle", A::atLeast(4), forKind<Base>(C::setActionBarStyle), anyPage},
            {"setWebPageBackType", A::atLeast(2), forKind<Base>(C::setWebPageBackType), anyPage},
            {"closeCurrentWindow", A::any(), forKind<Base>(C::closeCurrentWindow), anyPage},
            {"sendEventNotification", A::any(), forKind<Base>(C::sendEventNotification), anyPage},
        },
        &baseCommandTable());
    return table;
}

void UQ_ThirdWebViewController::setActionBarStyle(const std::vector<std::string>& p) {
    navBackgroundColor_ = NUV_HexToUIColor::nuv_colorWithHexString(p[1]);
    titleColor = NUV_HexToUIColor::nuv_colorWithHexString(p[2].empty() ? "#FFFFFF" : p[2]);
    const std::string& key = p[0];
    auto show = [](const std::shared_ptr<ui::Button>& button, bool shown) {
        if (button) button->setHidden(!shown);
    };
    show(showSearchBtn_, key == kFundTicket);
    show(showKFSJJBtn_, key == kFundTicket);
    show(showLevel2OrderHistory_, key == kLevel2Ticket);
    paintNavigationBar(*navBackgroundColor_);
    platform::TextAttributes attributes;
    attributes.font = skinFont("FontSize_11");
    attributes.foregroundColor = titleColor;
    if (auto navigation = navigationController()) navigation->navigationBar()->setTitleTextAttributes(attributes);
    // The bar shows the title label: it takes the page's title and colours as the bar's title would.
    titleLabView()->setTextColor(*titleColor);
    titleLabView()->setFont(*attributes.font);
    auto options = jsonDataParameters(p, 3);
    if (!options || !options->isDictionary() || options->dictionaryPtr()->empty()) return;
    const auto* name = options->find("titleName");
    if (!name || !name->isString()) return;
    navigationItem()->setTitle(name->asString());
    titleLabView()->setText(name->asString());
}

void UQ_ThirdWebViewController::setWebPageBackType(const std::vector<std::string>& p) {
    const auto fragments = split(p.front(), ',');
    const auto types = split(p.back(), ',');
    for (size_t i = 0; i < fragments.size(); ++i) {
        const std::string& fragment = fragments[i];
        if (fragment.size() > kBackFragmentLength) continue;
        auto found = pageBackTypeMutableDic.find(fragment);
        if (found == pageBackTypeMutableDic.end() && pageBackTypeMutableDic.size() >= kBackTypeLimit) continue;
        const std::string type = i < types.size() && types[i].size() <= kBackTypeLength ? types[i] : "0";
        if (found == pageBackTypeMutableDic.end())
            pageBackTypeMutableDic.emplace(fragment, type);
        else
            found->second = type;
    }
}

void UQ_ThirdWebViewController::navItemClickBack(platform::Object* sender) {
    const auto& request = webView() ? webView()->request() : std::nullopt;
    const std::string current = request ? request->url : std::string();
    for (const auto& [fragment, type] : pageBackTypeMutableDic) {
        if (type == "1" && NUV_Manage::nuv_isContainsString(current, fragment)) {
            if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
            return;
        }
    }
    NUV_BaseWebViewController::navItemClickBack(sender);
}

std::optional<platform::Value> UQ_ThirdWebViewController::jsonDataParameters(const std::vector<std::string>& parameters,
                                                                             size_t k) {
    if (k >= parameters.size()) return std::nullopt;
    std::string rest = parameters[k];
    for (size_t i = k + 1; i < parameters.size(); ++i) rest += ":" + parameters[i];
    auto parsed = platform::json::parse(rest);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value();
}

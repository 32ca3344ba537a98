// The framework home page: building and laying out, the bar, the banner, the online service, the news hooks and
// the replies. The function dispatch is in NUV_BaseHomePageViewController+Dispatch.cpp.

#include "home/NUV_BaseHomePageViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "home/NUV_HomeBottomNewsViewController.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "home/UQ_HomePageBlankView.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/web/NUV_NewsDetailWebViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "platform/core/SafePath.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "quotes/NUV_createListViewController.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(NUV_BaseHomePageViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

constexpr const char* kNativeCommand = "NUV_Native://";
constexpr int64_t kNewsLines = 2;
constexpr int64_t kNewsPerLine = 4;

double screenWidth() { return ui::Screen::main().bounds().size.width; }
double screenHeight() { return ui::Screen::main().bounds().size.height; }

std::string textOf(const Value& entry, const char* key) {
    const Value& value = entry[key];
    return value.isString() ? value.asString() : std::string();
}

std::shared_ptr<ui::BarButtonItem> fixedSpace(double width) { return ui::BarButtonItem::fixedSpace(width); }

} // namespace

// Every screen with the notch, whose status bar and home indicator take the tall screen's room.
bool NUV_BaseHomePageViewController::isTallScreen() { return ui::Screen::main().hasNotch(); }

// --- Life cycle -----------------------------------------------------------------------------------------------------

void NUV_BaseHomePageViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    showStoredNews();
    interface_ = NUV_WebInterface::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
}

void NUV_BaseHomePageViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (isViewLoaded() && scrollView_) applyBarItems();
}

void NUV_BaseHomePageViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    sendNewsRequests();
}

void NUV_BaseHomePageViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    const double W = screenWidth();
    if (bFirstCreateView_) {
        addNewsInforArray();
        scrollView_ = ui::ScrollView::create(Rect(0, scrollViewTop(), W, screenHeight() - (isTallScreen() ? 83 : 49)));
        scrollView_->setShowsVerticalScrollIndicator(false);
        view()->addSubview(scrollView_);
        shortcutMenuView_ =
            NUV_homeShortcutMenuView::create(Rect(0, 0, W, 0), getShortcutMenuDataArray(), kNewsLines, kNewsPerLine);
        shortcutMenuView_->bEnableLongPress = isEnableLongPress();
        shortcutMenuView_->homeShortcutMenuDelegate =
            std::static_pointer_cast<NUV_homeShortcutMenuViewDelegate>(sharedAs<NUV_BaseHomePageViewController>());
        scrollView_->addSubview(shortcutMenuView_);
        adScrollView_ = NUV_AdScrollView::create(Rect(0, shortcutMenuView_->fMenuViewHeight, W, scaled(kAdHeight)));
        adScrollView_->setTimeInterval(kAdInterval);
        adScrollView_->delegate =
            std::static_pointer_cast<NUV_AdScrollViewDelegate>(sharedAs<NUV_BaseHomePageViewController>());
        std::vector<std::string> pictures;
        for (const auto& item : NUV_SettingManager::shareInstance()->advtImageInfoArray)
            if (auto advert = std::dynamic_pointer_cast<NUV_AdvtInfoData>(item.object()))
                pictures.push_back(advert->picUrl.value_or(""));
        scrollView_->addSubview(adScrollView_);
        // Cached pictures report at once: the rest of this pass lays the banner out at the height they set.
        building_ = true;
        adScrollView_->setImageUrlArr(pictures);
        building_ = false;
    }
    createNavBarView();
    const auto background = NUV_Skin::color("HomeMenu_Color_Background");
    view()->setBackgroundColor(background);
    scrollView_->setBackgroundColor(background);
    shortcutMenuView_->setBackgroundColor(background);
    shortcutMenuView_->setPageControlIndicatorTintColor(NUV_Skin::color("HomeMenu_Color_PageNomal"),
                                                        NUV_Skin::color("HomeMenu_Color_PageCurrent"));
    shortcutMenuView_->reSetShortcutMenuDataArray(getShortcutMenuDataArray(), kNewsLines, kNewsPerLine);
    shortcutMenuView_->bEnableLongPress = isEnableLongPress();
    shortcutMenuView_->setFrame(Rect(0, 0, W, shortcutMenuView_->fMenuViewHeight));
    const double gridHeight = shortcutMenuView_->frame().size.height;
    adScrollView_->setFrame(Rect(0, gridHeight, W, adImageHeight_));
    newsUpFrame_ = Rect(0, gridHeight, W, adImageHeight_);
    setNewsInforFrame(newsUpFrame_, 0);
}

// --- The news entries
// -------------------------------------------------------------------------------------------------

void NUV_BaseHomePageViewController::addNewsInforArray() {
    newsInforArray_.push_back(Value::dictionary({{"simpleName", "热点聚集"},
                                                 {"traditionalName", "熱點聚焦"},
                                                 {"functionCode", "N2"},
                                                 {"webUrl", "index/N2"},
                                                 {"iconUrlSel", "home_redianjujiao.svg"},
                                                 {"bTitle", "1"}}));
}

std::shared_ptr<NUV_NewsListTableView> NUV_BaseHomePageViewController::newsListTableView(const Value& entry) {
    return std::dynamic_pointer_cast<NUV_NewsListTableView>(entry[kNewsListKey].object());
}

double NUV_BaseHomePageViewController::setNewsInforFrame(const Rect& frame, int64_t) {
    if (scrollView_) scrollView_->setContentSize(platform::Size(scrollView_->frame().size.width, frame.origin.y));
    return frame.origin.y;
}

std::shared_ptr<ui::Control> NUV_BaseHomePageViewController::createTitle(const Rect& frame, const Value& entry) {
    const double W = frame.size.width, H = frame.size.height;
    const bool title = textOf(entry, "bTitle") == "1";
    auto row = ui::Control::create(frame);
    row->setBackgroundColor(NUV_Skin::color("News_Color_ListCellSeparator"));
    const auto position = std::find(newsInforArray_.begin(), newsInforArray_.end(), entry);
    row->setTag(kTitleTagBase + int64_t(position - newsInforArray_.begin()));
    const double gap = title ? 2 : 0.5;
    auto content = ui::View::create(Rect(0, title ? 1 : 0, W, H - gap));
    content->setBackgroundColor(NUV_Skin::color("HomeMenu_Color_Background"));
    content->setUserInteractionEnabled(false);
    row->addSubview(content);
    const auto icon = NUV_ConfigManager::functionSelPicPath(entry).value_or("");
    if (title) {
        content->addSubview(ui::ImageView::create(NUV_CustomSVGImage::nuv_imageNamed(icon, {22, 20})));
        content->subviews().back()->setFrame(Rect(std::floor(W * 0.04), 10, 22, 20));
        auto name = ui::Label::create(Rect(std::floor(W * 0.13), 10, 80, 20));
        name->setText(NUV_ConfigManager::functionName(entry).value_or(""));
        name->setFont(platform::Font::systemFont(14));
        name->setTextColor(platform::Color::blackColor());
        content->addSubview(name);
        content->addSubview(ui::ImageView::create(NUV_CustomSVGImage::nuv_imageNamed("home_jiantou", {10, 18})));
        content->subviews().back()->setFrame(Rect(std::floor(W * 0.92), 11, 10, 18));
    } else {
        const platform::Size iconSize(scaled(60), scaled(15));
        content->addSubview(ui::ImageView::create(NUV_CustomSVGImage::nuv_imageNamed(icon, iconSize)));
        content->subviews().back()->setFrame(
            Rect(scaled(15), (H - iconSize.height) / 2, iconSize.width, iconSize.height));
        const platform::Size arrow(scaled(8), scaled(13));
        content->addSubview(ui::ImageView::create(NUV_CustomSVGImage::nuv_imageNamed("home_jiantou", arrow)));
        content->subviews().back()->setFrame(
            Rect(W - scaled(15) - arrow.width, (H - arrow.height) / 2, arrow.width, arrow.height));
    }
    row->addTarget(sharedAs<NUV_BaseHomePageViewController>(), &NUV_BaseHomePageViewController::titleClicked,
                   ui::ControlEventTouchUpInside);
    return row;
}

void NUV_BaseHomePageViewController::titleClicked(ui::Control& sender) {
    const int64_t index = sender.tag() - kTitleTagBase;
    if (index < 0 || index >= int64_t(newsInforArray_.size())) return;
    const Value& entry = newsInforArray_[size_t(index)];
    auto navigation = navigationController();
    if (!navigation) return;
    const Rect frame(0, 0, screenWidth(), screenHeight() - 44 - (isTallScreen() ? 34 : 0));
    const std::string name = NUV_ConfigManager::functionName(entry).value_or("");
    if (NUV_SupportFunManager::shareInstance()->bSupportNewsSource) {
        auto source = NUV_NewsSourceViewController::create();
        source->setFrame(frame);
        source->setTitle(name);
        source->setHidesBottomBarWhenPushed(true);
        source->reciveData(entry, 0);
        navigation->pushViewController(source, true);
        return;
    }
    auto page = NUV_NewsWebViewController::create();
    page->fileName = std::string(kNewsPageFolder) + kNewsTitlePage;
    page->setFrame(frame);
    page->navigationItem()->setTitle(name);
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void NUV_BaseHomePageViewController::showStoredNews() {
    if (!NUV_SupportFunManager::shareInstance()->bSupportNewsSource) return;
    for (const auto& entry : newsInforArray_) {
        auto list = newsListTableView(entry);
        if (!list) continue;
        auto rows = NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode(textOf(entry, "functionCode"));
        if (rows.empty()) continue;
        list->reLoadListTableViewData(std::make_shared<NUV_NewsListTableView::Rows>(rows.begin(), rows.end()));
    }
}

void NUV_BaseHomePageViewController::sendNewsRequests() {
    const bool native = NUV_SupportFunManager::shareInstance()->bSupportNewsSource;
    for (const auto& entry : newsInforArray_) {
        if (!newsListTableView(entry)) continue;
        if (native) {
            NUV_BaseDataControl::sendZHZiXunReq(textOf(entry, "webUrl"), 0, 4, "", this);
        } else if (bottomWebView_) {
            bottomWebView_->stringByEvaluatingJavaScriptFromString(
                "Run(" + platform::scriptLiteral(NUV_ZiXuanDataStroe::getZiXuanCodeString()) + ");");
        }
    }
}

void NUV_BaseHomePageViewController::newsListTableViewClick(const std::shared_ptr<platform::Object>& item) {
    auto row = std::dynamic_pointer_cast<NUV_ZHZiXunData>(item);
    auto screen = std::dynamic_pointer_cast<NUV_BaseViewController>(
        platform::ClassRegistry::create(NUV_NewsSourceViewController::kDetailClassName));
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    screen->reciveData(row ? Value(row->titleID) : Value(), 0);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

const std::shared_ptr<NUV_HomeBottomNewsViewController>& NUV_BaseHomePageViewController::bottomNewsVC() {
    if (bottomNewsVC_) return bottomNewsVC_;
    bottomNewsVC_ = NUV_HomeBottomNewsViewController::create();
    Rect frame = bottomNewsVC_->view()->frame();
    frame.size.height = bottomNewsVC_->contentHeight();
    bottomNewsVC_->view()->setFrame(frame);
    bottomNewsVC_->view()->setBackgroundColor(platform::Color::clearColor());
    return bottomNewsVC_;
}

// --- The bottom web view's bridge ---------------------------------------------------------------------------------

bool NUV_BaseHomePageViewController::webViewShouldStartLoadWithRequest(ui::WebView&,
                                                                       const platform::URLRequest& request,
                                                                       ui::WebViewNavigationType) {
    const std::string& url = request.url;
    const std::string decoded = platform::text::percentDecode(url).value_or(url);
    const auto at = decoded.find(kNativeCommand);
    if (at == std::string::npos) return true;
    std::string command = decoded.substr(at + std::string(kNativeCommand).size());
    command.erase(std::remove(command.begin(), command.end(), ' '), command.end());
    std::vector<std::string> parts = platform::text::components(command, ":");
    if (parts.empty()) return false;
    const std::string name = parts.front();
    JSCallNativeMethod(name, std::vector<std::string>(parts.begin() + 1, parts.end()));
    return false;
}

void NUV_BaseHomePageViewController::JSCallNativeMethod(const std::string& command,
                                                        const std::vector<std::string>& parameters) {
    if (command == "switchWebView") {
        if (parameters.empty()) return;
        // The page names a news page; only one inside the news folder opens.
        auto path = platform::safeJoinPath(kNewsPageFolder, parameters[0]);
        if (!path.ok()) return;
        auto navigation = navigationController();
        auto screen = NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
            path.value(), parameters.size() > 1 && parameters[1] == "0", true);
        if (navigation && screen) navigation->pushViewController(screen, true);
    } else if (command == "webViewSizeChange") {
        if (parameters.empty() || !bottomWebView_) return;
        Rect frame = bottomWebView_->frame();
        frame.size.height = platform::text::doubleValue(parameters[0]);
        bottomWebView_->setFrame(frame);
        if (scrollView_)
            scrollView_->setContentSize(
                platform::Size(scrollView_->frame().size.width, frame.origin.y + frame.size.height));
    }
}

std::vector<std::string> NUV_BaseHomePageViewController::bottomWebViewScripts() {
    std::vector<std::string> scripts;
    const std::string& address = NUV_SettingManager::shareInstance()->newsIpAndPort;
    if (!address.empty()) {
        scripts.push_back("setApiUrl(" + platform::scriptLiteral(address) + ")");
        scripts.push_back("setHQUrl(" + platform::scriptLiteral(address) + ")");
    }
    scripts.push_back("Run(" + platform::scriptLiteral(NUV_ZiXuanDataStroe::getZiXuanCodeString()) + ");");
    return scripts;
}

void NUV_BaseHomePageViewController::webViewDidFinishLoad(ui::WebView& webView) {
    if (&webView != bottomWebView_.get()) return;
    for (const auto& script : bottomWebViewScripts()) webView.stringByEvaluatingJavaScriptFromString(script);
}

// --- The bar --------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::View> NUV_BaseHomePageViewController::createTitleSearchView(const Rect& frame) {
    auto field = ui::View::create(frame);
    field->setBackgroundColor(platform::Color::clearColor());
    const double w = frame.size.width, h = frame.size.height;
    const auto lineColor = NUV_Skin::color("HomeNav_Color_MiddSeach");
    auto label = ui::Label::create(Rect(5, 0, w - 31, h - 1));
    label->setText(NUV_LocalizedText("home_InputZQcode"));
    label->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7")));
    if (lineColor) label->setTextColor(*lineColor);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_BaseHomePageViewController>(),
                   &NUV_BaseHomePageViewController::handleTapFromRecognizer);
    label->addGestureRecognizer(tap);
    field->addSubview(label);
    auto search = ui::Button::buttonWithType(ui::ButtonType::Custom);
    search->setFrame(Rect(w - 26, (h - 22) / 2, 21, 21));
    search->setTag(kSearchTag);
    search->setBackgroundImage(platform::Image::named("home_search"), ui::ControlStateNormal);
    search->addTarget(sharedAs<NUV_BaseHomePageViewController>(), &NUV_BaseHomePageViewController::buttonAction,
                      ui::ControlEventTouchUpInside);
    field->addSubview(search);
    for (const Rect& line : {Rect(0, h - 1, w, 1), Rect(0, h - 5, 1, 5), Rect(w - 1, h - 5, 1, 5)}) {
        auto stroke = ui::View::create(line);
        stroke->setBackgroundColor(lineColor);
        field->addSubview(stroke);
    }
    return field;
}

void NUV_BaseHomePageViewController::createNavBarView() {
    auto logo = platform::Image::named("home_logo");
    double w = 0, h = 0;
    if (logo) {
        w = logo->size().width / 2;
        h = logo->size().height / 2;
        if (w > 75) {
            h = h * 75 / w;
            w = 75;
        }
        w = std::floor(scaled(w));
        h = std::floor(scaled(h));
    }
    auto holder = ui::View::create(Rect(0, 0, scaled(90), 44));
    holder->setBackgroundColor(platform::Color::clearColor());
    auto logoView = ui::ImageView::create(logo);
    logoView->setFrame(Rect(0, (44 - h) / 2, w, h));
    holder->addSubview(logoView);
    navigationItem()->setLeftBarButtonItems({fixedSpace(-8), ui::BarButtonItem::createWithCustomView(holder)});
    navigationItem()->setTitleView(createTitleSearchView(Rect(0, 0, scaled(150), scaled(30))));
    if (!NUV_SupportFunManager::shareInstance()->bServiceHotline) {
        navigationItem()->setRightBarButtonItems({});
        return;
    }
    const double side = scaled(26);
    auto online = ui::Button::buttonWithType(ui::ButtonType::Custom);
    online->setFrame(Rect(0, 0, side, side));
    online->setTag(kOnlineServiceTag);
    online->setBackgroundImage(NUV_CustomSVGImage::imageName("home_onLineKF",
                                                             NUV_Skin::getColorString("HomeNav_Color_RightOnline"),
                                                             std::string("#FFFFFF"), {side, side}),
                               ui::ControlStateNormal);
    online->addTarget(sharedAs<NUV_BaseHomePageViewController>(), &NUV_BaseHomePageViewController::buttonAction,
                      ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({fixedSpace(-8), ui::BarButtonItem::createWithCustomView(online)});
}

void NUV_BaseHomePageViewController::buttonAction(ui::Control& sender) {
    if (sender.tag() == kOnlineServiceTag)
        openOnlineService();
    else if (sender.tag() == kSearchTag)
        sendData(Value(), 3, 7);
}

void NUV_BaseHomePageViewController::handleTapFromRecognizer(ui::TapGestureRecognizer&) { sendData(Value(), 3, 7); }

// --- The grid
// ---------------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> NUV_BaseHomePageViewController::getShortcutMenuDataArray() {
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models;
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
    for (const auto& entry : NUV_HomeShortMenuManager::getHomeAddShortMenuArray()) {
        const std::string key = textOf(entry, "functionCode");
        if (!NUV_ConfigManager::functionKeyExistInFuntionID(key) && !platform::text::hasPrefix(key, "HQ_Other_"))
            continue;
        auto model = NUV_homeShortcutMenuModel::create();
        model->bClip = false;
        model->font = font;
        model->color = NUV_Skin::color("HomeMenu_FontColor_Menu");
        model->funDic = entry;
        models.push_back(model);
    }
    return models;
}

bool NUV_BaseHomePageViewController::isEnableLongPress() {
    for (const auto& entry : NUV_HomeShortMenuManager::getHomeAddShortMenuArray())
        if (textOf(entry, "functionCode") == "NUV_SM_ZDY") return true;
    return false;
}

void NUV_BaseHomePageViewController::clickHomeShortcutMenuWithModel(
    const std::shared_ptr<NUV_homeShortcutMenuModel>& model) {
    functionhandleWithModel(model, Value());
}

// --- The banner
// -------------------------------------------------------------------------------------------------------

void NUV_BaseHomePageViewController::NUV_AdScrollViewShow(bool shown) {
    adImageHeight_ = shown ? scaled(kAdHeight) : 0;
    if (!building_ && isViewLoaded()) createView(view()->frame());
}

void NUV_BaseHomePageViewController::NUV_AdScrollViewDidClick(int64_t index) {
    const auto& adverts = NUV_SettingManager::shareInstance()->advtImageInfoArray;
    if (index < 0 || index >= int64_t(adverts.size())) return;
    auto advert = std::dynamic_pointer_cast<NUV_AdvtInfoData>(adverts[size_t(index)].object());
    if (!advert) return;
    const std::string link = advert->advtLinked.value_or("");
    const std::string kind = advert->titleVisibility.value_or("");
    const bool web = kind == "NUV_WebPageWithHead" || kind == "NUV_WebPageNoHead";
    if (web && link.empty()) return;
    if (web) {
        openWebAdvert(link, kind == "NUV_WebPageNoHead",
                      platform::text::integerValue(advert->webviewloginFlag.value_or("")));
        return;
    }
    auto model = NUV_homeShortcutMenuModel::create();
    model->funDic = Value::dictionary({{"functionCode", kind}});
    functionhandleWithModel(model, Value());
}

// --- The online service -------------------------------------------------------------------------------------------

std::optional<std::string> NUV_BaseHomePageViewController::onlineServiceAddress() {
    auto manager = NUV_ConfigManager::getInstance();
    const auto outer = manager->functionsArrWithPanelID("NUV_Me_FunctionList", NUV_ConfigManager::kOnlineType);
    if (!outer || !outer->arrayPtr()) return std::nullopt;
    for (const auto& group : *outer->arrayPtr()) {
        const auto panel =
            manager->functionsArrWithPanelID(textOf(group, "functionCode"), NUV_ConfigManager::kOnlineType);
        if (!panel || !panel->arrayPtr()) continue;
        for (const auto& entry : *panel->arrayPtr()) {
            if (textOf(entry, "functionCode") != "NUV_OnlineService" ||
                !NUV_ConfigManager::functionKeyExistInFuntionID("NUV_OnlineService"))
                continue;
            const std::string address = textOf(entry, "webUrl");
            if (!address.empty()) return address;
            break;
        }
    }
    return std::nullopt;
}

void NUV_BaseHomePageViewController::openOnlineService() {
    const auto address = onlineServiceAddress();
    // Only a web address is handed on: the configuration is outside input.
    if (!address || !UQ_MainReciveDataVC::isWebAddress(*address)) {
        showTip("暂不支持");
        return;
    }
    if (!NUV_PublicMethod::openUrlPath(*address, view())) showTip(NUV_LocalizedText("ME_OnlineServiceNoQQTips"));
}

void NUV_BaseHomePageViewController::showTip(const std::string& text) {
    NUV_ProgressView::showTextDialog(text, view(), 1);
}

// --- Replies
// ----------------------------------------------------------------------------------------------------------

void NUV_BaseHomePageViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    using Call = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;
    if (const Call call = UQ_ZiXuanSynchronouManager::readCloudReply(*reply).call;
        call == Call::Add || call == Call::Select) {
        // The synchroniser takes the cloud's list and follows an accepted add with a select.
        const auto cloud = UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, this);
        if (cloud.refused()) UQ_ShowMessage::showAutoDisappearAlertView(*this, cloud.refusal);
    } else if (auto news = reply->dataAs<NUV_ZHZiXunRes>()) {
        const std::string type = news->type.value_or("N2");
        for (size_t i = 0; i < newsInforArray_.size(); ++i) {
            const Value& entry = newsInforArray_[i];
            auto list = newsListTableView(entry);
            if (!list || textOf(entry, "functionCode") != type) continue;
            list->reLoadListTableViewData(
                std::make_shared<NUV_NewsListTableView::Rows>(news->newsArray.begin(), news->newsArray.end()));
            setNewsInforFrame(Rect(), int64_t(i));
            NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCode(type, news->newsArray, true);
            break;
        }
    }
}

void NUV_BaseHomePageViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                         const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    if (!reply || reply->mainFun != 6 || reply->slaveFun != 6001) return;
    const std::string url = reply->url.value_or("");
    const std::string column = url.substr(0, url.find('-'));
    for (size_t i = 0; i < newsInforArray_.size(); ++i) {
        const Value& entry = newsInforArray_[i];
        const std::string key = textOf(entry, "functionCode");
        auto list = newsListTableView(entry);
        if (!list || key.empty() || !platform::text::hasSuffix(column, key)) continue;
        list->reLoadListTableViewData(nullptr);
        setNewsInforFrame(Rect(), int64_t(i));
        break;
    }
}

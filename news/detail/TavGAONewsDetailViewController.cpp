#include "news/detail/TavGAONewsDetailViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/AttributedString.h"
#include "platform/network/FileURL.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <regex>

APP_REGISTER_CLASS(TavGAONewsDetailViewController);

namespace ui = platform::ui;

TavGAONewsDetailViewController::TavGAONewsDetailViewController() = default;

void TavGAONewsDetailViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    setNewsDetailNavigationBar();
    webView()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(webView_);
    const std::string page =
        platform::fileURLString(filePath && !filePath->empty() ? *filePath : defaultHTMLTemplateFilePath());
    configJSBridge(page);
    configDefaultTheme();
    if (filePath && !filePath->empty()) {
        loadDocumentHtmlFile(*filePath);
        return;
    }
    addNavigationTitle();
    getDetailDataAndConfigContentView();
    showLoadingActivityIndicatorView();
}

void TavGAONewsDetailViewController::viewWillDisappear(bool animated) {
    NUV_NewsBaseViewController::viewWillDisappear(animated);
    configCollectStarIconState();
}

void TavGAONewsDetailViewController::setNewsDetailNavigationBar() { setTitle(NUV_LocalizedText("News_ZiXunDetail")); }

void TavGAONewsDetailViewController::addNavigationTitle() {
    auto title = ui::Label::create(platform::Rect{0, 0, 100, 44});
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 16));
    title->setText(NUV_LocalizedText("News_ZiXunDetail"));
    // In the bar's own title colour: the light bar of the home tab takes a dark title, a coloured bar a light one.
    auto colour = NUV_Skin::color("BaseNavigationBarTitleColor");
    if (auto navigation = navigationController())
        if (const auto& attributes = navigation->navigationBar()->titleTextAttributes();
            attributes && attributes->foregroundColor)
            colour = attributes->foregroundColor;
    if (colour) title->setTextColor(*colour);
    navigationItem()->setTitleView(title);
}

void TavGAONewsDetailViewController::getDetailDataAndConfigContentView() {
    std::weak_ptr<TavGAONewsDetailViewController> weak = sharedAs<TavGAONewsDetailViewController>();
    NUV_NewsDetailDataTool::getNewsDetailWithGetForGAOTime(
        reqParam, 0,
        [weak](const std::shared_ptr<TavGAONewsDetailResponseResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            self->hiddenLoadingActivityIndicatorView();
            self->removePlaceHolder();
            self->configContentViewWithDetailModel(result ? result->detailModel : nullptr);
        },
        [weak](const std::optional<platform::Error>&) {
            auto self = weak.lock();
            if (!self) return;
            self->resetWebViewHeight();
            self->addPlaceHolder();
        });
}

void TavGAONewsDetailViewController::configContentViewWithDetailModel(
    const std::shared_ptr<TavGAONewsDetailModel>& model) {
    detailModelForGAO = model;
    dataModel = NUV_NewsDetailModel::create();
    dataModel->news = NUV_NewsDetailModelNews::create();
    dataModel->functionType = std::string(kFunctionType);
    // A reply without the item still shows the page with its source.
    if (model)
        convertGAOTimeDetailModel(*model, *dataModel);
    else
        dataModel->source = std::string(kSource);
    webView()->loadHTMLString(htmlStringFromData(*dataModel), platform::fileURLString(defaultHTMLTemplateFilePath()));
}

void TavGAONewsDetailViewController::convertGAOTimeDetailModel(const TavGAONewsDetailModel& from,
                                                               NUV_NewsDetailModel& to) const {
    to.time = from.occurTime;
    to.title = from.title;
    to.digest = from.abstract;
    to.source = std::string(kSource);
    to.newsId = from.newsID;
    if (!to.news) to.news = NUV_NewsDetailModelNews::create();
    to.news->body = filterHTMLFlagFromNewsDetailDataStr(from.content);
}

std::string
TavGAONewsDetailViewController::filterHTMLFlagFromNewsDetailDataStr(const std::optional<std::string>& content) {
    static const std::regex boldOnly("<p><strong>\\S*</strong></p>", std::regex::icase);
    return std::regex_replace(content.value_or(""), boldOnly, "");
}

std::optional<std::string>
TavGAONewsDetailViewController::jsFunctionToWebviewWithStockCodes(const std::optional<std::string>& codes) const {
    if (codes.value_or("").empty()) return std::nullopt;
    return "setGAORelativeCode(" + platform::scriptLiteral(*codes) + ")";
}

void TavGAONewsDetailViewController::webViewUpdateRelativeStock() {
    if (!detailModelForGAO) return;
    if (auto script = jsFunctionToWebviewWithStockCodes(detailModelForGAO->relatedStocks)) runScript(*script);
}

void TavGAONewsDetailViewController::webViewDidFinishLoad(ui::WebView&) {
    setCollectStateOnLoad(reqParam && NUV_NewsCollectionDataTool::checkGAONewsHasBeenCollectedWithParam(*reqParam));
    if (jsStr) {
        runScript(*jsStr);
    } else {
        configGloablTheme();
        webViewUpdateRelativeStock();
        webViewUpdateContentPDF();
    }
    writeWebCacheDefaults();
}

void TavGAONewsDetailViewController::paintPageBackground(bool night) {
    // A plain colour, as the outside page takes it once; not on the scroll view, whose colour would hide the page.
    auto colour = NUV_NewsNightThemeManager::webviewBgColorWithNightMode(night);
    webView()->setBackgroundColor(colour);
    view()->setBackgroundColor(colour);
}

void TavGAONewsDetailViewController::configCollectStarIconState() {
    if (!reqParam || currentCollectState == firstCollectState) return;
    if (currentCollectState) {
        NUV_NewsCollectionDataTool::collectGAONews(detailModelForGAO, *reqParam, 0);
        return;
    }
    NUV_NewsCollectionDataTool::cancleGAOCollectedWithParam(*reqParam, 0);
    if (collectCallBackBlock) collectCallBackBlock();
}

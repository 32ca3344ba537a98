#include "news/detail/NUV_NewsDetailViewController.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsDetailRequestResult.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/detail/NUV_ShareBar.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/network/FileURL.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VideoPlayerViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_NetRelaodPlaceHolderView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <utility>

APP_REGISTER_CLASS(NUV_NewsDetailViewController);

namespace ui = platform::ui;

namespace {

constexpr const char* kImageMessagePrefix = "replaceimage";
constexpr double kImageHandOverDelay = 0.2;
constexpr double kNavigationBarHeight = 44;

std::shared_ptr<UQ_SkinCollector> colour(const char* key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor);
}

// The screen height less the status bar, the navigation bar and the home indicator.
double pageHeight() {
    return design_scale::screenHeight() - design_scale::topInset() - kNavigationBarHeight - design_scale::bottomInset();
}

// A number from the service goes into a script only as a number.
std::string numberLiteral(const std::optional<std::string>& text) {
    auto value = platform::text::doubleValue(text.value_or(""));
    return platform::Value(value).numberDescription();
}

} // namespace

NUV_NewsDetailViewController::NUV_NewsDetailViewController() = default;

platform::Rect NUV_NewsDetailViewController::webViewFrame() {
    platform::Rect frame = view()->bounds();
    frame.size.height = pageHeight();
    return frame;
}

std::shared_ptr<NUV_NetRelaodPlaceHolderView> NUV_NewsDetailViewController::noWifiView() {
    if (!noWifiView_) {
        std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
        noWifiView_ = NUV_NetRelaodPlaceHolderView::create(view()->bounds(), [weak] {
            if (auto self = weak.lock()) self->getDetailDataAndConfigContentView();
        });
        noWifiView_->setTag(kNoWifiViewTag);
    }
    return noWifiView_;
}

void NUV_NewsDetailViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    mayHavePicture = false;
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setTranslucent(false);
        UQ_Skin::setUq_barTintColorCollector(*navigation->navigationBar(), colour("NavigationBar_Color_HQBackground"));
    }
    view()->addSubview(webView());
    const std::string page = platform::fileURLString(
        filePath ? NUV_FileHandle::nuv_getMainbundlePathWithFileName(*filePath) : defaultHTMLTemplateFilePath());
    configJSBridge(page);
    configDefaultTheme();
    if (filePath) {
        loadDocumentHtmlFile(*filePath);
        auto frame = webView_->frame();
        frame.size.height = view()->bounds().size.height - kNavigationBarHeight;
        webView_->setFrame(frame);
        return;
    }
    auto title = ui::Label::create(platform::Rect{0, 0, 100, 44});
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 16));
    // The text the page names, in the app's language.
    title->setText(NUV_LocalizedText("News_ZiXunDetail"));
    UQ_Skin::setUq_textColorCollector(*title, colour("NavigationBar_Title_Color"));
    navigationItem()->setTitleView(title);
    getDetailDataAndConfigContentView();
    showLoadingActivityIndicatorView();
    creatNavigationBarRightItems();
}

void NUV_NewsDetailViewController::viewWillAppear(bool animated) {
    // The bar tint alone does not show under the plain screens' background image: the title and the share item,
    // in the bar's own text colour, need the coloured bar. Painted before the base screen picks its back image.
    if (auto navigation = navigationController()) barColour_.paint(*navigation, "NavigationBar_Color_HQBackground");
    NUV_NewsBaseViewController::viewWillAppear(animated);
}

void NUV_NewsDetailViewController::viewWillDisappear(bool animated) {
    NUV_NewsBaseViewController::viewWillDisappear(animated);
    auto navigation = navigationController();
    if (!navigation) return;
    barColour_.restore(*navigation);
    bool hide = sourceList == 0 && NUV_SettingManager::shareInstance()->isNewsHiddenNavi;
    navigation->setNavigationBarHidden(hide, false);
}

void NUV_NewsDetailViewController::viewDidDisappear(bool animated) {
    NUV_NewsBaseViewController::viewDidDisappear(animated);
    configCollectStarIconState();
    stopCurrenVideoPlayer();
}

// Article loading.

void NUV_NewsDetailViewController::getDetailDataAndConfigContentView() {
    if (!reqParam) return;
    std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
    auto strong = sharedAs<NUV_NewsDetailViewController>();
    NUV_NewsDetailDataTool::getNewsDetailWithParam(
        reqParam, cellType,
        [weak](const std::shared_ptr<NUV_NewsDetailRequestResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            self->removePlaceHolder();
            if (result && result->detailModel) self->configContentViewWithDetailModel(result->detailModel);
        },
        [strong](const std::optional<platform::Error>&) {
            strong->resetWebViewHeight();
            strong->addPlaceHolder();
        });
}

void NUV_NewsDetailViewController::configContentViewWithDetailModel(const std::shared_ptr<NUV_NewsDetailModel>& model) {
    dataModel = model;
    dataModel->functionType = reqParam ? reqParam->type : std::nullopt;
    pageLoaded_ = false;
    waitingImageMessages_.clear();
    webView()->loadHTMLString(htmlStringFromData(*dataModel), platform::fileURLString(defaultHTMLTemplateFilePath()));
    if (!dataModel->news) return;
    std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
    downloadImageFromImageModelArray(
        dataModel->news->images,
        [weak](const std::string& message) {
            platform::RunLoop::main().postDelayed(kImageHandOverDelay, [weak, message] {
                if (auto self = weak.lock()) self->setWebviewImageWithImageString(message);
            });
        },
        [] {});
}

std::string NUV_NewsDetailViewController::imageFilePathWithImageURLString(const std::string& url) {
    auto& loader = platform::ImageLoader::shared();
    return loader.imageCache().defaultCachePathForKey(loader.cacheKeyForURL(url));
}

std::string NUV_NewsDetailViewController::addJSPrefixToImageURLStringWith(const std::string& url) {
    return kImageMessagePrefix + url + "," + imageFilePathWithImageURLString(url);
}

namespace {

// The address's picture on disk, fetched once when it is not there yet; `done` hears whether it is there now.
void fetchToDisk(const std::string& url, const std::function<void(bool)>& done) {
    auto& loader = platform::ImageLoader::shared();
    if (loader.imageCache().diskImageExistsWithKey(loader.cacheKeyForURL(url))) return done(true);
    loader.loadImageWithURL(url, platform::ImageLoader::RetryFailed,
                            [done](const std::shared_ptr<platform::Image>& image, const std::optional<platform::Error>&,
                                   platform::ImageLoader::CacheType, const std::string&) { done(image != nullptr); });
}

} // namespace

void NUV_NewsDetailViewController::downloadImageFromImageModelArray(
    const std::vector<std::shared_ptr<NUV_NewsDetailModelNewsImages>>& images,
    const std::function<void(const std::string&)>& complete, const std::function<void()>& failure) {
    if (isNoPictureMode || images.empty()) return;
    for (const auto& image : images) {
        const std::string src = image ? image->src.value_or("") : "";
        const std::string message = addJSPrefixToImageURLStringWith(src);
        fetchToDisk(src, [complete, failure, message](bool stored) {
            if (stored)
                complete(message);
            else
                failure();
        });
    }
}

void NUV_NewsDetailViewController::downloadVedioImageFromImageModelArray(
    const std::vector<std::shared_ptr<NUV_NewsDetailModelNewsVideo>>& videos,
    const std::function<void(const std::string&)>& complete, const std::function<void()>& failure) {
    if (isNoPictureMode || videos.empty()) return;
    const std::string poster = videos.front() ? videos.front()->imgUrl.value_or("") : "";
    const std::string path = imageFilePathWithImageURLString(poster);
    fetchToDisk(poster, [complete, failure, path](bool stored) {
        if (stored)
            complete(path);
        else
            failure();
    });
}

void NUV_NewsDetailViewController::setWebviewImageWithImageString(const std::string& message) {
    if (!pageLoaded_) {
        waitingImageMessages_.push_back(message);
        return;
    }
    if (bridge_) bridge_->callHandler("imageDownLoadComplete", platform::Value(message), [](const platform::Value&) {});
}

void NUV_NewsDetailViewController::webViewUpdateRelativeStock() {
    if (!dataModel || !dataModel->news || dataModel->news->contsCode.empty()) return;
    platform::ValueArray stocks;
    for (const auto& code : dataModel->news->contsCode) {
        platform::Value stock = platform::Value::dictionary();
        if (code && code->code) stock.set("code", *code->code);
        if (code && code->linkType) stock.set("linkType", *code->linkType);
        if (code && code->name) stock.set("name", *code->name);
        if (code && code->type) stock.set("type", *code->type);
        stocks.push_back(std::move(stock));
    }
    // JSON is a script literal of its own: strings come out quoted and escaped.
    auto json = platform::json::write(platform::Value(std::move(stocks)), true);
    if (json.ok()) runScript("setRelativeCode(" + json.value() + ")");
}

void NUV_NewsDetailViewController::webViewUpdateVedio() {
    if (!dataModel || !dataModel->news || dataModel->news->videos.empty()) return;
    std::weak_ptr<NUV_NewsDetailViewController> weak = sharedAs<NUV_NewsDetailViewController>();
    auto video = dataModel->news->videos.front();
    downloadVedioImageFromImageModelArray(
        dataModel->news->videos,
        [weak, video](const std::string& path) {
            auto self = weak.lock();
            if (!self || !video) return;
            self->runScript("showVedio(" + platform::scriptLiteral(path) + "," +
                            platform::scriptLiteral(video->videoUrl.value_or("")) + ", " + numberLiteral(video->width) +
                            ", " + numberLiteral(video->height) + ")");
        },
        [] {});
}

void NUV_NewsDetailViewController::webViewDidFinishLoad(ui::WebView&) {
    setCollectStateOnLoad(reqParam && NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*reqParam));
    if (jsStr) {
        runScript(*jsStr);
    } else {
        configGloablTheme();
        webViewUpdateRelativeStock();
        webViewUpdateVedio();
        webViewUpdateContentPDF();
    }
    pageLoaded_ = true;
    for (const auto& message : std::exchange(waitingImageMessages_, {})) setWebviewImageWithImageString(message);
    writeWebCacheDefaults();
    hiddenLoadingActivityIndicatorView();
}

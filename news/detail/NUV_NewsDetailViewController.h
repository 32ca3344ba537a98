#pragma once

#include "news/NewsDetailScreen.h"
#include "news/lists/NUV_NewsBaseViewController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/WebViewDelegate.h"
#include "shell/NewsPageScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Layer;
class WebView;
class WebViewBridge;
class VideoPlayerViewController;
} // namespace platform::ui
class NUV_NetRelaodPlaceHolderView;
class NUV_NewsDetailModel;
class NUV_NewsDetailModelNewsImages;
class NUV_NewsDetailModelNewsVideo;
class NUV_ShareBar;

// One news article in a web view: the stored or fetched detail poured into the bundled template, or a bundled page
// file with a script run once it has loaded. The page and the app talk through the message bridge.
class NUV_NewsDetailViewController : public NUV_NewsBaseViewController,
                                     public NewsDetailScreen,
                                     public NewsPageScreen,
                                     public platform::ui::PhotoBrowserDelegate,
                                     public platform::ui::WebViewDelegate {
    APP_OBJECT(NUV_NewsDetailViewController, NUV_NewsBaseViewController)

public:
    static constexpr const char* kTemplatePath = "HTMLTemplate/newsDetailTemplate.html";
    static constexpr int64_t kNoWifiViewTag = 991;
    // The detail page's messages from the page.
    static constexpr const char* kImageClicked = "imageDidClicked";
    static constexpr const char* kVideoClicked = "vedioDidClicked";
    static constexpr const char* kLinkClicked = "linkDidClicked";
    static constexpr const char* kPDFClicked = "pdfIconClicked";
    static constexpr const char* kCollect = "collect";

    ~NUV_NewsDetailViewController() override;

    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) override { reqParam = param; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t source) override { sourceList = int32_t(source); }
    void setPageFile(const std::string& path, const std::string& script) override {
        filePath = path;
        jsStr = script;
    }

    std::shared_ptr<NUV_NewsDetailRequestParam> reqParam;
    int64_t cellType = 0;
    int32_t sourceList = 0;
    std::optional<std::string> filePath;
    std::optional<std::string> jsStr;
    std::function<void()> collectCallBackBlock;
    std::shared_ptr<NUV_NewsDetailModel> dataModel;
    bool currentCollectState = false;
    bool firstCollectState = false;

    const std::shared_ptr<platform::ui::WebView>& webView();
    const std::shared_ptr<platform::ui::WebViewBridge>& bridge() const { return bridge_; }
    const std::shared_ptr<platform::ui::VideoPlayerViewController>& videoController() const { return videoController_; }
    const std::shared_ptr<NUV_NetRelaodPlaceHolderView>& noWifiView();
    const std::shared_ptr<NUV_ShareBar>& shareBar();
    const std::shared_ptr<platform::ui::Layer>& shareLineLayer();

    static std::string defaultHTMLTemplateFilePath();
    // The template filled with the article: text values escaped, the service's body cleaned of anything that runs
    // (the template's own script is the page's only script), then its markers replaced.
    static std::string handleHTMLString(const std::string& html, const NUV_NewsDetailModel& model, bool noPictureMode);
    std::string htmlStringFromData(const NUV_NewsDetailModel& model) const;
    void getDetailDataAndConfigContentView();
    void configContentViewWithDetailModel(const std::shared_ptr<NUV_NewsDetailModel>& model);
    static std::string imageFilePathWithImageURLString(const std::string& url);
    static std::string addJSPrefixToImageURLStringWith(const std::string& url);
    void downloadImageFromImageModelArray(const std::vector<std::shared_ptr<NUV_NewsDetailModelNewsImages>>& images,
                                          const std::function<void(const std::string&)>& complete,
                                          const std::function<void()>& failure);
    void downloadVedioImageFromImageModelArray(const std::vector<std::shared_ptr<NUV_NewsDetailModelNewsVideo>>& videos,
                                               const std::function<void(const std::string&)>& complete,
                                               const std::function<void()>& failure);
    void setWebviewImageWithImageString(const std::string& message);
    void loadDocumentHtmlFile(const std::string& path);
    void webViewUpdateNightMode(bool night);
    void configDefaultTheme();
    void configGloablTheme();
    void webViewUpdateRelativeStock();
    void webViewUpdateVedio();
    void webViewUpdateContentPDF();
    void resetWebViewHeight();
    void addPlaceHolder();
    void removePlaceHolder();

    // Messages of the page.
    void onAlbumImageClickWithData(const platform::Value& data);
    void onVedioImageClickWithData(const platform::Value& data);
    void playVideoWithURL(const std::string& url, const platform::Rect& frame);
    void stopCurrenVideoPlayer();
    void onlinkStingClickdWithData(const platform::Value& data);
    void jumpToFSViewControllerWithType(const std::string& type, const std::string& code, const std::string& market);
    void onPDFClickWithUrlString(const std::string& address);
    void postCollectedStatusWith(const std::string& state);
    void collectNewsWithCollectState(bool collected);
    void configCollectStarIconState();

    // Sharing.
    void creatNavigationBarRightItems();
    void showShareBox();
    void shareWithType(int32_t type);
    void addBottomShareBar();

    std::shared_ptr<platform::Image> photoBrowserPlaceholderImageForIndex(platform::ui::PhotoBrowser& browser,
                                                                          int64_t index) override;

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    NUV_NewsDetailViewController();

private:
    void configJSBridge();
    void runScript(const std::string& script);

    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::WebViewBridge> bridge_;
    std::shared_ptr<platform::ui::VideoPlayerViewController> videoController_;
    std::shared_ptr<NUV_NetRelaodPlaceHolderView> noWifiView_;
    // Pictures ready before the page has loaded wait for it: the page could not take them yet.
    bool pageLoaded_ = false;
    std::vector<std::string> waitingImageMessages_;
    std::shared_ptr<NUV_ShareBar> shareBar_;
    std::shared_ptr<platform::ui::Layer> shareLineLayer_;
};

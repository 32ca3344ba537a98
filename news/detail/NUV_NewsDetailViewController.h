#pragma once

#include "news/NewsBarColour.h"
#include "news/NewsDetailScreen.h"
#include "news/detail/NewsTemplatePage.h"
#include "platform/ui/PhotoBrowser.h"
#include "shell/NewsPageScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Layer;
class VideoPlayerViewController;
} // namespace platform::ui
class NUV_NewsDetailModelNewsImages;
class NUV_NewsDetailModelNewsVideo;
class NUV_ShareBar;

// One news article in a web view: the stored or fetched detail poured into the bundled template, or a bundled page
// file with a script run once it has loaded. The page and the app talk through the message bridge.
class NUV_NewsDetailViewController : public NewsTemplatePage,
                                     public NewsDetailScreen,
                                     public NewsPageScreen,
                                     public platform::ui::PhotoBrowserDelegate {
    APP_OBJECT(NUV_NewsDetailViewController, NewsTemplatePage)

public:
    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) override { reqParam = param; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t source) override { sourceList = int32_t(source); }
    void setCollectCallBackBlock(std::function<void()> block) override { collectCallBackBlock = std::move(block); }
    void setPageFile(const std::string& path, const std::string& script) override {
        filePath = path;
        jsStr = script;
    }

    std::shared_ptr<NUV_NewsDetailRequestParam> reqParam;
    int64_t cellType = 0;
    int32_t sourceList = 0;

    const std::shared_ptr<platform::ui::VideoPlayerViewController>& videoController() const { return videoController_; }
    std::shared_ptr<NUV_NetRelaodPlaceHolderView> noWifiView() override;
    const std::shared_ptr<NUV_ShareBar>& shareBar();
    const std::shared_ptr<platform::ui::Layer>& shareLineLayer();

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
    void webViewUpdateRelativeStock();
    void webViewUpdateVedio();

    // Messages of the page.
    void onAlbumImageClickWithData(const platform::Value& data) override;
    void onVedioImageClickWithData(const platform::Value& data) override;
    void playVideoWithURL(const std::string& url, const platform::Rect& frame);
    void stopCurrenVideoPlayer();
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
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    NUV_NewsDetailViewController();

    platform::Rect webViewFrame() override;

private:
    NewsBarColour barColour_;
    std::shared_ptr<platform::ui::VideoPlayerViewController> videoController_;
    std::shared_ptr<NUV_NetRelaodPlaceHolderView> noWifiView_;
    // Pictures ready before the page has loaded wait for it: the page could not take them yet.
    bool pageLoaded_ = false;
    std::vector<std::string> waitingImageMessages_;
    std::shared_ptr<NUV_ShareBar> shareBar_;
    std::shared_ptr<platform::ui::Layer> shareLineLayer_;
};

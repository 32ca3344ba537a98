#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"
#include "platform/ui/WebViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}
namespace platform::ui {
class WebView;
class WebViewBridge;
} // namespace platform::ui
class NUV_NetRelaodPlaceHolderView;
class NUV_NewsDetailModel;

// What the article page and the outside feed's detail page share: the bundled template filled with an article, the
// page's theme calls, the failure placeholder, and the page's link, PDF and collect messages. The pages differ in
// how they fetch, what they run after a load and how they collect.
class NewsTemplatePage : public NUV_NewsBaseViewController, public platform::ui::WebViewDelegate {
    APP_OBJECT(NewsTemplatePage, NUV_NewsBaseViewController)

public:
    static constexpr const char* kTemplatePath = "HTMLTemplate/newsDetailTemplate.html";
    static constexpr int64_t kNoWifiViewTag = 991;
    // The detail page's messages from the page.
    static constexpr const char* kImageClicked = "imageDidClicked";
    static constexpr const char* kVideoClicked = "vedioDidClicked";
    static constexpr const char* kLinkClicked = "linkDidClicked";
    static constexpr const char* kPDFClicked = "pdfIconClicked";
    static constexpr const char* kCollect = "collect";

    ~NewsTemplatePage() override;

    std::optional<std::string> filePath;
    std::optional<std::string> jsStr;
    std::function<void()> collectCallBackBlock;
    std::shared_ptr<NUV_NewsDetailModel> dataModel;
    bool currentCollectState = false;
    bool firstCollectState = false;

    const std::shared_ptr<platform::ui::WebView>& webView();
    const std::shared_ptr<platform::ui::WebViewBridge>& bridge() const { return bridge_; }
    // The tap-to-reload placeholder; a page without one shows only the no-network bar on failure.
    virtual std::shared_ptr<NUV_NetRelaodPlaceHolderView> noWifiView() { return nullptr; }

    static std::string defaultHTMLTemplateFilePath();
    // The template filled with the article: text values escaped, the service's body written again from an
    // allow-list of elements, attributes and address schemes with every text and value escaped (the template's own
    // script is the page's only script), then its markers replaced.
    static std::string handleHTMLString(const std::string& html, const NUV_NewsDetailModel& model, bool noPictureMode);
    std::string htmlStringFromData(const NUV_NewsDetailModel& model) const;
    void loadDocumentHtmlFile(const std::string& path);
    void webViewUpdateNightMode(bool night);
    void configDefaultTheme();
    void configGloablTheme();
    void webViewUpdateContentPDF();
    void resetWebViewHeight();
    void addPlaceHolder();
    void removePlaceHolder();

    // A skin switch while the page shows: the page's own night or day stylesheet follows the skin.
    void createView(const platform::Rect& frame) override;

    // Messages of the page.
    virtual void onAlbumImageClickWithData(const platform::Value&) {}
    virtual void onVedioImageClickWithData(const platform::Value&) {}
    void onlinkStingClickdWithData(const platform::Value& data);
    void jumpToFSViewControllerWithType(const std::string& type, const std::string& code, const std::string& market);
    void onPDFClickWithUrlString(const std::string& address);
    void postCollectedStatusWith(const std::string& state);

protected:
    NewsTemplatePage();

    // The web view's frame when it is made.
    virtual platform::Rect webViewFrame();
    // The backgrounds behind the page in news night mode or by day.
    virtual void paintPageBackground(bool night);
    // The bridge for the page at `pageURL`, with this screen behind it and the five messages' handlers.
    void configJSBridge(const std::string& pageURL);
    // Both collect states as read when the page has loaded, told to the page.
    void setCollectStateOnLoad(bool collected);
    // The web engine's cache preferences the pages leave behind after each load.
    static void writeWebCacheDefaults();
    void runScript(const std::string& script);

    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::WebViewBridge> bridge_;
};

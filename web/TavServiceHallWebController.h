#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PhotoBrowser.h"
#include "web/NUV_BaseTradeWebViewController.h"

#include <cstdint>
#include <string>
#include <vector>

// The mobile business hall's pages: the servers' addresses for its page, a share button for the web addresses it
// loads, and a photo browser over the page's images. Main thread only.
class TavServiceHallWebController : public NUV_BaseTradeWebViewController, public platform::ui::PhotoBrowserDelegate {
    APP_OBJECT(TavServiceHallWebController, NUV_BaseTradeWebViewController)

public:
    bool canShare() const { return canShare_; }
    void setCanShare(bool on) { canShare_ = on; }
    bool imageClickEnable() const { return imageClickEnable_; }
    void setImageClickEnable(bool on) { imageClickEnable_ = on; }
    // "content": a description and a link joined by "|", shared instead of the page's.
    const platform::Value& infoDic() const { return infoDic_; }
    void setInfoDic(const platform::Value& info) { infoDic_ = info; }
    const std::vector<std::string>& imgSrcArray() const { return imgSrcArray_; }
    const std::string& sharedLink() const { return shareUrl_; }

    void passParameter() override;
    void navItemClickBack(platform::Object* sender) override;
    bool webViewShouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::URLRequest& request,
                                           platform::ui::WebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

    void creatNavigationBarRightItem();
    void showShareBox();
    void shareWithType(int32_t type);
    void onAlbumImageClickWithData(const platform::Value& data, int64_t index);
    std::optional<std::string> photoBrowserHighQualityImageURLForIndex(platform::ui::PhotoBrowser& browser,
                                                                       int64_t index) override;

protected:
    TavServiceHallWebController() = default;
    std::optional<std::string> tradeTimerName() const override { return "ptjy"; }

private:
    bool canShare_ = false;
    bool imageClickEnable_ = false;
    platform::Value infoDic_;
    std::vector<std::string> imgSrcArray_;
    std::string shareUrl_;
};

#pragma once

#include "news/GAONewsDetailScreen.h"
#include "news/detail/NewsTemplatePage.h"

#include <memory>
#include <optional>
#include <string>

class TavGAONewsDetailModel;
class TavGAONewsDetailRequestParam;

// One item of the outside feed in the article template: fetched each time the page opens, converted into the
// article model, shown without sharing, pictures, videos or the night and font buttons.
class TavGAONewsDetailViewController : public NewsTemplatePage, public GAONewsDetailScreen {
    APP_OBJECT(TavGAONewsDetailViewController, NewsTemplatePage)

public:
    static constexpr const char* kSource = "港澳资讯";
    static constexpr const char* kFunctionType = "N16";

    void setReqParam(const std::shared_ptr<TavGAONewsDetailRequestParam>& param) override { reqParam = param; }

    std::shared_ptr<TavGAONewsDetailRequestParam> reqParam;
    std::shared_ptr<TavGAONewsDetailModel> detailModelForGAO;

    void configContentViewWithDetailModel(const std::shared_ptr<TavGAONewsDetailModel>& model);
    void convertGAOTimeDetailModel(const TavGAONewsDetailModel& from, NUV_NewsDetailModel& to) const;
    static std::string filterHTMLFlagFromNewsDetailDataStr(const std::optional<std::string>& content);
    // The related-stock script, or nothing without related stocks.
    std::optional<std::string> jsFunctionToWebviewWithStockCodes(const std::optional<std::string>& codes) const;
    void webViewUpdateRelativeStock();
    void configCollectStarIconState();
    void getDetailDataAndConfigContentView();

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

protected:
    TavGAONewsDetailViewController();

    void paintPageBackground(bool night) override;

private:
    void addNavigationTitle();
    void setNewsDetailNavigationBar();
};

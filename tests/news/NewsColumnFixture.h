#pragma once

// News column screens against the station: the headline site, the network up, the detail page stood in by a
// screen that records what the list set on it.

#include "news/NewsDetailScreen.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "platform/core/Bundle.h"
#include "platform/network/DeviceTrust.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace testsupport {

// Stands in for the detail page.
class RecordedNewsPage : public platform::ui::ViewController, public NewsDetailScreen {
    APP_OBJECT(RecordedNewsPage, platform::ui::ViewController)

public:
    std::shared_ptr<NUV_NewsDetailRequestParam> param;
    int64_t cellType = -1;
    int64_t sourceList = -1;
    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& p) override { param = p; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t source) override { sourceList = source; }
    std::function<void()> collectCallBack;
    void setCollectCallBackBlock(std::function<void()> block) override { collectCallBack = std::move(block); }

protected:
    RecordedNewsPage() = default;
};

class NewsColumnFixture : public ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({serving({203})});
        platform::DeviceTrust::installCertificates({identity().certificateDER});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        classes.add(NewsDetailScreen::kClassName, [] { return RecordedNewsPage::create(); });
    }

    size_t asked(const std::string& path = "/api/news20/list") { return at(0).capturedRequests(path).size(); }
    std::map<std::string, std::string> lastQuery(const std::string& path = "/api/news20/list") {
        return at(0).capturedRequests(path).back().queryItems();
    }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
        std::vector<std::string> out;
        for (auto& item : items) out.push_back(item->newsId.value_or(""));
        return out;
    }
    // A list reply of the items "id0".."idN-1" with the given titles.
    static std::string reply(const std::vector<std::string>& titles) {
        nlohmann::json news = nlohmann::json::array();
        for (size_t i = 0; i < titles.size(); ++i)
            news.push_back({{"newsId", "id" + std::to_string(i)},
                            {"title", titles[i]},
                            {"time", "2026-03-02 09:3" + std::to_string(i % 10)}});
        return nlohmann::json{{"news", news}}.dump();
    }

    ScopedClasses classes;
};

// A screen holding a card body as the home page holds its cards: the body's view at y 64, full width, 280 high,
// inside a card whose height does not follow the screen's.
class CardHost : public platform::ui::ViewController {
    APP_OBJECT(CardHost, platform::ui::ViewController)

public:
    std::shared_ptr<platform::ui::ViewController> card;
    void viewDidLoad() override {
        addChildViewController(card);
        card->view()->setAutoresizingMask(0);
        card->view()->setFrame(platform::Rect(0, 64, view()->bounds().size.width, 280));
        view()->addSubview(card->view());
        card->didMoveToParentViewController(this);
    }

protected:
    CardHost() = default;
    void init(std::shared_ptr<platform::ui::ViewController> child) {
        ViewController::init();
        card = std::move(child);
    }
};

} // namespace testsupport

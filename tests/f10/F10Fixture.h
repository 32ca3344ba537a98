#pragma once

// The company-data screens beside the development station's news service, on the test clock, with the news
// detail page standing in under its class name.

#include "f10/NUV_FSNewsStockInfo.h"
#include "news/NewsDetailScreen.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "platform/core/Bundle.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/ViewController.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/quotes/SampleMarket.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <functional>
#include <memory>
#include <string>

namespace f10test {

// Stands in for the news detail page: records what the list set.
class RecordedDetail : public platform::ui::ViewController, public NewsDetailScreen {
    APP_OBJECT(RecordedDetail, platform::ui::ViewController)

public:
    std::shared_ptr<NUV_NewsDetailRequestParam> param;
    int64_t cellType = -1;
    int64_t sourceList = -1;
    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& p) override { param = p; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t source) override { sourceList = source; }

protected:
    RecordedDetail() = default;
};

inline std::shared_ptr<NUV_FSNewsStockInfo> stockInfo(const std::string& code, const std::string& market,
                                                      const std::string& type, const std::string& name = "名称") {
    auto info = NUV_FSNewsStockInfo::create();
    info->stockCode = code;
    info->marketCode = market;
    info->stockType = type;
    info->stockName = name;
    return info;
}

// The station's stocks by how many items their information columns hold: seven, three or none.
inline std::shared_ptr<NUV_FSNewsStockInfo> stockWithItems(int items) {
    static const station::SampleMarket market(1);
    const auto& all = market.securities();
    const size_t wanted = items == 7 ? 0 : items == 3 ? 3 : 7;
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& s = all[i];
        if (i % 10 == wanted && s.codeType == 1 && (s.marketId == 1 || s.marketId == 2))
            return stockInfo(s.code, std::to_string(s.marketId), "1", s.name);
    }
    return nullptr;
}

class F10Fixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        platform::DeviceTrust::installCertificates({identity().certificateDER});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        classes.add(NewsDetailScreen::kClassName, [] { return RecordedDetail::create(); });
    }

    testsupport::ScopedClasses classes;
};

} // namespace f10test

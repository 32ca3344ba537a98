#pragma once

// A flat list that opens stock detail screens and lets them swipe among its rows (a null row is a placeholder not
// yet loaded); back from any of them returns to it.

#include "platform/ui/NavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <memory>
#include <vector>

namespace detailtest {

class SwipeList : public NUV_BaseViewController, public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(SwipeList, NUV_BaseViewController)
public:
    using Row = NUV_ViewCommonCaseHandler::Row;

    std::vector<Row> rows;
    int translations = 0;
    bool respondsToTranslation() const override { return true; }
    void translationWithCurrentStockData(const Row& record, bool direction,
                                         const platform::IndexPath& indexPath) override {
        ++translations;
        std::vector<NUV_ViewCommonCaseHandler::Entry> source(rows.begin(), rows.end());
        NUV_ViewCommonCaseHandler::viewController(sharedAs<platform::ui::ViewController>(), source, record, direction,
                                                  indexPath);
    }
    bool respondsToNavItemClickBack() const override { return true; }
    void navItemClickBack() override {
        if (auto nav = navigationController()) nav->popToViewController(this, true);
    }

    // The first Shanghai stocks of a station's market (the test stations use seed 1) as list rows.
    static std::vector<Row> shanghaiStocks(size_t count, uint64_t seed = 1) {
        std::vector<Row> stocks;
        const station::SampleMarket market(seed);
        for (const auto& s : market.securities()) {
            if (s.marketId != 2 || s.codeType != 1) continue;
            auto row = std::make_shared<protobuf::stock_details_data>();
            row->set_stock_code(s.code);
            row->set_marketid(2);
            row->set_wtype(1);
            row->set_stock_name(s.name);
            stocks.push_back(row);
            if (stocks.size() == count) break;
        }
        return stocks;
    }

protected:
    SwipeList() = default;
};

} // namespace detailtest

#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/IndexPath.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "shell/StockChartScreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace protobuf {
class stock_details_data;
}
class NUV_FSKLineVerViewControllerDelegate;

// The portrait stock detail screen, made by class name. So far it holds what its openers hand it (the tapped
// record or a code-list row, the opening screen as delegate, the tapped index path, the stock the router sets)
// and lets the opening screen handle its back button; the charts and quotes come later. Main thread only.
class NUV_FSKLineVerViewController : public NUV_HangQingParentViewController, public StockChartScreen {
    APP_OBJECT(NUV_FSKLineVerViewController, NUV_HangQingParentViewController)

public:
    // A quote record of a list row; the stock becomes the record's.
    void setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& record);
    // A row of the stock-code list ("code", "marketId" or the list's own keys), as the router opens it.
    void setReqStockData(const platform::Value& row) override;
    void setCode(const std::string& code, int64_t marketId) override;
    void setFsKLineVerDelegate(const std::weak_ptr<NUV_FSKLineVerViewControllerDelegate>& delegate) {
        fsKLineVerDelegate_ = delegate;
    }
    void setIndexPath(const platform::IndexPath& indexPath) { indexPath_ = indexPath; }

    const std::shared_ptr<protobuf::stock_details_data>& reqStockData() const { return reqStockData_; }
    const platform::Value& reqStockRow() const { return reqStockRow_; }
    std::shared_ptr<NUV_FSKLineVerViewControllerDelegate> fsKLineVerDelegate() const {
        return fsKLineVerDelegate_.lock();
    }
    const platform::IndexPath& indexPath() const { return indexPath_; }
    const std::string& code() const { return code_; }
    int64_t marketId() const { return marketId_; }

    // The opening screen's back handling when it offers one, else the pop.
    void navItemClickBack(platform::Object* sender) override;

protected:
    NUV_FSKLineVerViewController() = default;

private:
    std::shared_ptr<protobuf::stock_details_data> reqStockData_;
    platform::Value reqStockRow_;
    std::weak_ptr<NUV_FSKLineVerViewControllerDelegate> fsKLineVerDelegate_;
    platform::IndexPath indexPath_;
    std::string code_;
    int64_t marketId_ = 0;
};

#pragma once

#include "quotes/NUV_BaseListTableViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Live quotes for the stocks the user has opened lately, newest first, asked for all at once from the stored
// history; the navigation bar's delete item clears the history after a confirmation. Main thread only.
class NUV_HistoryStockViewController : public NUV_BaseListTableViewController {
    APP_OBJECT(NUV_HistoryStockViewController, NUV_BaseListTableViewController)

public:
    static constexpr int32_t kCleanAlertTag = 200001;
    static constexpr int64_t kFieldsBitMap = 2305059434751;

    std::vector<std::string> titleNameArray() override;
    Row listCellTextArray(const Record& record) override;
    std::vector<Row> listTextDataArray(const std::shared_ptr<ReceiverData>& reply) override;
    // The quotes of every stored stock in one selected-stocks request.
    void handMovementRefresh() override;
    void autoRefresh() override;
    void hqListTableTiltleClick(int64_t index, int sortBottonType) override;
    // The whole history is always asked for at once: scrolling asks nothing.
    void loadMoreDataFromScrollPointRow(int64_t row, int64_t screenRowCount) override;
    void handMovementDelete() override;
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    // Leaves with a push from the left.
    void navItemClickBack(platform::Object* sender) override;
    using NUV_BaseListTableViewController::navItemClickBack;

    void viewDidLoad() override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    NUV_HistoryStockViewController() = default;
};

#pragma once

#include "quotes/NUV_BaseListTableViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The ranking list of the sectors of one kind by their change, each row with its leading stock. The whole list is
// asked for from its first row at every refresh, so the rows and the total stay whole. A tap on a sector opens the
// stock list of its members. Main thread only.
class NUV_BKInformationViewController : public NUV_BaseListTableViewController {
    APP_OBJECT(NUV_BKInformationViewController, NUV_BaseListTableViewController)

public:
    // Stores the query and the sortable columns, marks the sector-list layout and where the opening sort stands.
    void setBKSecondListData(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection,
                             int64_t beginPage, const std::optional<std::string>& boardCode);
    // The sort field of each column: sector 1, change 8, leading stock not sortable, its change 20.
    static std::vector<int64_t> getPXTypeArray();
    // One sector-ranking request from row 0: 100 rows for the first page, else `count`.
    void sendBanKuaiReqWithBegin(bool firstPage, int64_t from, int64_t count);

    std::vector<std::string> titleNameArray() override;
    Row listCellTextArray(const Record& record) override;
    std::vector<Row> listTextDataArray(const std::shared_ptr<ReceiverData>& reply) override;
    void handMovementRefresh() override;
    void autoRefresh() override;
    void hqListTableTiltleClick(int64_t index, int sortBottonType) override;
    void hqListTableViewClick(const platform::IndexPath& indexPath) override;
    void viewDidLoad() override;

    std::optional<std::string> boardCode_;

protected:
    NUV_BKInformationViewController() = default;
};

#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class TableView;
} // namespace platform::ui
class NUV_MessageDetailFrame;

// The price-alert messages of one message type as a chat of speech bubbles: ten asked for as it opens, a clear
// button in the bar that deletes the type's messages on the server, and a tap that opens the message's stock. The
// alert service knows users only by their identifier, so nothing is asked or cleared without one. Main thread only.
class NUV_MeMessageDetailViewController : public NUV_BaseViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate,
                                          public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(NUV_MeMessageDetailViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kClearButtonTag = 1;
    static constexpr int64_t kPageSize = 10;
    static constexpr double kDefaultRowHeight = 88;
    // The service reads the calendar year: "yyyy", never the week-based "YYYY".
    static constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm";
    // What the alert service answers for cleared.
    static constexpr int64_t kClearedCode = 1;

    // The message type listed and cleared; the price alerts unless the opener sets another.
    std::string msgType = "1";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    // The clear button at the bar's right.
    void createNavBarView();
    // The clear button: asks the server to clear this type's messages up to now.
    void buttonAction(platform::ui::Button& sender);
    // Asks for up to num messages of the type before the time ("yyyy-MM-dd HH:mm").
    void sendMessageContentQueryReq(const std::string& time, int64_t num);
    // Pushes the portrait detail of the stock, with this screen as its delegate.
    void jumpToMarket(const std::shared_ptr<protobuf::stock_details_data>& stock);

    // The messages shown come in pages; a clear empties the chat.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                                const platform::IndexPath& ip) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // Made on first use: the screen's view's frame, plain, no separators.
    const std::shared_ptr<platform::ui::TableView>& msgTableView();
    // One per message shown, in the order received.
    const std::vector<std::shared_ptr<NUV_MessageDetailFrame>>& msgFrames() const { return msgFrames_; }

protected:
    NUV_MeMessageDetailViewController() = default;

private:
    // Now, as the service reads times.
    static std::string currentTime();
    // True with a user identifier; otherwise tells the user to register first.
    bool hasUser();

    std::shared_ptr<platform::ui::Button> clearButton_;
    std::shared_ptr<platform::ui::TableView> msgTableView_;
    std::vector<std::shared_ptr<NUV_MessageDetailFrame>> msgFrames_;
};

#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <vector>

namespace platform {
class Notification;
class ObserverToken;
} // namespace platform
namespace platform::ui {
class Button;
class TableView;
class TextField;
class View;
} // namespace platform::ui
class NUV_FeedbackInfoData;

// This device's feedback as a conversation: the history the station keeps (asked once, on loading), then what the
// user sends from the input bar (a right bubble at once) and each immediate answer (a left bubble). The input bar
// rides on the keyboard. Leaves with the Me screens' sideways transition. Main thread only.
class NUV_MeUserFeedbackViewController : public NUV_BaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public platform::ui::TextFieldDelegate {
    APP_OBJECT(NUV_MeUserFeedbackViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kSendButtonTag = 100001;
    static constexpr double kInputBarHeight = 44;

    // The table's height: the screen less the bar, the input bar and the status bar.
    static double tableHeight();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void buttonAction(platform::ui::Button& sender);
    void sendFeedbackInformation();
    void reloadChatTableView();
    double getRowHeightWithData(const NUV_FeedbackInfoData& data) const;
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void singleTapGestureCaptured();

    bool textFieldShouldReturn(platform::ui::TextField& textField) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                                const platform::IndexPath& ip) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void navItemClickBack(platform::Object* sender) override;

    std::vector<std::shared_ptr<NUV_FeedbackInfoData>> feedbackInfoArray_;
    std::shared_ptr<platform::ui::TableView> chatTableView_;
    std::shared_ptr<platform::ui::View> bottInputView_;
    std::shared_ptr<platform::ui::TextField> inputTextField_;
    platform::Font textFont_ = platform::Font::systemFont(15);

protected:
    NUV_MeUserFeedbackViewController() = default;

private:
    std::vector<std::shared_ptr<platform::ObserverToken>> keyboardObservers_;
};

#pragma once

#include "platform/core/Value.h"
#include "shell/TavBaseViewController.h"

#include <memory>
#include <string>

namespace platform {
class HTTPClient;
class HTTPTask;
} // namespace platform
namespace platform::ui {
class Label;
class ScrollView;
class View;
} // namespace platform::ui

// "我的开户网点": the branch that holds the user's trade account, asked once of the user and system station when
// the view loads (the branch of the trade login, else the default branch "1001"); its name, hours, telephone and
// address fill four labels as the reply comes. A failure leaves the labels as they are and shows nothing. The
// request does not keep the screen alive. Pushed by the Me tab. Main thread only.
class TavBranchInfoViewController : public TavBaseViewController {
    APP_OBJECT(TavBranchInfoViewController, TavBaseViewController)
public:
    static constexpr const char* kDefaultBranchCode = "1001";
    static constexpr const char* kBranchInfoPath = "api/openAccount/info/";

    // The station's base joined by one "/" with the path and the branch code of the trade account's information
    // ("yybdm"), the code escaped as one path segment; "" without a base.
    static std::string branchRequestURL(const std::string& base, const platform::ValueDictionary& userInfo);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void startHTTPRequest(const std::string& url);
    // Each of the four keys present in a reply object sets its label.
    void setAccountBelongBranchInfo(const platform::Value& reply);

    const std::string& branchRequestURLStr() const { return mBranchRequestURLStr; }
    // The branch request while it runs and after it ended; null before one was sent.
    const std::shared_ptr<platform::HTTPTask>& branchTask() const { return branchTask_; }

    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::View> contentView;
    std::shared_ptr<platform::ui::Label> titleLabel1;
    std::shared_ptr<platform::ui::Label> titleLabel2;
    std::shared_ptr<platform::ui::View> branchBgView;
    std::shared_ptr<platform::ui::Label> branchNameLabel;
    std::shared_ptr<platform::ui::Label> openTimeLabel;
    std::shared_ptr<platform::ui::Label> telePhoneLabel;
    std::shared_ptr<platform::ui::Label> addressLabel;
    std::shared_ptr<platform::ui::Label> companyInfoLabel;

protected:
    TavBranchInfoViewController() = default;

private:
    void buildViews();

    std::string mBranchRequestURLStr;
    std::shared_ptr<platform::HTTPClient> client_;
    std::shared_ptr<platform::HTTPTask> branchTask_;
};

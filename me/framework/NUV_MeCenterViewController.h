#pragma once

#include "me/framework/MePersonalInfoRecipient.h"
#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewControllerDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_PersonalInfoData;
class UserInfoRes;
namespace platform {
class Image;
class ImageLoadOperation;
} // namespace platform
namespace platform::ui {
class TableView;
class TableViewCell;
} // namespace platform::ui

// The framework's personal information: the head image (picked from the album or taken with the camera, kept in
// Documents and uploaded), the nickname (opens the nickname editor) and the account manager page behind the trade
// login, in two grouped sections. The user record is the Me tab's own, shared: what this screen or the editor
// writes into it the tab shows. Each appearance asks the user service for the record again. Main thread only.
class NUV_MeCenterViewController : public NUV_BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::ActionSheetDelegate,
                                   public platform::ui::ImagePickerControllerDelegate,
                                   public NUV_TradeLoginAutoDisappearViewControllerDelegate,
                                   public MePersonalInfoRecipient {
    APP_OBJECT(NUV_MeCenterViewController, NUV_BaseViewController)

public:
    // The kinds of row, each with its own fill.
    enum class RowKind { HeadImage, NickName, Account };
    // What one row is: its title key, its kind, its height for the 375-point design and its action.
    struct RowDescriptor {
        const char* titleKey;
        RowKind kind;
        double designHeight;
        void (NUV_MeCenterViewController::*action)(platform::Object* sender);
    };
    // The rows by section.
    static const std::vector<std::vector<RowDescriptor>>& rowDescriptors();

    static constexpr const char* kNotSetName = "未设置";
    static constexpr const char* kAccountLoginPage = "trade/views/ptjy/login/login.html";
    static constexpr double kHeadImageSide = 150;
    static constexpr int64_t kSeparatorTag = 1110003;
    static constexpr int64_t kAlbumButtonIndex = 0;
    static constexpr int64_t kCameraButtonIndex = 1;

    const std::shared_ptr<NUV_PersonalInfoData>& infoData() const { return infoData_; }
    void setInfoData(const std::shared_ptr<NUV_PersonalInfoData>& infoData) { infoData_ = infoData; }
    void receivePersonalInfo(const std::shared_ptr<NUV_PersonalInfoData>& infoData) override { setInfoData(infoData); }
    std::shared_ptr<platform::Image> headImage() const;
    void setHeadImage(const std::shared_ptr<platform::Image>& image);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    void jumpGrxxViewController();
    void tradeLoginBackWith(bool success) override;
    void showMyMessage(platform::Object* sender);
    void changeNickName(platform::Object* sender);
    void changeHeadImage(platform::Object* sender);
    // The picture drawn into a new bitmap of that size at scale 1.
    static std::shared_ptr<platform::Image> scaleImage(const std::shared_ptr<platform::Image>& image,
                                                       platform::Size size);

    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ui::ImagePickerController& picker,
                                                            const platform::ValueDictionary& info) override;
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    // Loads the avatar through the image loader (http and https only, its time-out and size cap); only a decoded
    // picture of the latest download reaches updateUI, anything else keeps the stored head image.
    void downloadImage(const std::string& address);
    void updateUI(const std::shared_ptr<platform::Image>& image);

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::ImagePickerController>& imagePick() const { return imagePick_; }
    const platform::ValueDictionary& imagePickDic() const { return imagePickDic_; }
    bool isChangeImage() const { return bIsChangeImage_; }

protected:
    NUV_MeCenterViewController() = default;

private:
    // The user id of the stored login cookie; none without one.
    static std::optional<int64_t> cookieUserId();
    void requestUserInfo();
    void handleUserInfo(const UserInfoRes& reply);
    const RowDescriptor* descriptorAt(const platform::IndexPath& indexPath) const;
    // One fill per kind of row, after the look every row shares.
    void decorateCell(platform::ui::TableViewCell& cell) const;
    void fillHeadImageCell(platform::ui::TableViewCell& cell, const std::string& title);
    void fillNickNameCell(platform::ui::TableViewCell& cell, const std::string& title);
    void fillAccountCell(platform::ui::TableViewCell& cell, const std::string& title);
    void placeSeparator(platform::ui::TableViewCell& cell, const platform::IndexPath& indexPath, double rowHeight);

    std::shared_ptr<platform::ui::ImagePickerController> imagePick_;
    platform::ValueDictionary imagePickDic_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::vector<std::vector<std::string>> sourceData_;
    bool bIsChangeImage_ = false;
    std::shared_ptr<NUV_PersonalInfoData> infoData_;
    std::shared_ptr<platform::ImageLoadOperation> avatarLoad_;
    uint64_t avatarGeneration_ = 0;
};

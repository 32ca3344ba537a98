#pragma once

#include "net/NUV_FileDownload.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class NUV_UpgradeInfoData;
class NUV_h5Data;
namespace platform {
class DispatchQueue;
}

// Decides which app and H5 upgrade records of the init-login answer apply to this user (asking the gray-release
// service when a beta record exists and somebody is signed in), and downloads, checks and unpacks a new H5 trade
// package into "H5FileTempDir" for the move into place. One check object serves one check at a time; its owner
// keeps it until the check, and a download, has ended. Main thread only: the unpacking runs on a queue of its own
// and hands its outcome (settings and the result callback) back to the main run loop.
class NUV_InitUpgradeHelper : public platform::Object, public URLDataReceiverDelegate, public NUV_FileDownloadDelegate {
    APP_OBJECT(NUV_InitUpgradeHelper, platform::Object)
public:
    using AppCompletion = std::function<void(const std::shared_ptr<NUV_UpgradeInfoData>&)>;
    using H5Offer = std::function<void(const std::shared_ptr<NUV_h5Data>&)>;
    using Downloading = std::function<void(int64_t received, int64_t expected, const std::shared_ptr<NUV_h5Data>&)>;
    using DownloadResult =
        std::function<void(bool success, const std::string& message, const std::shared_ptr<NUV_h5Data>&)>;

    // What the result callback says.
    static constexpr const char* kSizeMismatchMessage = "下载文件大小跟服务器的不一致！";
    static constexpr const char* kUnzipFailedMessage = "H5文件下载成功，解压失败";
    static constexpr const char* kUnzipSuccessMessage = "H5文件下载成功，解压成功，核对目录正确";
    static constexpr const char* kMarkerMissingMessage = "H5文件下载成功,解压成功，核对目录错误";
    static constexpr const char* kBadFileNameMessage = "H5文件名不合法，未下载";
    // Where the package is fetched to, where it waits, and the page that makes it complete.
    static constexpr const char* kH5DownloadDirName = "H5FileDownloadDir";
    static constexpr const char* kH5TempDirName = "H5FileTempDir";
    static constexpr const char* kMarkerPage = "trade/views/ptjy/home/ptjy_header.html";

    std::shared_ptr<NUV_UpgradeInfoData> appBetaInfo;
    std::shared_ptr<NUV_UpgradeInfoData> appReleaseInfo;
    std::shared_ptr<NUV_h5Data> h5CurrentInfo; // the record decided on last; downloads work on it
    std::shared_ptr<NUV_h5Data> h5BetaInfo;
    std::shared_ptr<NUV_h5Data> h5ReleaseInfo;
    uint64_t currentType = 0; // 0 app check, 1 H5 check

    AppCompletion appCompletionBlock;
    H5Offer forceUpdateBlock;
    Downloading fileDownloadingBlock;
    DownloadResult fileDownloadResultBlock;

    ~NUV_InitUpgradeHelper() override;

    // The app check: the completion is called exactly once, with the chosen record (none without a release record),
    // also when the gray-release query fails.
    void checkAppUpdateInfoWithCompletionBlock(AppCompletion completion);
    // The H5 check: the callback is called only when a newer package is to be offered.
    void checkH5UpdateInfoWithForceUpdateBlock(H5Offer offer);
    // Downloads the record's package from the station of function group 5 over its https port (the app's pinned
    // certificate), checks its size, and unpacks it into an emptied "H5FileTempDir". Progress and the end go to
    // fileDownloadingBlock and fileDownloadResultBlock. The package is fetched into a folder of its own, so that no
    // file name from the server can name a file of the app; a record whose file name is not a bare name downloads
    // nothing.
    void downloadH5FileWithH5Data(const std::shared_ptr<NUV_h5Data>& data);

    // The gray-release answer; a failure or an answer without a usable flag ends the check without the beta records.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                             const std::optional<platform::Error>& error) override;

    void fileDownloadingWithFileSize(int64_t fileSize, int64_t totalSize) override;
    void fileDownResult(const std::optional<platform::Error>& error, int64_t fileSize) override;

    // The decision steps.
    void handleAppDataWithFlag(int64_t flag);
    void handleH5DataWithFlag(int64_t flag);
    void updateAppWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info);
    void updateH5WithData(const std::shared_ptr<NUV_h5Data>& data);

protected:
    NUV_InitUpgradeHelper();

private:
    void sendGrayQuery();
    // Ends the running check without a gray-release decision.
    void grayQueryFailed();
    void reportDownload(bool success, const std::string& message);
    void unpackDownloadedFile();
    void finishUnpacking(bool unpacked, bool complete);

    bool bWaitingForGray_ = false;
    std::shared_ptr<NUV_FileDownload> fileDownload_;
    std::string downloadPath_; // the zip of the running download, in its folder
    std::unique_ptr<platform::DispatchQueue> unzipQueue_;
};

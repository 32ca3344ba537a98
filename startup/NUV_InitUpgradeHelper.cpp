/*
 * Decides whether an app or H5 upgrade is offered, then downloads and unpacks the H5 package. A
 * check picks the beta and release records from the settings; with a user identifier and a beta
 * version it first asks the server for a gray-release flag, otherwise it decides on the release at
 * once. currentType tells which check an answer belongs to, and bWaitingForGray_ lets one outcome
 * per query through. A download runs from downloadH5FileWithH5Data through fileDownResult to a
 * worker queue, then back to the main thread, where settings are written and the result is
 * reported.
 */
#include "startup/NUV_InitUpgradeHelper.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/VersionCompare.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_GrayUpgradeRes.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/core/Text.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_h5Data.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <string_view>
#include <utility>

namespace text = platform::text;

namespace {

// This pair of function numbers marks a callback as belonging to the gray query; callbacks with
// another pair are ignored. The main number also selects the station the H5 package is fetched
// from.
constexpr int16_t kGrayMainFun = 5;
constexpr int16_t kGraySlaveFun = 19;
constexpr const char* kBeta = "beta";
constexpr const char* kRelease = "release";

template <class Record>
std::shared_ptr<Record> recordOf(const platform::Value& value) {
    // Gives null for a value that is no object and for an object of another class, so the checks
    // can skip such entries.
    return value.isObject() ? std::dynamic_pointer_cast<Record>(value.object()) : nullptr;
}

// A server's file name becomes a file in Documents only as a bare name.
bool isBareFileName(const std::string& name) {
    // "h5.zip" passes; "a/h5.zip", "../h5.zip" and also "a..zip" do not, since two dots are
    // refused anywhere in the name.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// The download folder holds a package only while it is fetched and unpacked.
void removeFolderWhenEmpty(const std::string& folder) {
    // A folder that cannot be listed is left alone, as is one that still holds another file.
    auto names = platform::files::contentsOfDirectory(folder);
    if (names.ok() && names.value().empty()) platform::files::removeItem(folder);
}

std::string errorText(const platform::Error& error) {
    if (!error.message.empty()) return error.message;
    // Without a message the domain and code stand in, for example "h5 1", so the reported text is
    // not blank.
    return error.domain + " " + std::to_string(error.code);
}

} // namespace

NUV_InitUpgradeHelper::NUV_InitUpgradeHelper() = default;

NUV_InitUpgradeHelper::~NUV_InitUpgradeHelper() {
    // A transfer still under way must not outlive the helper that would handle its result.
    if (fileDownload_) fileDownload_->cancelDownload();
}

// Checks ------------------------------------------------------------------------------------------------------------

void NUV_InitUpgradeHelper::checkAppUpdateInfoWithCompletionBlock(AppCompletion completion) {
    APP_ASSERT_MAIN_THREAD();
    // Stored before anything is decided, since the decision may call it before this method
    // returns.
    appCompletionBlock = std::move(completion);
    currentType = 0;
    auto settings = NUV_SettingManager::shareInstance();
    const platform::ValueArray records = settings->upgradeInfoArray;
    for (const auto& value : records) {
        auto record = recordOf<NUV_UpgradeInfoData>(value);
        if (!record) continue;
        // The last record of a type wins: of two beta entries the second stays. An unset type
        // matches neither.
        if (record->type == kBeta) appBetaInfo = record;
        if (record->type == kRelease) appReleaseInfo = record;
    }
    // The query needs an identifier to ask about and a beta that could be chosen. If either is
    // missing, the answer could change nothing and the release decides at once.
    if (!settings->sIdentifierId().empty() && appBetaInfo && !appBetaInfo->version.value_or("").empty()) {
        sendGrayQuery();
        return;
    }
    // This may be null when no release record was found; the completion still runs, with nothing
    // to offer.
    updateAppWithInfor(appReleaseInfo);
}

void NUV_InitUpgradeHelper::checkH5UpdateInfoWithForceUpdateBlock(H5Offer offer) {
    APP_ASSERT_MAIN_THREAD();
    forceUpdateBlock = std::move(offer);
    currentType = 1;
    auto settings = NUV_SettingManager::shareInstance();
    const platform::ValueArray records = settings->h5Array;
    for (const auto& value : records) {
        auto record = recordOf<NUV_h5Data>(value);
        if (!record) continue;
        if (record->h5Type == kBeta) h5BetaInfo = record;
        if (record->h5Type == kRelease) h5ReleaseInfo = record;
    }
    if (!settings->sIdentifierId().empty() && h5BetaInfo && !h5BetaInfo->h5VersionNum.value_or("").empty()) {
        sendGrayQuery();
        return;
    }
    // Unlike in the app check, a null release ends quietly here: updateH5WithData returns without
    // calling the offer block.
    updateH5WithData(h5ReleaseInfo);
}

void NUV_InitUpgradeHelper::sendGrayQuery() {
    auto settings = NUV_SettingManager::shareInstance();
    // Set before sending, so that an outcome delivered during the call is already accepted.
    bWaitingForGray_ = true;
    auto self = sharedAs<NUV_InitUpgradeHelper>();
    UQ_BaseReqDelegateManager::sendGrayUpgradeInfoWithPhoneNum(settings->sIdentifierId(), settings->sAppId, self);
    // A call that cannot be addressed (no station for its site) is dropped without any callback; the launch waits
    // for the app check, so it ends here instead.
    const URLDataReceiverDelegate* delegate = self.get();
    for (const auto& pending : NUV_ConnectionManager::connection()->connectionArray()) {
        // The command numbers alone are not enough, as another delegate may have the same query
        // pending; the record must point to this very helper.
        const auto& record = pending.data;
        if (record && record->mainFun == kGrayMainFun && record->slaveFun == kGraySlaveFun &&
            record->delegate.lock().get() == delegate)
            return;
    }
    // If the outcome already came during the call, the waiting flag is down and this does nothing.
    grayQueryFailed();
}

void NUV_InitUpgradeHelper::grayQueryFailed() {
    // Lowering the flag while testing it lets one outcome through per query: a failure after an
    // answer, or a second failure, stops here.
    if (!std::exchange(bWaitingForGray_, false)) return;
    // Only the app check falls back to the release; a failed query ends an H5 check without an
    // offer.
    if (currentType == 0) updateAppWithInfor(appReleaseInfo);
}

// The gray-release answer ---------------------------------------------------------------------------------------------

void NUV_InitUpgradeHelper::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    if (!data || data->mainFun != kGrayMainFun || data->slaveFun != kGraySlaveFun || !bWaitingForGray_) return;
    auto reply = data->dataAs<NUV_GrayUpgradeRes>();
    // A missing reply or flag becomes -1 and takes the failure path, like a number outside 0 to 3.
    // The waiting flag must still be up at that point, because grayQueryFailed does nothing once
    // it is lowered.
    const int64_t flag = reply && reply->flag ? text::integerValue(*reply->flag) : -1;
    if (flag < 0 || flag > 3) {
        grayQueryFailed();
        return;
    }
    bWaitingForGray_ = false;
    if (currentType == 1)
        handleH5DataWithFlag(flag);
    else
        handleAppDataWithFlag(flag);
}

void NUV_InitUpgradeHelper::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) {
    if (data && data->mainFun == kGrayMainFun && data->slaveFun == kGraySlaveFun) grayQueryFailed();
}

void NUV_InitUpgradeHelper::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                                                const std::optional<platform::Error>&) {
    if (data && data->mainFun == kGrayMainFun && data->slaveFun == kGraySlaveFun) grayQueryFailed();
}

// Decisions ----------------------------------------------------------------------------------------------------------

void NUV_InitUpgradeHelper::handleAppDataWithFlag(int64_t flag) {
    // The flag acts as two bits: 2 selects the app's beta and 1 the H5 beta. Flag 0 means both
    // releases, flag 2 the app's beta with the H5 release, and flag 3 both betas.
    if (flag == 0 || flag == 1) updateAppWithInfor(appReleaseInfo);
    if (flag == 2 || flag == 3) updateAppWithInfor(appBetaInfo);
}

void NUV_InitUpgradeHelper::handleH5DataWithFlag(int64_t flag) {
    // Tests the other bit: flag 1 picks the H5 beta while the app stays on its release.
    if (flag == 0 || flag == 2) updateH5WithData(h5ReleaseInfo);
    if (flag == 1 || flag == 3) updateH5WithData(h5BetaInfo);
}

void NUV_InitUpgradeHelper::updateAppWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info) {
    // One decision per check: the launch waits for exactly one.
    if (auto completion = std::exchange(appCompletionBlock, nullptr)) completion(info);
}

void NUV_InitUpgradeHelper::updateH5WithData(const std::shared_ptr<NUV_h5Data>& data) {
    if (!data) return;
    h5CurrentInfo = data;
    const std::string& local = NUV_SettingManager::shareInstance()->localH5VersionNum;
    const std::string offered = data->h5VersionNum.value_or("");
    // An empty local version means that any offer with a version counts as newer, while an offer
    // without a version never does.
    const bool newer = !offered.empty() && (local.empty() || versionIsOlder(local, offered, VersionCase::Sensitive));
    // Category "0" holds the offer back; another text, or none at all, lets a newer version
    // through.
    if (newer && data->h5UpgradeCategory.value_or("") != "0" && forceUpdateBlock) forceUpdateBlock(data);
}

// Download
// -------------------------------------------------------------------------------------------------------------

void NUV_InitUpgradeHelper::downloadH5FileWithH5Data(const std::shared_ptr<NUV_h5Data>& data) {
    APP_ASSERT_MAIN_THREAD();
    if (!data) return;
    h5CurrentInfo = data;
    // One download at a time: the former is cancelled and released before downloadPath_ is
    // reassigned, since fileDownResult works from that member.
    if (fileDownload_) fileDownload_->cancelDownload();
    fileDownload_.reset();

    const std::string name = data->h5FileName.value_or("");
    const std::string folder = NUV_FileHandle::nuv_getDocumentPathWithFileName(kH5DownloadDirName);
    // The name is judged before the folder is created, so a refused name leaves nothing on disk.
    auto path = isBareFileName(name) ? platform::safeJoinPath(folder, name)
                                     : platform::Result<std::string>(platform::Error("h5", 1, "bad file name"));
    if (!path.ok()) {
        reportDownload(false, kBadFileNameMessage);
        return;
    }
    if (auto made = platform::files::createDirectories(folder); !made.ok()) {
        reportDownload(false, errorText(made.error()));
        return;
    }
    downloadPath_ = path.value();

    // The package runs with the page-command bridge: it comes from the user station over its https port, judged
    // by the app's pinned certificate, never over plain http.
    auto table = NUV_ServerManager::serverManager();
    std::string base = NUV_Manage::nuv_httpToHttpsUrl(table->getUrlPathWithMainFun(kGrayMainFun).value_or(""),
                                                      table->getHttpsPortWithMainFun(kGrayMainFun).value_or(""));
    base = NUV_Manage::nuv_deleteLastCharaIfMatch("/", base);

    fileDownload_ = NUV_FileDownload::create();
    // The three parts are joined without adding separators, so the server's download address must
    // bring its own slashes, as in "/h5/" followed by "a.zip". That is why a slash ending the base
    // is removed first.
    fileDownload_->urlAddress = base + data->h5DownloadAddr.value_or("") + name;
    fileDownload_->filePath = downloadPath_;
    fileDownload_->delegate = sharedAs<NUV_InitUpgradeHelper>();
    fileDownload_->startDownload();
}

void NUV_InitUpgradeHelper::fileDownloadingWithFileSize(int64_t fileSize, int64_t totalSize) {
    if (fileDownloadingBlock) fileDownloadingBlock(fileSize, totalSize, h5CurrentInfo);
}

void NUV_InitUpgradeHelper::fileDownResult(const std::optional<platform::Error>& error, int64_t fileSize) {
    // The downloader has ended; it goes once this call returns.
    auto ended = std::move(fileDownload_);
    const std::string folder = text::deletingLastPathComponent(downloadPath_);
    if (error) {
        removeFolderWhenEmpty(folder);
        reportDownload(false, errorText(*error));
        return;
    }
    const std::string expected = h5CurrentInfo ? h5CurrentInfo->h5FileSize.value_or("") : "";
    // The size arrives as text and must equal the downloaded size exactly. On a mismatch the file
    // is deleted and never reaches the unpacking.
    if (fileSize != text::integerValue(expected)) {
        if (platform::files::exists(downloadPath_)) platform::files::removeItem(downloadPath_);
        removeFolderWhenEmpty(folder);
        reportDownload(false, kSizeMismatchMessage);
        return;
    }
    unpackDownloadedFile();
}

void NUV_InitUpgradeHelper::unpackDownloadedFile() {
    // The block below runs on another thread and may outlive this object, so it gets copies of the
    // paths and version and only a weak reference to the helper.
    const std::string zip = downloadPath_;
    const std::string temp = NUV_FileHandle::nuv_getDocumentPathWithFileName(kH5TempDirName);
    const std::string marker = temp + "/" + kMarkerPage;
    const std::string version = h5CurrentInfo ? h5CurrentInfo->h5VersionNum.value_or("") : "";
    std::weak_ptr<NUV_InitUpgradeHelper> weakSelf = sharedAs<NUV_InitUpgradeHelper>();

    // One new queue per download; a replaced one finishes its work first.
    unzipQueue_ = std::make_unique<platform::DispatchQueue>("unzipThread");
    unzipQueue_->async([zip, temp, marker, version, weakSelf] {
        // Emptied first: the unpacking never replaces files already there, so older files would mix with the new
        // package and an old marker page could make an incomplete package look complete.
        if (platform::files::exists(temp)) platform::files::removeItem(temp);
        const bool unpacked = NUV_PublicMethod::unzipTradeFileToDocumentWithPath(zip, temp);
        // Successful unpacking alone is not enough: without the marker page the package counts as
        // incomplete.
        const bool complete = unpacked && platform::files::exists(marker);
        // What a failed or incomplete unpacking left there is of no use; the folder held nothing else.
        if (!complete && platform::files::exists(temp)) platform::files::removeItem(temp);
        // The package is removed whatever the outcome, so after a failure it has to be downloaded
        // again.
        if (platform::files::exists(zip)) platform::files::removeItem(zip);
        removeFolderWhenEmpty(text::deletingLastPathComponent(zip));

        // The settings store belongs to the main thread.
        platform::RunLoop::main().post([unpacked, complete, version, weakSelf] {
            // The settings are updated even when the helper is gone, because they describe what
            // now lies in the temp folder; only the report needs the helper.
            auto settings = NUV_SettingManager::shareInstance();
            if (complete) {
                settings->bNewH5FilesEffect = true;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kH5FilesEffect);
                // updateH5WithData compares later offers with this version, so the same package is
                // not offered again.
                settings->localH5VersionNum = version;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kLocalH5VersionNum);
            } else if (settings->bNewH5FilesEffect) {
                // A package that was waiting went with the emptied folder: nothing may be moved into place.
                settings->bNewH5FilesEffect = false;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kH5FilesEffect);
            }
            // Reported last, so that the result block already finds the settings updated.
            if (auto self = weakSelf.lock()) self->finishUnpacking(unpacked, complete);
        });
    });
}

void NUV_InitUpgradeHelper::finishUnpacking(bool unpacked, bool complete) {
    // unpacked is tested first because complete is false after a failed unpacking too; the order
    // only decides which message is given.
    if (!unpacked)
        reportDownload(false, kUnzipFailedMessage);
    else if (complete)
        reportDownload(true, kUnzipSuccessMessage);
    else
        reportDownload(false, kMarkerMissingMessage);
}

void NUV_InitUpgradeHelper::reportDownload(bool success, const std::string& message) {
    // Success and failure share this way out; without a result block the outcome is dropped.
    if (fileDownloadResultBlock) fileDownloadResultBlock(success, message, h5CurrentInfo);
}

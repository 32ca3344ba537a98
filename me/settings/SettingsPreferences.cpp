#include "me/settings/SettingsPreferences.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/NUV_FMDBDataBase.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_TimerManager.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

namespace {

std::string documentPath(const std::string& fileName) {
    return NUV_FileHandle::nuv_getDocumentPathWithFileName(fileName);
}

void setValueText(const std::shared_ptr<platform::ui::View>& cell, const std::string& text) {
    if (!cell) return;
    if (auto label =
            std::dynamic_pointer_cast<platform::ui::Label>(cell->viewWithTag(SettingsPreferences::kValueLabelTag)))
        label->setText(text);
}

} // namespace

void SettingsPreferences::handleWidget(platform::ui::Slider& slider) {
    APP_ASSERT_MAIN_THREAD();
    const int64_t tag = slider.tag();
    if (tag != kRefreshSliderTag && tag != kTradeTimeoutSliderTag) return;
    // The value is truncated, never rounded: 29.9 is 29.
    const auto value = int64_t(slider.value());
    auto settings = NUV_SettingManager::shareInstance();
    auto content = slider.superview();
    auto cell = content ? content->superview() : nullptr;
    if (tag == kTradeTimeoutSliderTag) {
        settings->nTradeTimeout = value;
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kTradeTimeout);
        setValueText(cell, sliderValueText(tag, value));
        // Only a running timer restarts; the trade pages read the stored value when they start theirs.
        auto timers = NUV_TimerManager::getInstance();
        timers->upDateTimeWithName(kMarginTimerName, double(settings->nTradeTimeout * 60));
        timers->upDateTimeWithName(kOrdinaryTimerName, double(settings->nTradeTimeout * 60));
        return;
    }
    settings->nRefreshTimer = value;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kRefreshTimer);
    // From now on the init login's default interval no longer overrides the user's.
    settings->bRefreshTimeChanged = true;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kRefreshTimeChanged);
    setValueText(cell, sliderValueText(tag, value));
    bRefreshTimeChanged_ = true;
}

std::string SettingsPreferences::sliderValueText(int64_t tag, int64_t value) {
    if (tag == kRefreshSliderTag)
        return value == 0 ? NUV_LocalizedText("nuv_Manually_Refresh")
                          : platform::text::format("%ld%@", value, NUV_LocalizedText("Init_Second"));
    if (tag == kTradeTimeoutSliderTag)
        return value == 0 ? NUV_LocalizedText("nuv_NeverTimeout")
                          : platform::text::format("%ld%@", value, NUV_LocalizedText("nuv_Unit_Min"));
    return "";
}

void SettingsPreferences::getCanCleanCasheFileNameDic() {
    cleanCasheFileNameDic_ = {
        {NUV_ZiXuanDataStroe::kFileName, NUV_LocalizedText("ME_SysSet_CleanCache_ZXG")},
        {NUV_KeyBoradHistoryDataStroe::kFileName, NUV_LocalizedText("ME_SysSet_CleanCache_KBH")},
        {NUV_ZiXuanViewController::kCacheFileName, NUV_LocalizedText("ME_SysSet_CleanCache_ZXGLB")},
        {NUV_FMDBDataBase::kFileName, NUV_LocalizedText("ME_SysSet_CleanCache_SQL")},
    };
}

std::string SettingsPreferences::getCacheNumber() {
    double total = 0;
    for (const auto& [fileName, failureText] : cleanCasheFileNameDic_)
        total += double(NUV_FileHandle::nuv_fileSize(documentPath(fileName)));
    fCacheTotal_ = total;
    return cacheSizeText(total);
}

std::string SettingsPreferences::cacheSizeText(double bytes) {
    if (bytes <= 1024) return platform::text::format("%.f B", bytes);
    const double kilobytes = bytes / 1024;
    if (kilobytes <= 1024) return platform::text::format("%.2f KB", kilobytes);
    return platform::text::format("%.2f M", kilobytes / 1024);
}

bool SettingsPreferences::cleanCacheWithFilePath(const std::string& path) {
    return NUV_FileHandle::nuv_removeFile(path);
}

std::string SettingsPreferences::cleanCacheMessage() const {
    return platform::text::format(NUV_LocalizedText("ME_SysSet_CleanCache"), cacheSizeText(fCacheTotal_));
}

bool SettingsPreferences::alertViewOK(int64_t tag, platform::ui::ViewController& screen) {
    if (tag != kCleanCacheAlertTag) return false;
    cleanCache(screen);
    return true;
}

bool SettingsPreferences::removeCacheFile(const std::string& fileName) {
    // The stores keep their lists in memory and the database holders reopen the file by name: each owner
    // deletes its own file, so the list on screen, the next write and the next open all start empty.
    if (fileName == NUV_ZiXuanDataStroe::kFileName) return NUV_ZiXuanDataStroe::removeZiXuanFile();
    if (fileName == NUV_KeyBoradHistoryDataStroe::kFileName)
        return NUV_KeyBoradHistoryDataStroe::removeKeyBoradHistoryFile();
    if (fileName == NUV_FMDBDataBase::kFileName) return NUV_FMDBDataBase::removeDatabaseFile();
    return cleanCacheWithFilePath(documentPath(fileName));
}

void SettingsPreferences::cleanCache(platform::ui::ViewController& screen) {
    APP_ASSERT_MAIN_THREAD();
    bool succeeded = true;
    for (const auto& [fileName, failureText] : cleanCasheFileNameDic_) {
        if (NUV_FileHandle::nuv_fileSize(documentPath(fileName)) <= 0) continue;
        if (removeCacheFile(fileName)) continue;
        UQ_ShowMessage::showAutoDisappearAlertView(screen, failureText);
        succeeded = false;
    }
    if (succeeded) UQ_ShowMessage::showAutoDisappearAlertView(screen, NUV_LocalizedText("ME_SysSet_CleanCache_Succ"));
    const std::string size = getCacheNumber();
    setValueText(cleanCacheCell_.lock(), size);
}

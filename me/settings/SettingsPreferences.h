#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {
class Slider;
class View;
class ViewController;
} // namespace platform::ui

// What the two settings screens share: the quote-refresh and trade time-out sliders with their value texts, and the
// cleaning of the app's cache files with its size text, confirmation text and toasts. Each screen owns one and
// forwards its own handlers to it; the preferences themselves live in the settings store. The cleaning goes through
// the owners of the files (the watch-list store, the search history, the shared database), so none of them writes
// an old list back or keeps a journal of a deleted file. Main thread only.
class SettingsPreferences {
public:
    // Slider tags, the tag of a cell's value label, the tag of the cleaning's confirmation alert.
    static constexpr int64_t kRefreshSliderTag = 11001;
    static constexpr int64_t kTradeTimeoutSliderTag = 11002;
    static constexpr int64_t kValueLabelTag = 21002;
    static constexpr int64_t kCleanCacheAlertTag = 200001;
    // Both sliders run over whole minutes or seconds from 0 to 30.
    static constexpr float kSliderMinimum = 0;
    static constexpr float kSliderMaximum = 30;
    // The names of the two trade time-out timers a change restarts.
    static constexpr const char* kMarginTimerName = "rzrq";
    static constexpr const char* kOrdinaryTimerName = "ptjy";

    // ---- sliders ----

    // The value-changed target of both sliders (continuous, so it runs while the user drags). Tag 11001 stores the
    // value, truncated toward zero, as the refresh interval, marks it as the user's choice and sets this object's
    // refresh-changed flag; tag 11002 stores it as the trade time-out and restarts the running "rzrq" and "ptjy"
    // timers with that many minutes (0: they stay unscheduled). Either shows the value text in the value label of
    // the slider's cell (the slider's superview's superview). Any other tag does nothing.
    void handleWidget(platform::ui::Slider& slider);
    // Whether the refresh slider has moved since this object was made.
    bool bRefreshTimeChanged() const { return bRefreshTimeChanged_; }
    // The value text of a slider: tag 11001 "nuv_Manually_Refresh" for 0, else the number and "Init_Second";
    // tag 11002 "nuv_NeverTimeout" for 0, else the number and "nuv_Unit_Min"; "" for any other tag.
    static std::string sliderValueText(int64_t tag, int64_t value);

    // ---- cache ----

    // Builds the file table: each cache file in Documents with the localised text shown when its deletion fails.
    void getCanCleanCasheFileNameDic();
    const std::map<std::string, std::string>& cleanCasheFileNameDic() const { return cleanCasheFileNameDic_; }
    // Works out the total size of the table's files (a missing one counts 0), keeps it and returns its text.
    std::string getCacheNumber();
    // The total of the last getCacheNumber, in bytes; 0 until then.
    double cacheTotal() const { return fCacheTotal_; }
    // "%.f B" up to 1024 bytes, then "%.2f KB" up to 1024 KB, then "%.2f M".
    static std::string cacheSizeText(double bytes);
    // True when a file (never a folder) is at the path and removing it succeeds.
    static bool cleanCacheWithFilePath(const std::string& path);

    // The cell whose value label shows the size; held weakly, refreshed after a cleaning.
    void setCleanCacheCell(const std::shared_ptr<platform::ui::View>& cell) { cleanCacheCell_ = cell; }
    // Whether the confirmation is due: the last worked-out total is above 0.
    bool canCleanCache() const { return fCacheTotal_ > 0; }
    // The confirmation's message: the localised format "ME_SysSet_CleanCache" with the size text of the total.
    std::string cleanCacheMessage() const;

    // The confirming button of an alert: tag 200001 runs the cleaning (true); any other tag nothing (false).
    bool alertViewOK(int64_t tag, platform::ui::ViewController& screen);
    // Deletes each non-empty file of the table through its owner. Each file that stays shows its failure text as a
    // toast in the screen's window; when none stays, "ME_SysSet_CleanCache_Succ" shows instead. Then the
    // clean-cache cell shows the size worked out anew.
    void cleanCache(platform::ui::ViewController& screen);

private:
    static bool removeCacheFile(const std::string& fileName);

    double fCacheTotal_ = 0;
    std::weak_ptr<platform::ui::View> cleanCacheCell_;
    std::map<std::string, std::string> cleanCasheFileNameDic_;
    bool bRefreshTimeChanged_ = false;
};

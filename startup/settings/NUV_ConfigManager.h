#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform {
class DispatchQueue;
}

// The configuration panels: lists of function entries by panel id, read from the page configuration (the app's
// resource "app-ui-online-otherpage.json") and the home-card configuration, with the accessors of an entry's
// fields. A page configuration downloaded from the station is kept in Documents as a temp file while its icons
// are fetched into "FunctionConfigPicDir", and moved into place at the next start once complete.
//
// Main thread, except the icon fetches: those of one type run one after another on that type's serial queue
// ("gcd.zl.image"), so the newest configuration is the one that ends in the temp file; what they change in the
// user defaults and the settings store is handed to the main run loop.
class NUV_ConfigManager : public platform::Object {
    APP_OBJECT(NUV_ConfigManager, platform::Object)
public:
    static constexpr int64_t kOnlineType = 11;
    static constexpr int64_t kBetaType = 12;
    static constexpr const char* kOnlineFileName = "app-ui-online-otherpage.json";
    static constexpr const char* kBetaFileName = "app-ui-beta-otherpage.json";
    static constexpr const char* kTavHomeFileName = "app-ui-tav-homepage.json";
    static constexpr const char* kPicDir = "FunctionConfigPicDir";
    static constexpr const char* kPicDir1 = "FunctionConfigPicDir1";
    static constexpr const char* kTmpFileValidKeyPrefix = "tmpfilevalid_";
    static constexpr const char* kFirstReadConfigKey = "firstReadConfig";
    static constexpr const char* kOperGuidePanel = "NUV_Oper_Guide";
    static constexpr int kNormalIconAttempts = 3;
    static constexpr int kSelectedIconAttempts = 4;

    static std::shared_ptr<NUV_ConfigManager> getInstance();

    // --- Files ---------------------------------------------------------------------------------------------
    // Moves a complete downloaded configuration into place, fetches the icons of an incomplete one again, then
    // loads the app's resource as the page configuration.
    void readConfigFileWithType(int64_t type);
    void readTavHomeCardConfigData();
    // Keeps the downloaded configuration as the type's temp file and fetches its icons.
    void saveConfigData(const platform::Data& data, int64_t type);
    void saveTavHomeCardConfigData(const platform::Data& data);
    // Back to a new installation's state; true only when both the file and the temp file were removed.
    bool deleteConfigFilesInDocumentWithType(int64_t type);
    std::string getConfigFilePathWithConfigFileType(int64_t type) const;

    // The page configuration's "version" as text; nothing when it has none.
    std::optional<std::string> versionWithConfigFileType(int64_t type) const;

    // --- Panels --------------------------------------------------------------------------------------------
    std::optional<platform::Value> functionsArrWithPanelID(const std::string& panelId) const;
    std::optional<platform::Value> functionsArrWithPanelID(const std::string& panelId, int64_t type) const;
    std::optional<platform::Value> functionArrForTavConfigWithPanelID(const std::string& panelId) const;
    const platform::Value& getTavConfigJson() const { return tavConfigJsonDic_; }
    const platform::Value& getOtherPageJson() const { return otherPageJsonDic_; }
    // A copy without the entries whose function code the function-identifier table lacks; elements that are
    // not entries stay.
    platform::Value filterUnsupportFun(const platform::Value& entries) const;
    // Reads the function-identifier resource anew on every call.
    static bool functionKeyExistInFuntionID(const std::string& code);

    // --- Entry fields --------------------------------------------------------------------------------------
    static std::optional<std::string> functionFunKey(const platform::Value& entry);
    static std::optional<std::string> functionViewControllerName(const platform::Value& entry);
    // The screen class's registered name, or nothing when no such class exists.
    static std::optional<std::string> functionClass(const platform::Value& entry);
    static std::optional<std::string> functionName(const platform::Value& entry);
    static std::optional<std::string> functionSimplifiedName(const platform::Value& entry);
    static std::optional<std::string> functionTraditionalName(const platform::Value& entry);
    static std::optional<std::string> functionMiaoShu(const platform::Value& entry);
    static std::optional<std::string> functionSimplifiedMiaoShu(const platform::Value& entry);
    static std::optional<std::string> functionTraditionalMiaoShu(const platform::Value& entry);
    static std::optional<std::string> functionWithZiXuanName(const platform::Value& entry);
    // The icon's resource name when the app has that image, else its path in the icon folder; nothing when the
    // entry has no icon or its name would leave the folder.
    static std::optional<std::string> functionNolPicPath(const platform::Value& entry);
    static std::optional<std::string> functionNolPicPath1(const platform::Value& entry);
    static std::optional<std::string> functionSelPicPath(const platform::Value& entry);
    static platform::Color functionBackground(const platform::Value& entry);
    static std::optional<std::string> functionUrlPath(const platform::Value& entry);
    static std::optional<std::string> functionWithZiXuanUrl(const platform::Value& entry);
    static int64_t functionMarketCode(const platform::Value& entry);
    static int64_t functionGoodsCode(const platform::Value& entry);
    static int64_t functionWebviewLoginFlag(const platform::Value& entry);
    static std::optional<platform::Value> functionValue(const platform::Value& entry,
                                                        const std::optional<std::string>& key);

    // --- Icons ---------------------------------------------------------------------------------------------
    static bool isSvgWithPath(const std::string& path);
    static bool isLocalPicFile(const std::string& name);
    static std::string fileNameInPath(const std::string& value);
    static bool fileExist(const std::string& path);
    // Downloads the address (blocking: queues only) into the folder, named by the address's last component; false
    // when nothing usable arrived, the name is refused or the write failed.
    static bool storePicWithUrlstr(const std::string& urlstr, const std::string& picDir);
    bool storeTmpDic(const platform::Value& configuration, int64_t type) const;
    void setValidStatus(bool valid, int64_t type);
    bool validStatusWithType(int64_t type) const;
    // Fetches the configuration's icons on the type's queue and rewrites the temp file as they arrive.
    void downloadPicInDic(const platform::Value& configuration, int64_t type);
    // Waits until the fetches of the type queued so far have run (their hand-overs to the main loop still
    // pending).
    void waitForIconFetches(int64_t type);

    ~NUV_ConfigManager() override;

protected:
    NUV_ConfigManager() = default;

private:
    struct FetchPlan;
    platform::DispatchQueue& queueForType(int64_t type);
    std::shared_ptr<std::atomic<uint64_t>> generationForType(int64_t type);
    // Queues the write of the data as the temp file (when given) and the icon fetch, as one newer configuration.
    void startFetch(std::optional<platform::Data> tempData, const platform::Value& configuration, int64_t type);

    platform::Value otherPageJsonDic_ = platform::Value(platform::ValueDictionary{});
    platform::Value tavConfigJsonDic_ = platform::Value(platform::ValueDictionary{});
    std::map<int64_t, std::unique_ptr<platform::DispatchQueue>> queues_;
    std::map<int64_t, std::shared_ptr<std::atomic<uint64_t>>> generations_;
};

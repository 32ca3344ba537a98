/*
 * Holds the page and home-card configurations as parsed dictionaries, answers lookups on their
 * entries and takes in new page configurations by way of a temp file. A downloaded configuration
 * is written beside the kept file, and its icons are fetched on a queue of its type. When no icon
 * is left to fetch, a flag in the user defaults marks the temp file valid, and the next
 * readConfigFileWithType moves it over the kept file; without the flag that call resumes the
 * fetches. A generation counter per type stops a fetch that a newer one or a deletion has
 * overtaken.
 */
#include "startup/settings/NUV_ConfigManager.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLRequest.h"
#include "shell/NUV_FunctionID.h"
#include "shell/language/NUV_LanguageManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <functional>
#include <vector>

namespace {

constexpr const char* kIconNor = "iconUrlNor";
constexpr const char* kIconSel = "iconUrlSel";
constexpr double kIconTimeout = 15;

// The suffix follows the extension: "a.json" becomes "a.jsontemp" in the same folder.
std::string tempPathOf(const std::string& path) { return path + "temp"; }

std::string tmpFileValidKey(int64_t type) { return NUV_ConfigManager::kTmpFileValidKeyPrefix + std::to_string(type); }

platform::Value emptyDictionary() { return platform::Value(platform::ValueDictionary{}); }

// The JSON object of the data, or an empty configuration.
platform::Value configurationOf(const platform::Data& data) {
    auto value = NUV_PublicMethod::JsonRes(data);
    return value && value->isDictionary() ? *value : emptyDictionary();
}

std::optional<std::string> textOf(const platform::Value& entry, const char* key) {
    return UQ_SafeAccess::stringForKey(entry, key);
}

// With no language chosen this is false, so the simplified texts are used.
bool isZhHant() { return NUV_LanguageManager::userLanguage().value_or("") == "zh-Hant"; }

// The name of an app image comes back as it is, not as a path. Other names are joined to the
// folder in Documents whether or not the file is there yet; a name that would leave the folder
// gives nothing.
std::optional<std::string> picPath(const platform::Value& entry, const char* key, const char* folder) {
    auto name = textOf(entry, key);
    if (!name) return std::nullopt;
    if (NUV_ConfigManager::isLocalPicFile(*name)) return name;
    auto path = platform::safeJoinPath(NUV_PublicMethod::getDocumentPathWithFileName(folder), *name);
    if (!path) return std::nullopt;
    return *path;
}

} // namespace

// What one icon fetch needs, all taken on the main thread: the queue's job touches no app-wide object.
struct NUV_ConfigManager::FetchPlan {
    int64_t type = 0;
    // The number this fetch drew; it is out of date as soon as the shared counter shows another.
    uint64_t generation = 0;
    // Shared with the manager, so the job can compare numbers without touching the manager.
    std::shared_ptr<std::atomic<uint64_t>> latest;
    // Absent when the temp file is already on disk and only its icons are wanted.
    std::optional<platform::Data> tempData; // written first, as the temp file
    platform::Value configuration;
    // Station address and "downloadUrl" joined; each icon value is appended to it.
    std::string base;
    std::string folder;
    std::string tempPath;
    std::set<std::string> localNames; // icon values that name an image of the app
    std::weak_ptr<NUV_ConfigManager> owner;

    // Asked on the queue while the main thread may be raising the counter, hence the atomic.
    bool outdated() const { return latest->load() != generation; }
};

std::shared_ptr<NUV_ConfigManager> NUV_ConfigManager::getInstance() {
    return platform::LaunchScope::shared<NUV_ConfigManager>();
}

// The queues finish what they hold before the launch's objects go.
NUV_ConfigManager::~NUV_ConfigManager() { queues_.clear(); }

// Types other than kBetaType get the online file.
std::string NUV_ConfigManager::getConfigFilePathWithConfigFileType(int64_t type) const {
    return NUV_PublicMethod::getDocumentPathWithFileName(type == kBetaType ? kBetaFileName : kOnlineFileName);
}

// Settles a waiting temp file first, then loads the panels, then decides whether the home shortcut
// menu goes back to its defaults.
void NUV_ConfigManager::readConfigFileWithType(int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    const std::string path = getConfigFilePathWithConfigFileType(type);
    const std::string temp = tempPathOf(path);
    bool movedIn = false;
    if (platform::files::exists(temp)) {
        if (validStatusWithType(type)) {
            if (platform::files::exists(path)) platform::files::removeItem(path);
            if (platform::files::moveItem(temp, path).ok()) {
                // Cleared only once the move has succeeded, so that a failed move is tried again
                // on the next call.
                setValidStatus(false, type);
                movedIn = true;
            }
        } else if (auto data = platform::files::readFile(temp)) {
            // An earlier run ended before its icons were complete. The temp file stays where it is
            // and the fetch goes on; icons already in the folder are not loaded again.
            downloadPicInDic(configurationOf(*data), type);
        }
    }

    // Emptied first, so a missing or unreadable resource leaves no panels instead of those of the
    // previous read.
    otherPageJsonDic_ = emptyDictionary();
    if (auto resource = platform::Bundle::main()->pathForResource(kOnlineFileName, "")) {
        if (auto data = platform::files::readFile(*resource)) otherPageJsonDic_ = configurationOf(*data);
    }

    auto& defaults = platform::UserDefaults::standard();
    // The flag is false on the very first read and again after
    // deleteConfigFilesInDocumentWithType; both reset the menu, as does a configuration just moved
    // in.
    if (!defaults.boolean(kFirstReadConfigKey)) {
        defaults.set(kFirstReadConfigKey, true);
        defaults.synchronize();
        NUV_HomeShortMenuManager::setDefaultConfigData();
    } else if (movedIn) {
        NUV_HomeShortMenuManager::setDefaultConfigData();
    }
}

// Existence alone picks the source: a downloaded file wins over the app's resource, and if it
// holds no JSON object the cards are empty.
void NUV_ConfigManager::readTavHomeCardConfigData() {
    APP_ASSERT_MAIN_THREAD();
    tavConfigJsonDic_ = emptyDictionary();
    std::optional<std::string> source;
    const std::string downloaded = NUV_PublicMethod::getDocumentPathWithFileName(kTavHomeFileName);
    if (platform::files::exists(downloaded))
        source = downloaded;
    else
        source = platform::Bundle::main()->pathForResource(kOnlineFileName, "");
    if (!source) return;
    if (auto data = platform::files::readFile(*source)) tavConfigJsonDic_ = configurationOf(*data);
}

void NUV_ConfigManager::saveTavHomeCardConfigData(const platform::Data& data) {
    APP_ASSERT_MAIN_THREAD();
    platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName(kTavHomeFileName), data);
    // Read back from disk, so memory holds what the next start will find. After a failed atomic
    // write that is the earlier file.
    readTavHomeCardConfigData();
}

void NUV_ConfigManager::saveConfigData(const platform::Data& data, int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    // Cleared before the new data is queued: a flag left by the previous temp file would let the
    // new one be moved in before its icons are there.
    setValidStatus(false, type);
    // The temp file is written on the type's queue, after the fetches queued before it: an older fetch cannot
    // overwrite it afterwards.
    startFetch(data, configurationOf(data), type);
}

// For a temp file already on disk: with no data passed, the job goes straight to the icons.
void NUV_ConfigManager::downloadPicInDic(const platform::Value& configuration, int64_t type) {
    startFetch(std::nullopt, configuration, type);
}

bool NUV_ConfigManager::deleteConfigFilesInDocumentWithType(int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    // A fetch still running belongs to the configuration being removed.
    generationForType(type)->fetch_add(1);
    const std::string path = getConfigFilePathWithConfigFileType(type);
    const std::string temp = tempPathOf(path);
    // True in the end only if both files existed and both were removed; a kept file without a temp
    // file gives false.
    const bool removedFile = platform::files::exists(path) && platform::files::removeItem(path).ok();
    const bool removedTemp = platform::files::exists(temp) && platform::files::removeItem(temp).ok();
    // One icon folder serves all types, and its removal does not affect the result.
    platform::files::removeItem(NUV_PublicMethod::getDocumentPathWithFileName(kPicDir));
    auto& defaults = platform::UserDefaults::standard();
    // Makes the next read set the shortcut menu's defaults again.
    defaults.set(kFirstReadConfigKey, false);
    defaults.synchronize();
    return removedFile && removedTemp;
}

// The JSON may carry the version as text or as a number; either way it comes back as text.
std::optional<std::string> NUV_ConfigManager::versionWithConfigFileType(int64_t) const {
    const platform::Value* version = UQ_SafeAccess::objForKey(otherPageJsonDic_, "version");
    if (!version) return std::nullopt;
    if (version->isString()) return version->asString();
    if (version->isNumber()) return version->numberDescription();
    return version->description();
}

std::optional<platform::Value> NUV_ConfigManager::functionsArrWithPanelID(const std::string& panelId) const {
    if (const auto* list = UQ_SafeAccess::arrayForKey(otherPageJsonDic_, panelId)) return *list;
    return std::nullopt;
}

std::optional<platform::Value> NUV_ConfigManager::functionsArrWithPanelID(const std::string& panelId, int64_t) const {
    return functionsArrWithPanelID(panelId);
}

std::optional<platform::Value> NUV_ConfigManager::functionArrForTavConfigWithPanelID(const std::string& panelId) const {
    if (const auto* list = UQ_SafeAccess::arrayForKey(tavConfigJsonDic_, panelId)) return *list;
    return std::nullopt;
}

// Drops the dictionaries whose function code the app's table does not list; one without a code is
// looked up as an empty code. Elements that are not dictionaries are kept, and a value that is no
// array gives an empty one. The table is read for each dictionary, so a panel of 20 entries reads
// the plist 20 times.
platform::Value NUV_ConfigManager::filterUnsupportFun(const platform::Value& entries) const {
    platform::ValueArray kept;
    if (const auto* list = entries.arrayPtr()) {
        for (const auto& element : *list) {
            if (element.isDictionary() && !functionKeyExistInFuntionID(functionFunKey(element).value_or(""))) continue;
            kept.push_back(element);
        }
    }
    return platform::Value(std::move(kept));
}

bool NUV_ConfigManager::functionKeyExistInFuntionID(const std::string& code) {
    auto path = platform::Bundle::main()->pathForResource("NUV_FunctionID", "plist");
    // With the table missing or unreadable no code exists, and filterUnsupportFun then drops every
    // dictionary.
    if (!path) return false;
    auto table = platform::plist::readFile(*path);
    if (!table || !table->isDictionary()) return false;
    for (const auto& key : table->keys())
        if (key == code) return true;
    return false;
}

std::optional<std::string> NUV_ConfigManager::functionFunKey(const platform::Value& entry) {
    return textOf(entry, "functionCode");
}

std::optional<std::string> NUV_ConfigManager::functionViewControllerName(const platform::Value& entry) {
    auto code = functionFunKey(entry);
    if (!code) return std::nullopt;
    return NUV_FunctionID::getInstance()->ViewControllerNameWithFunctionID(*code);
}

// Goes from function code to controller name to class registry; a name that is not registered
// gives nothing, so callers need not check it again.
std::optional<std::string> NUV_ConfigManager::functionClass(const platform::Value& entry) {
    auto name = functionViewControllerName(entry);
    if (!name || !platform::ClassRegistry::isRegistered(*name)) return std::nullopt;
    return name;
}

// The other language is no fallback: an entry lacking the chosen text gives nothing.
std::optional<std::string> NUV_ConfigManager::functionName(const platform::Value& entry) {
    return isZhHant() ? functionTraditionalName(entry) : functionSimplifiedName(entry);
}

std::optional<std::string> NUV_ConfigManager::functionSimplifiedName(const platform::Value& entry) {
    return textOf(entry, "simpleName");
}

std::optional<std::string> NUV_ConfigManager::functionTraditionalName(const platform::Value& entry) {
    return textOf(entry, "traditionalName");
}

std::optional<std::string> NUV_ConfigManager::functionMiaoShu(const platform::Value& entry) {
    return isZhHant() ? functionTraditionalMiaoShu(entry) : functionSimplifiedMiaoShu(entry);
}

std::optional<std::string> NUV_ConfigManager::functionSimplifiedMiaoShu(const platform::Value& entry) {
    return textOf(entry, "simpleDesc");
}

std::optional<std::string> NUV_ConfigManager::functionTraditionalMiaoShu(const platform::Value& entry) {
    return textOf(entry, "traditionalDesc");
}

std::optional<std::string> NUV_ConfigManager::functionWithZiXuanName(const platform::Value& entry) {
    return textOf(entry, "title");
}

std::optional<std::string> NUV_ConfigManager::functionNolPicPath(const platform::Value& entry) {
    return picPath(entry, kIconNor, kPicDir);
}

// Differs from functionNolPicPath only in the folder; startFetch stores its icons in kPicDir.
std::optional<std::string> NUV_ConfigManager::functionNolPicPath1(const platform::Value& entry) {
    return picPath(entry, kIconNor, kPicDir1);
}

std::optional<std::string> NUV_ConfigManager::functionSelPicPath(const platform::Value& entry) {
    return picPath(entry, kIconSel, kPicDir);
}

platform::Color NUV_ConfigManager::functionBackground(const platform::Value& entry) {
    return NUV_HexToUIColor::nuv_colorWithHexString(textOf(entry, "backgroundColor").value_or(""));
}

std::optional<std::string> NUV_ConfigManager::functionUrlPath(const platform::Value& entry) {
    return textOf(entry, "webUrl");
}

std::optional<std::string> NUV_ConfigManager::functionWithZiXuanUrl(const platform::Value& entry) {
    return textOf(entry, "srcUrl");
}

int64_t NUV_ConfigManager::functionMarketCode(const platform::Value& entry) {
    return UQ_SafeAccess::integerValueForKey(entry, "marketCode");
}

int64_t NUV_ConfigManager::functionGoodsCode(const platform::Value& entry) {
    return UQ_SafeAccess::integerValueForKey(entry, "goodsCode");
}

int64_t NUV_ConfigManager::functionWebviewLoginFlag(const platform::Value& entry) {
    return UQ_SafeAccess::integerValueForKey(entry, "webViewLoginFlag");
}

std::optional<platform::Value> NUV_ConfigManager::functionValue(const platform::Value& entry,
                                                                const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    if (const auto* value = UQ_SafeAccess::objForKey(entry, *key)) return *value;
    return std::nullopt;
}

bool NUV_ConfigManager::isSvgWithPath(const std::string& path) { return platform::text::pathExtension(path) == "svg"; }

bool NUV_ConfigManager::isLocalPicFile(const std::string& name) {
    if (name.empty()) return false;
    if (isSvgWithPath(name)) {
        // "star.svg" is looked up as resource "star" of type "svg", and counts only if the file
        // can be read.
        auto path = platform::Bundle::main()->pathForResource(platform::text::deletingPathExtension(name), "svg");
        return path && platform::files::readFile(*path).ok();
    }
    return platform::Image::named(name) != nullptr;
}

// "img/a.png" gives "a.png" and a value without a slash stays whole. A query is not cut off:
// "img/a.png?v=2" gives "a.png?v=2".
std::string NUV_ConfigManager::fileNameInPath(const std::string& value) {
    const size_t slash = value.rfind('/');
    return slash == std::string::npos ? value : value.substr(slash + 1);
}

bool NUV_ConfigManager::fileExist(const std::string& path) { return platform::files::exists(path); }

// Blocks until the answer or the timeout, so it belongs on a queue and not on the main thread.
bool NUV_ConfigManager::storePicWithUrlstr(const std::string& urlstr, const std::string& picDir) {
    // The name comes from the server: it must stay a file of the folder.
    auto target = platform::safeJoinPath(picDir, fileNameInPath(urlstr));
    if (!target) return false;
    if (!platform::files::isDirectory(picDir) && !platform::files::createDirectories(picDir).ok()) return false;
    // "%" is left alone because the address may be escaped already: "%20" stays "%20" instead of
    // becoming "%2520", while a plain space is still escaped.
    const std::string escaped =
        platform::text::percentEncode(urlstr, platform::text::AllowedCharacters::urlQueryAllowed().adding("%#"));
    platform::URLRequest request(escaped, kIconTimeout);
    request.maximumBodyLength = platform::LoadLimits::kImage;
    auto result = platform::URLConnection::sendSynchronousRequest(request);
    if (result.error || !result.response) return false;
    const int status = int(result.response->statusCode());
    // An error page is an answer too. Stored as the icon, it would pass the existence check in
    // later fetches and never be replaced.
    if (status < 200 || status > 299) return false;
    // Written atomically, since a half-written file would be taken for a finished icon by its mere
    // existence.
    return platform::files::writeAtomically(*target, result.data).ok();
}

// Writes the temp file only; the valid flag stays as it was.
bool NUV_ConfigManager::storeTmpDic(const platform::Value& configuration, int64_t type) const {
    auto text = platform::json::write(configuration);
    if (!text) return false;
    return platform::files::writeAtomically(tempPathOf(getConfigFilePathWithConfigFileType(type)), *text).ok();
}

void NUV_ConfigManager::setValidStatus(bool valid, int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(tmpFileValidKey(type), valid);
    // Synchronized at once because the flag is meant for a later start.
    defaults.synchronize();
}

// A flag that was never set reads as false, so an unmarked temp file is not moved in.
bool NUV_ConfigManager::validStatusWithType(int64_t type) const {
    return platform::UserDefaults::standard().boolean(tmpFileValidKey(type));
}

// Made on first use. Jobs of one type run one after the other, and the types do not wait for each
// other.
platform::DispatchQueue& NUV_ConfigManager::queueForType(int64_t type) {
    auto& queue = queues_[type];
    if (!queue) queue = std::make_unique<platform::DispatchQueue>("gcd.zl.image");
    return *queue;
}

// Starts at 0, so the first fetch of a type draws number 1.
std::shared_ptr<std::atomic<uint64_t>> NUV_ConfigManager::generationForType(int64_t type) {
    auto& generation = generations_[type];
    if (!generation) generation = std::make_shared<std::atomic<uint64_t>>(0);
    return generation;
}

// Waits for the queue only. The valid flag is set by a block posted to the main loop, so it may
// still be unset on return until that loop has run. A type with no queue returns at once.
void NUV_ConfigManager::waitForIconFetches(int64_t type) {
    auto it = queues_.find(type);
    if (it != queues_.end()) it->second->waitUntilIdle();
}

// Gathers what the job needs on the main thread, then queues it. Drawing a new number puts the
// type's earlier fetches out of date, and they stop at their next check.
void NUV_ConfigManager::startFetch(std::optional<platform::Data> tempData, const platform::Value& configuration,
                                   int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    auto plan = std::make_shared<FetchPlan>();
    plan->type = type;
    plan->latest = generationForType(type);
    // fetch_add returns the old value, hence the + 1: a counter at 3 becomes 4 and this plan holds
    // 4. The next fetch makes it 5, and plan 4 is outdated.
    plan->generation = plan->latest->fetch_add(1) + 1;
    plan->tempData = std::move(tempData);
    plan->configuration = configuration;
    plan->folder = NUV_PublicMethod::getDocumentPathWithFileName(kPicDir);
    plan->tempPath = tempPathOf(getConfigFilePathWithConfigFileType(type));
    plan->owner = sharedAs<NUV_ConfigManager>();
    std::string station = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5).value_or("");
    // The parts are joined without a separator: station "S/", "downloadUrl" "/app/" and icon
    // "img/a.png" give "S/app/img/a.png". Keeping the station's slash would double it.
    if (!station.empty() && station.back() == '/') station.pop_back();
    plan->base = station + UQ_SafeAccess::stringForKey(configuration, "downloadUrl").value_or("");
    // Whether a name is one of the app's images is a question for the main thread.
    if (const auto* panels = configuration.dictionaryPtr()) {
        for (const auto& [panel, list] : *panels) {
            // Plain values such as "version" and "downloadUrl" sit beside the panels.
            if (!list.isArray()) continue;
            for (const auto& entry : *list.arrayPtr()) {
                for (const char* key : {kIconNor, kIconSel}) {
                    auto value = UQ_SafeAccess::stringForKey(entry, key);
                    if (value && !value->empty() && isLocalPicFile(*value)) plan->localNames.insert(*value);
                }
            }
        }
    }

    queueForType(type).async([plan] {
        // A fetch overtaken while it waited does not even write its temp file.
        if (plan->outdated()) return;
        // Without its temp file on disk a configuration could not be moved in later, so no icon is
        // fetched.
        if (plan->tempData && !platform::files::writeAtomically(plan->tempPath, *plan->tempData).ok()) return;

        // Runs a change on the main thread and checks the number again there: a newer save may
        // come between posting and running, and the old fetch would then mark the newer temp file
        // valid.
        auto toMain = [plan](std::function<void(NUV_ConfigManager&)> change) {
            platform::RunLoop::main().post([plan, change = std::move(change)] {
                auto owner = plan->owner.lock();
                if (owner && !plan->outdated()) change(*owner);
            });
        };
        // A single failed icon or write keeps the flag clear, and the next read of this type tries
        // again.
        bool allDone = true;
        platform::Value& configuration = plan->configuration;
        auto* panels = configuration.dictionaryPtr();
        if (panels) {
            for (auto& [panel, list] : *panels) {
                auto* entries = list.arrayPtr();
                if (!entries) continue;
                for (auto& entry : *entries) {
                    if (!entry.isDictionary()) continue;
                    for (const char* key : {kIconNor, kIconSel}) {
                        auto value = UQ_SafeAccess::stringForKey(entry, key);
                        // Missing or empty values and the app's own images need no fetch and are
                        // no failure.
                        if (!value || value->empty() || plan->localNames.count(*value)) continue;
                        const std::string name = fileNameInPath(*value);
                        // A name that would leave the folder is not fetched; the entry keeps its value.
                        auto path = platform::safeJoinPath(plan->folder, name);
                        // This does not count as a failure, so the configuration can still become
                        // valid.
                        if (!path) continue;
                        // A file of that name is reused without asking the server: "x/a.png" and
                        // "y/a.png" share "a.png". The entry then holds the bare name, which
                        // picPath joins to the folder.
                        if (platform::files::exists(*path)) {
                            entry.set(key, name);
                            continue;
                        }
                        // Reached only when the image is not in the folder yet, and before it is
                        // fetched, so a failed fetch resets the guide as well. The std::string
                        // makes this compare text, not pointers.
                        if (key == std::string(kIconNor) && panel == kOperGuidePanel) {
                            // A new guide page: the guide shows again at the next start.
                            toMain([](NUV_ConfigManager&) {
                                auto settings = NUV_SettingManager::shareInstance();
                                settings->sShowedOperGuideAppVersion = "";
                                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kShowedOperGuideAppVersion);
                            });
                        }
                        const int attempts = key == std::string(kIconNor) ? kNormalIconAttempts : kSelectedIconAttempts;
                        bool stored = false;
                        // Ends at the first success, or after the current attempt once the fetch
                        // is outdated.
                        for (int i = 0; i < attempts && !stored && !plan->outdated(); ++i)
                            stored = storePicWithUrlstr(plan->base + *value, plan->folder);
                        if (stored)
                            entry.set(key, name);
                        else
                            allDone = false;
                    }
                    // After a deletion, going on would write the removed temp file back.
                    if (plan->outdated()) return;
                    // Saved after each entry, so a run cut short leaves the finished icons' new
                    // names on disk for the next one.
                    auto text = platform::json::write(configuration);
                    if (!text || !platform::files::writeAtomically(plan->tempPath, *text).ok()) allDone = false;
                }
            }
        }
        // Also reached when there was nothing to fetch. The flag is set through toMain because
        // setValidStatus requires the main thread.
        if (allDone) toMain([type = plan->type](NUV_ConfigManager& owner) { owner.setValidStatus(true, type); });
    });
}

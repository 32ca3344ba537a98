#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UQ_NewsEditorModel;

// The user's news channels: the default list among the resources ("newsChannels.json"), the working copy the
// channel editor rewrites ("tagMenuData/tagMenuDataSource.plist" in Documents), and the rule that puts the
// default back after an app upgrade. Nothing is kept in memory between calls. Main thread only.
class NUV_TagMenuDataSource : public platform::Object {
    APP_OBJECT(NUV_TagMenuDataSource, platform::Object)
public:
    static constexpr const char* kVersionKey = "kTagMenuDefultVersion";

    // The channels that are columns, in document order: fixed ones, and optional ones switched on.
    const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& selectedList() const { return selectedList_; }

    static std::shared_ptr<NUV_TagMenuDataSource> dataSource();
    // The channel document, the default put in place on a first start, an upgrade or a missing copy.
    static std::optional<platform::Value> dictionaryOfTagMenuData();
    static std::optional<platform::Value> defaultMenuData();
    static std::optional<platform::Value> cachedMenuListData();
    static void cahceMenuListData(const std::optional<platform::Value>& dictionary);
    static std::string cachedMenuListDataFilePath();
    static std::string appVersionString();
    static std::string tagMeunVersionString();
    static void updateTagMenuVersion();
    static bool isFirstInstall();
    static bool isAppVersionUpgrade();
    static bool isVersion(const std::string& version, const std::string& other);
    static void updateCacheWithSelectArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& selected,
                                           const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& unselected);

protected:
    NUV_TagMenuDataSource() = default;
    void init();

private:
    std::vector<std::shared_ptr<UQ_NewsEditorModel>> selectedList_;
};

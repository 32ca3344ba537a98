#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.h"

class NUV_BaseNewsListModel;
class NUV_NewsListRequestParam;
class NUV_NewsListRequestParamTZRL;
class NUV_NewsListRequestResult;
class NUV_NewsListRequestResultTZRL;
class NUV_NewsListTZRLModel;
class TavGAONewsListItemModel;
class TavGAONewsListModel;
class TavGAOTimeRequestParam;

// List pages, cache first: the stored first page, or the network with read marks restored from the store and
// the new items stored after the caller has them. Every block runs on the main thread, at most once; a failure
// carries the request's error, or nothing when there is simply no data.
class NUV_NewsListDataTool {
public:
    using Items = std::vector<std::shared_ptr<NUV_BaseNewsListModel>>;
    using Failure = std::function<void(const std::optional<platform::Error>&)>;
    using Success = std::function<void(const std::shared_ptr<NUV_NewsListRequestResult>&)>;
    using TZRLSuccess = std::function<void(const std::shared_ptr<NUV_NewsListRequestResultTZRL>&)>;
    using GAOSuccess = std::function<void(const std::shared_ptr<TavGAONewsListModel>&)>;

    // The network when req_sinceId holds a value (empty included), else the stored first page.
    static void getNewsListWithParam(const std::shared_ptr<NUV_NewsListRequestParam>& param, Success success,
                                     Failure failure);
    static void getNewsListWithParamWithPostMethod(const std::shared_ptr<NUV_NewsListRequestParam>& param,
                                                   Success success, Failure failure);
    static void getNewsListFromNetWorkWithParam(const std::shared_ptr<NUV_NewsListRequestParam>& param, Success success,
                                                Failure failure);
    static void getNewsListFromNetWorkWithParamWithPOSTMethod(const std::shared_ptr<NUV_NewsListRequestParam>& param,
                                                              Success success, Failure failure);
    static Items getCachedDataWithParam(const NUV_NewsListRequestParam& param);
    static void getNewsListFromDataBaseWithSuccess(const Success& success, const Failure& failure, const Items& items);
    static int64_t getCountOfNewsWithFunctionType(const std::string& functionType, int64_t tableType);
    static void markNewsToReadWithNewsID(const std::string& newsId, const std::string& funType);

    // The outside feed's list, stored under "tavGAO_01".
    static void getNewsListWithGetForGAOTime(const std::shared_ptr<TavGAOTimeRequestParam>& param, GAOSuccess success,
                                             Failure failure);

    // The investment calendar: always the network.
    static void getNewsListWithTZRLParam(const std::shared_ptr<NUV_NewsListRequestParamTZRL>& param,
                                         TZRLSuccess success, Failure failure);
    static void getNewsListFromNetWorkWithTZRLParam(const std::shared_ptr<NUV_NewsListRequestParamTZRL>& param,
                                                    TZRLSuccess success, Failure failure);
    static std::shared_ptr<NUV_NewsListRequestResultTZRL>
    getCachedTZRLDataWithParam(const NUV_NewsListRequestParamTZRL& param);
    static void getTZRLNewsListFromDataBaseWithSuccess(const TZRLSuccess& success, const Failure& failure,
                                                       const std::shared_ptr<NUV_NewsListRequestResultTZRL>& result);

    static void saveData(const Items& items, const std::string& functionType, bool needUpdateReadFlag = true);
    static void saveGAOData(const std::vector<std::shared_ptr<TavGAONewsListItemModel>>& items,
                            const std::string& functionType, bool needUpdateReadFlag);
    static void saveTZRLData(const std::vector<std::shared_ptr<NUV_NewsListTZRLModel>>& items,
                             const std::string& functionType, bool bIsToday);
};

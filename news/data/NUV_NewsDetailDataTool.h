#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class NUV_NewsDetailModel;
class NUV_NewsDetailRequestParam;
class NUV_NewsDetailRequestResult;
class TavGAONewsDetailRequestParam;
class TavGAONewsDetailResponseResult;

// Article details: the stored detail first, else the network (then stored for an existing row); the outside
// feed's details always from the network. Offline, a network detail fails with nothing and sends nothing.
class NUV_NewsDetailDataTool {
public:
    using Failure = std::function<void(const std::optional<platform::Error>&)>;
    using Success = std::function<void(const std::shared_ptr<NUV_NewsDetailRequestResult>&)>;
    using GAOSuccess = std::function<void(const std::shared_ptr<TavGAONewsDetailResponseResult>&)>;

    static void getNewsDetailWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param, int64_t tableType,
                                       Success success, Failure failure);
    static void getNewsDetailFromDataBaseWithSuccess(const Success& success, const Failure& failure,
                                                     const std::shared_ptr<NUV_NewsDetailModel>& model);
    static void getNewsDetailFromNetworkWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                  int64_t tableType, Success success, Failure failure);
    static void cacheNewsDetailDataWithParam(const NUV_NewsDetailRequestParam& param, int64_t tableType,
                                             const std::shared_ptr<NUV_NewsDetailModel>& newsDetail);
    static void getNewsDetailWithGetForGAOTime(const std::shared_ptr<TavGAONewsDetailRequestParam>& param,
                                               int64_t tableType, GAOSuccess success, Failure failure);
};

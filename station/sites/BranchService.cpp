// The branch information the Me tab shows for the user's trade account.
#include "station/sites/BranchService.h"

#include "platform/core/Text.h"
#include "station/Routes.h"

namespace station {

namespace {

struct Branches {};

HttpResponse branchInfo(const Branches&, const HttpRequest& request) {
    const auto found = request.params.find("code");
    const auto code = found == request.params.end() ? std::nullopt : platform::text::percentDecode(found->second);
    for (const auto& branch : kSampleBranches) {
        if (!code || *code != branch.code) continue;
        return HttpResponse::json(platform::Value::dictionary({{"salesNetwork", branch.name},
                                                               {"businessHours", branch.businessHours},
                                                               {"telephone", branch.telephone},
                                                               {"address", branch.address}}));
    }
    return HttpResponse::json(platform::Value::dictionary({{"errCode", "404"}, {"errMsg", "no such branch"}}), 404);
}

constexpr ServiceRoute<Branches> kBranchRoutes[] = {
    {"GET", "/api/openAccount/info/{code}", branchInfo},
};

} // namespace

void installBranchService(Station& station) {
    installRoutes(station, std::make_shared<const Branches>(), kBranchRoutes);
}

} // namespace station

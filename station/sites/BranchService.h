#pragma once

#include "station/sites/BrokerIdentity.h"

namespace station {

class Station;

// One branch of the sample broker. The listed ones are the init login's "deptinfos" (deptId, deptName, address,
// phone) and the branches of the sample trade accounts; "1001" is the branch the app asks for when it knows no
// account's branch.
struct SampleBranch {
    const char* code;
    const char* name;
    const char* businessHours;
    const char* telephone;
    const char* address;
    bool listed;
};

inline constexpr SampleBranch kSampleBranches[] = {
    {"001", "开发营业部", "周一至周五 09:00-17:00", broker::kHotline, "示例市开发区示例路 1 号", true},
    {"002", "测试营业部", "周一至周五 09:00-17:00", broker::kHotline, "示例市测试区示例路 2 号", true},
    {"1001", "总部营业部", "周一至周五 08:30-17:30", broker::kHotline, "示例市金融街 1001 号", false},
};

// GET "/api/openAccount/info/{code}" of the user and system station: the branch's "salesNetwork",
// "businessHours", "telephone" and "address"; an unknown code answers 404.
void installBranchService(Station& station);

} // namespace station

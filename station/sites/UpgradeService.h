#pragma once

#include "platform/core/Value.h"
#include "station/sites/H5Package.h"

#include <map>
#include <string>
#include <vector>

namespace station {

class Station;

// The gray-release flag of one phone number: "flag" 0 both release, 1 H5 beta, 2 app beta, 3 both beta. Kept as
// values so that a profile can send a flag as text, out of range or of the wrong kind.
struct GrayFlag {
    platform::Value flag = 0;
    platform::Value type = "0";
};

// What the upgrade service offers: the app's release and beta records (the app's own version by default, so no
// offer), the H5 trade package's release and beta records (the version of the pages the app ships by default)
// and how the packages are broken, and the gray-release flag of each phone number (0 for the others).
struct UpgradeOptions {
    std::string appReleaseVersion = "1.0.0";
    std::string appReleaseMode = "0"; // "0" no upgrade, "1" optional, "2" forced
    std::string appBetaVersion = "1.1.0";
    std::string appBetaMode = "1";
    std::string h5ReleaseVersion = "1.2.9";
    std::string h5ReleaseCategory = "0"; // "0" never offered, "1" optional, "2" forced, "3" at the next start
    std::string h5BetaVersion = "1.3.0";
    std::string h5BetaCategory = "1";
    PackageFault packageFault = PackageFault::None; // both packages
    std::map<std::string, GrayFlag> grayFlags;
};

// A named upgrade profile of the station (for `station --scenario NAME` and tests).
struct UpgradeProfile {
    std::string name;
    std::string description;
    UpgradeOptions options;
};
// The default, an optional and a forced app upgrade, an H5 update of each category 1, 2 and 3, and each broken
// package (offered as an optional update).
std::vector<UpgradeProfile> upgradeProfiles();

// Where the packages lie on the station: the records' "downloadAddr", below the https port's root.
inline constexpr const char* kH5PackageFolder = "/h5/package/";

// The init answer's "upgradeInfo" list: a release and a beta record for the soft type (the release one with its
// "ctCode" as a number when the soft type is one) and a forced release record for another soft type.
platform::Value upgradeInfoRecords(const UpgradeOptions& options, const std::string& softType);
// The init answer's "h5UpgradePatch" list: the release and the beta package, each "fileSize" the length of the
// whole package.
platform::Value h5UpgradePatchRecords(const UpgradeOptions& options);
// The file name of the package of a version.
std::string h5PackageFileName(const std::string& version);

// GET "/api/system/hdsj/flag/{phone}/{appId}/" answers {"flag", "type"} of the phone number; GET
// "/h5/package/{fileName}" answers the package on the https port only ("application/zip", Content-Length the
// bytes sent), 404 for another name and 403 over plain http.
void installUpgradeService(Station& station, UpgradeOptions options = {});

} // namespace station

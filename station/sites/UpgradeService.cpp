// The upgrade service: the gray-release flags of the user station and the H5 trade packages.
#include "station/sites/UpgradeService.h"

#include "station/Routes.h"

namespace station {

namespace {

using platform::Value;

struct Upgrade {
    UpgradeOptions options;
};

HttpResponse grayFlag(const Upgrade& upgrade, const HttpRequest& request) {
    auto it = upgrade.options.grayFlags.find(request.params.at("phone"));
    const GrayFlag flag = it == upgrade.options.grayFlags.end() ? GrayFlag{} : it->second;
    return HttpResponse::json(Value::dictionary({{"flag", flag.flag}, {"type", flag.type}}));
}

HttpResponse h5Package(const Upgrade& upgrade, const HttpRequest& request) {
    // The package is code for pages with the app's command bridge: only over the pinned https port.
    if (!request.secure) return HttpResponse::text("packages are served over https only", 403);
    const UpgradeOptions& o = upgrade.options;
    const std::string& name = request.params.at("fileName");
    for (const std::string& version : {o.h5ReleaseVersion, o.h5BetaVersion}) {
        if (name != h5PackageFileName(version)) continue;
        std::string bytes = h5PackageBytes(version, o.packageFault);
        if (o.packageFault == PackageFault::OneByteShort && !bytes.empty()) bytes.pop_back();
        return HttpResponse::bytes(std::move(bytes), "application/zip");
    }
    return HttpResponse::text("no such package", 404);
}

constexpr ServiceRoute<Upgrade> kUpgradeRoutes[] = {
    {"GET", "/api/system/hdsj/flag/{phone}/{appId}", grayFlag},
    {"GET", "/h5/package/{fileName}", h5Package},
};

Value h5Record(const UpgradeOptions& o, const std::string& version, const std::string& category,
               const std::string& type) {
    return Value::dictionary({
        {"versionNum", version},
        {"fileName", h5PackageFileName(version)},
        {"fileSize", int64_t(h5PackageBytes(version, o.packageFault).size())},
        {"downloadAddr", kH5PackageFolder},
        {"publishStatus", 1},
        {"type", type},
        {"pushCategory", "0"},
        {"upgradeCategory", category},
        {"upgradeMsg", "交易页面 " + version + " 已发布"},
    });
}

Value appRecord(const std::string& softType, Value ctCode, const std::string& version, const std::string& mode,
                const std::string& type) {
    return Value::dictionary({
        {"ctName", "开发站点 " + softType},
        {"ctCode", std::move(ctCode)},
        {"upgradeCategory", "0"},
        {"upgradeMode", mode},
        {"downloadAddr", "https://apps.example.invalid/app/" + version},
        {"version", version},
        {"upgradeMsg", "新版本 " + version + " 已发布"},
        {"type", type},
    });
}

UpgradeOptions h5Update(const std::string& category, PackageFault fault = PackageFault::None) {
    UpgradeOptions o;
    o.h5ReleaseVersion = "1.2.10"; // newer than the shipped 1.2.9 only when read as numbers
    o.h5ReleaseCategory = category;
    o.packageFault = fault;
    return o;
}

} // namespace

std::string h5PackageFileName(const std::string& version) { return "trade_h5_" + version + ".zip"; }

Value upgradeInfoRecords(const UpgradeOptions& o, const std::string& softType) {
    const bool numeric =
        !softType.empty() && softType.size() <= 9 && softType.find_first_not_of("0123456789") == std::string::npos;
    Value list = Value::array();
    list.push(appRecord(softType, numeric ? Value(std::stoll(softType)) : Value(softType), o.appReleaseVersion,
                        o.appReleaseMode, "release"));
    list.push(appRecord(softType, Value(softType), o.appBetaVersion, o.appBetaMode, "beta"));
    const std::string other = softType == "2" ? "3" : "2";
    list.push(appRecord(other, Value(other), "9.9.9", "2", "release"));
    return list;
}

Value h5UpgradePatchRecords(const UpgradeOptions& o) {
    Value list = Value::array();
    list.push(h5Record(o, o.h5ReleaseVersion, o.h5ReleaseCategory, "release"));
    list.push(h5Record(o, o.h5BetaVersion, o.h5BetaCategory, "beta"));
    return list;
}

std::vector<UpgradeProfile> upgradeProfiles() {
    UpgradeOptions optionalApp, forcedApp;
    optionalApp.appReleaseVersion = forcedApp.appReleaseVersion = "1.0.10";
    optionalApp.appReleaseMode = "1";
    forcedApp.appReleaseMode = "2";
    return {
        {"default", "no upgrade: the app's own version and the shipped trade pages", {}},
        {"app-upgrade-optional", "app 1.0.10 offered as an optional upgrade", optionalApp},
        {"app-upgrade-forced", "app 1.0.10 offered as a forced upgrade", forcedApp},
        {"h5-update-1", "trade pages 1.2.10, category 1 (optional)", h5Update("1")},
        {"h5-update-2", "trade pages 1.2.10, category 2 (forced)", h5Update("2")},
        {"h5-update-3", "trade pages 1.2.10, category 3 (at the next start)", h5Update("3")},
        {"h5-broken-short", "trade pages 1.2.10 sent one byte short of fileSize",
         h5Update("1", PackageFault::OneByteShort)},
        {"h5-broken-no-marker", "trade pages 1.2.10 without the marker page",
         h5Update("1", PackageFault::NoMarkerPage)},
        {"h5-broken-outside-entry", "trade pages 1.2.10 with an entry \"../x\"",
         h5Update("1", PackageFault::EntryOutsideFolder)},
        {"h5-broken-link", "trade pages 1.2.10 with a link entry", h5Update("1", PackageFault::LinkEntry)},
        {"h5-broken-not-zip", "trade pages 1.2.10 that are no zip", h5Update("1", PackageFault::NotAZip)},
    };
}

void installUpgradeService(Station& station, UpgradeOptions options) {
    installRoutes(station, std::make_shared<const Upgrade>(Upgrade{std::move(options)}), kUpgradeRoutes);
}

} // namespace station

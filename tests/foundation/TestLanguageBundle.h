/*
 * Builds a small resources folder on disk and makes it the main bundle, so that text lookups in
 * tests give known answers. The constructor writes the Info and the string tables before it sets
 * the bundle path, and the destructor sets the path again. The path is global to the process, so
 * two of these objects should not be alive at once.
 */
#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "support/TempAppHome.h"

#include <map>
#include <string>

namespace testsupport {

// A resources folder with an Info naming the string table "NUVLocalizable" and one table per language,
// installed as the main bundle for as long as it lives.
class TestLanguageBundle {
public:
    using Table = std::map<std::string, std::string>;

    explicit TestLanguageBundle(const std::map<std::string, Table>& tablesByLanguage) {
        write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>Localizable file name</key><string>NUVLocalizable</string></dict></plist>
)");
        for (const auto& [language, table] : tablesByLanguage) {
            std::string text;
            // Keys and values are written without escaping, so they must hold no double quote or
            // backslash.
            for (const auto& [key, value] : table) text += "\"" + key + "\" = \"" + value + "\";\n";
            write(language + ".lproj/NUVLocalizable.strings", text);
        }
        // Set last, when the files are complete, so a lookup can't meet a half-written bundle.
        platform::Bundle::setMainBundlePath(folder_.path());
    }
    ~TestLanguageBundle() { platform::Bundle::setMainBundlePath(""); }

    // The texts the foundation utilities look up, in simplified and traditional Chinese.
    static TestLanguageBundle standard() {
        // The object is built directly in the caller's variable, so the destructor runs once, at
        // the end of the caller's scope. The result must be kept in a named local; a discarded one
        // would uninstall the bundle at once.
        return TestLanguageBundle({{"zh-Hans",
                                    {{"nuv_Unit_Wan", "万"},
                                     {"nuv_Unit_Yi", "亿"},
                                     {"HQ_Status_preOpen", "盘前"},
                                     {"HQ_Status_auction", "集合竞价"},
                                     {"HQ_Status_trading", "交易中"},
                                     {"HQ_Status_nooning", "午间休市"},
                                     {"HQ_Status_closing", "已收盘"},
                                     {"HQ_Status_notOpen", "未开盘"},
                                     {"nuv_NetWorkBusy", "网络繁忙"},
                                     {"nuv_NetWorkBusy_HOLV", "网络不给力"},
                                     {"nuv_NetWorkTimeOut", "网络超时"},
                                     {"nuv_OK", "确定"}}},
                                   {"zh-Hant", {{"nuv_Unit_Wan", "萬"}, {"nuv_Unit_Yi", "億"}}}});
    }

private:
    void write(const std::string& relative, const std::string& text) {
        const std::string path = folder_.path() + "/" + relative;
        // Language tables live in a subfolder that has to exist before the file is written. The
        // path contains at least the slash added above, so rfind finds one.
        platform::files::createDirectories(path.substr(0, path.rfind('/')));
        platform::files::writeAtomically(path, text);
    }

    TempFolder folder_;
};

} // namespace testsupport

/*
 * Gives skin tests a main bundle of their own in a temporary folder, with helpers that fill it
 * with text, property lists and JSON. A derived fixture calls this SetUp first, then writes its
 * files, and starts the skin engine after that. The plist and JSON writers only turn a value into
 * text and hand it to writeText, so files take one path to the disk.
 */
#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "skin/UQ_SkinSupport.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <string>

namespace skintest {

// A main bundle in a temporary folder; the skin engine is the test's launch's own, as yet unstarted.
class SkinTestBundle : public testing::Test {
protected:
    // googletest makes a new fixture object for each test, so the bundle path is set anew to that
    // test's own folder.
    void SetUp() override { platform::Bundle::setMainBundlePath(folder_.path()); }

    const std::string& bundlePath() const { return folder_.path(); }
    std::string pathOf(const std::string& name) const {
        return platform::text::appendingPathComponent(bundlePath(), name);
    }

    // Parent folders are made first, so a name such as "skins/day.json" works. A failed ASSERT
    // marks the test as failed but leaves only this helper.
    void writeText(const std::string& name, const std::string& contents) const {
        const std::string path = pathOf(name);
        ASSERT_TRUE(platform::files::createDirectories(platform::text::deletingLastPathComponent(path)).ok());
        ASSERT_TRUE(platform::files::writeAtomically(path, contents).ok()) << path;
    }
    void writePlist(const std::string& name, const platform::Value& value) const {
        auto xml = platform::plist::writeXML(value);
        ASSERT_TRUE(xml.ok());
        writeText(name, *xml);
    }
    void writeJson(const std::string& name, const platform::Value& value) const {
        auto json = platform::json::write(value);
        ASSERT_TRUE(json.ok());
        writeText(name, *json);
    }

    // A profile with the given colours and status-bar style.
    static platform::Value profile(const std::string& name, platform::ValueDictionary colors,
                                   const std::string& statusBarStyle = "0") {
        // The status-bar style is kept as text, which may be a number such as the default "0" or a
        // style's name as in the night profile below.
        return platform::Value::dictionary({{"name", name},
                                            {"verson", "1.0"},
                                            {"statusBarStyle", statusBarStyle},
                                            {"color", platform::Value(std::move(colors))}});
    }

    // The usual two styles: DAY as JSON named through the bundle marker, NIGHT as a property list.
    void writeDayNightSkin() const {
        writePlist("skinInfo.plist", platform::Value::dictionary({{"DAY", "@(MAINBUNDLE)/skins/day.json"},
                                                                  {"NIGHT", "  @(MAINBUNDLE)/skins/night.plist "},
                                                                  {"DefaultSkinStyle", "DAY"}}));
        // Both profiles hold the same two keys with different values, so one read tells which is
        // loaded: "Text" is #112233 by day and #DDEEFF by night.
        writeJson("skins/day.json", profile("day", {{"Text", "#112233"}, {"Both", "#000001"}}));
        writePlist("skins/night.plist",
                   profile("night", {{"Text", "#DDEEFF"}, {"Both", "#000002"}}, "UIStatusBarStyleLightContent"));
    }

private:
    testsupport::TempFolder folder_;
};

} // namespace skintest

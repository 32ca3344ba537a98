#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <utility>

using platform::Value;
using Source = NUV_TagMenuDataSource;

namespace {

// A resources folder with the shipped channel list and a chosen app version, in place of the app's.
class VersionedBundle {
public:
    VersionedBundle() : shipped_(platform::Bundle::main()->bundlePath()) {
        platform::Bundle::setMainBundlePath(folder_.path());
    }
    ~VersionedBundle() { platform::Bundle::setMainBundlePath(shipped_); }
    void ship(const std::string& version, std::optional<std::string> channels = std::nullopt) const {
        auto info = platform::plist::writeXML(Value::dictionary({{"CFBundleShortVersionString", version}}));
        platform::files::writeAtomically(folder_.path() + "/Info.plist", *info);
        const std::string json = folder_.path() + "/newsChannels.json";
        platform::files::removeItem(json);
        if (!channels) {
            auto bytes = platform::files::readFile(shipped_ + "/newsChannels.json");
            platform::files::writeAtomically(json, *bytes);
        } else if (!channels->empty()) {
            platform::files::writeAtomically(json, *channels);
        }
    }

private:
    testsupport::TempFolder folder_;
    std::string shipped_;
};

std::vector<std::string> columns() {
    std::vector<std::string> out;
    auto source = Source::dataSource();
    for (const auto& model : source->selectedList()) out.push_back(model->funType.value_or("?"));
    return out;
}

// What the channel editor writes: its rows in its order, one switched off.
void editorSaves(const std::vector<std::string>& order, const std::string& off) {
    auto document = *Source::cachedMenuListData();
    platform::ValueArray rows;
    for (const auto& type : order) {
        for (const auto& entry : *document["myChannel"].arrayPtr()) {
            if (entry["funType"].asString() != type) continue;
            auto model = platform::json::toModel<UQ_NewsEditorModel>(entry);
            if (type == off) model->isOpen = "0";
            rows.push_back(platform::json::toDictionary(*model));
        }
    }
    Source::cahceMenuListData(Value::dictionary({{"myChannel", Value(std::move(rows))}}));
}

const std::vector<std::string> kShippedColumns = {"S1", "N3", "N1", "S4", "S2", "N5", "R0"};

} // namespace

TEST(ChannelList, FirstStartWritesTheDefaultAndTheVersion) {
    VersionedBundle bundle;
    bundle.ship("2.3.1");
    EXPECT_TRUE(Source::isFirstInstall());
    EXPECT_EQ(columns(), kShippedColumns);
    EXPECT_EQ(Source::tagMeunVersionString(), "2.3.1");
    auto copy = Source::cachedMenuListData();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->keys(), std::vector<std::string>{"myChannel"});
    const auto& headline = (*copy)["myChannel"][2];
    EXPECT_EQ(headline["funType"], Value("N1"));
    EXPECT_EQ(headline["funName"], Value("要闻"));
    EXPECT_EQ(headline.keys().size(), 8u);
}

TEST(ChannelList, VersionsSortAsTextWithFullAndHalfWidthFormsEqual) {
    struct Case {
        const char* older;
        const char* newer;
    };
    for (const auto& c : std::vector<Case>{{"２.3.1", "2.3.2"},
                                           {"2.3.1", "２.３.２"},
                                           {"２．３．１", "2.3.2"},
                                           {"1.0Ａ", "1.0b"},
                                           {"2.3", "2.3.0"}}) {
        EXPECT_TRUE(Source::isVersion(c.older, c.newer)) << c.older << " / " << c.newer;
        EXPECT_FALSE(Source::isVersion(c.newer, c.older)) << c.newer << " / " << c.older;
    }
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"２.3.1", "2.3.1"}, {"２．３．１", "2.3.1"}, {"1.0Ａ", "1.0A"}, {"2.3.1", "2.3.1"}}) {
        EXPECT_FALSE(Source::isVersion(a, b)) << a << " / " << b;
        EXPECT_FALSE(Source::isVersion(b, a)) << b << " / " << a;
    }
}

TEST(ChannelList, AnUpgradePutsTheDefaultBackAndTheSameVersionKeepsTheUsersList) {
    struct Case {
        std::string from, to;
        bool reset;
    };
    for (const auto& c : std::vector<Case>{{"2.3.1", "2.3.2", true},
                                           {"1.9.9", "1.10.0", true},
                                           {"2.3.2", "2.3.2", false},
                                           {"2.4.0", "2.3.9", false},
                                           // Full-width forms count as their half-width ones.
                                           {"２.3.1", "2.3.2", true},
                                           {"２．３．２", "2.3.2", false}}) {
        platform::UserDefaults::standard().remove(Source::kVersionKey);
        std::vector<std::string> edited = {"N1", "S1", "N3", "S4", "S2", "R0"};
        {
            VersionedBundle installed;
            installed.ship(c.from);
            columns();
            editorSaves({"N1", "S1", "N3", "S4", "S2", "N5", "N12", "R0"}, "N5");
            EXPECT_EQ(columns(), edited) << c.from;
        }
        VersionedBundle updated; // the bundle keeps its information once read: a new one for the new version
        updated.ship(c.to);
        EXPECT_EQ(columns(), c.reset ? kShippedColumns : edited) << c.from << " -> " << c.to;
        EXPECT_EQ(Source::tagMeunVersionString(), c.reset ? c.to : c.from);
    }
}

TEST(ChannelList, FixedChannelsAreColumnsWhateverTheirSwitch) {
    VersionedBundle bundle;
    bundle.ship("2.3.1",
                R"({"myChannel":[{"funType":"S1","bSelected":"0","isOpen":"0"},)"
                R"({"funType":"N5","bSelected":"1","isOpen":"0"},{"funType":"N12","bSelected":"1","isOpen":"1"},)"
                R"({"funType":"X","bSelected":"2","isOpen":"1"}]})");
    EXPECT_EQ(columns(), (std::vector<std::string>{"S1", "N12"}));
}

TEST(ChannelList, MissingOrBrokenCopiesAndResources) {
    VersionedBundle bundle;
    bundle.ship("2.3.1");
    columns();
    // A missing or broken working copy counts as missing: the default comes back.
    platform::files::removeItem(Source::cachedMenuListDataFilePath());
    EXPECT_EQ(columns(), kShippedColumns);
    platform::files::writeAtomically(Source::cachedMenuListDataFilePath(), std::string("<plist><dict>"));
    EXPECT_EQ(columns(), kShippedColumns);
    EXPECT_TRUE(Source::cachedMenuListData());

    // Without a usable resource the list is empty and no file is written.
    for (const std::string& resource : {std::string(), std::string("{not json")}) {
        platform::files::removeItem(Source::cachedMenuListDataFilePath());
        bundle.ship("2.3.1", resource);
        EXPECT_TRUE(columns().empty());
        EXPECT_FALSE(platform::files::exists(Source::cachedMenuListDataFilePath()));
    }
}

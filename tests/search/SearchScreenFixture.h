#pragma once

// The stock search screen as the main controller presents it (at the root of a window of its own), against one
// development station serving every site, with the test clock and a router that records what the screen sends.

#include "platform/core/Bundle.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "search/NUV_KeyBoardViewController.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "shell/BaseViewControllerDelegate.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace searchtest {

// What the screen sends its router.
class Router : public BaseViewControllerDelegate {
public:
    struct Sent {
        platform::Value data;
        int64_t msgID;
        int32_t frame;
    };
    std::vector<Sent> sent;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value& data, int64_t msgID, int32_t frame) override {
        sent.push_back({data, msgID, frame});
    }
    // Each message as "data msgID frame", the data as the row's code or the text.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& s : sent) {
            const std::string data = s.data.isString() ? s.data.asString() : s.data["code"].asString();
            out.push_back(data + " " + std::to_string(s.msgID) + " " + std::to_string(s.frame));
        }
        return out;
    }
};

inline protobuf::codeList_add_repeated stockRow(const std::string& code, int32_t market, const std::string& name,
                                                int32_t codeType = 1) {
    protobuf::codeList_add_repeated row;
    row.set_code(code);
    row.set_market_id(market);
    row.set_name(name);
    row.set_code_type(codeType);
    row.set_pinyin("PY");
    return row;
}

class SearchScreenFixture : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        clock();
        router = std::make_shared<Router>();
    }
    void TearDown() override {
        advanceAndWaitForReplies();
        if (window) window->setHidden(true);
        platform::Reachability::setStatusForTesting(std::nullopt);
        StationFixture::TearDown();
    }

    // The screen of the mode and data type, shown with its keyboard up.
    std::shared_ptr<NUV_KeyBoardViewController> show(int32_t type = NUV_KeyBoardViewController::kTypeNormal,
                                                     uint64_t dataType = 1, bool toWarnSetting = false) {
        screen = NUV_KeyBoardViewController::create();
        screen->keyBoardType = type;
        screen->keyBoardDataType = dataType;
        screen->toWarnSetting = toWarnSetting;
        screen->setBaseDelegate(router);
        window = platform::ui::Window::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
        return screen;
    }
    // A key of the stock-code keyboard as it reports it: a text, or a delete.
    void key(const std::string& text) {
        screen->changeKeyBoardViewWith(text, true, screen->searchTextField());
        platform::RunLoop::main().runOnce();
    }
    void deleteKey() {
        screen->changeKeyBoardViewWith(std::nullopt, false, screen->searchTextField());
        platform::RunLoop::main().runOnce();
    }
    void typeKeys(const std::string& keys) {
        for (char c : keys) key(std::string(1, c));
    }
    // Types a code the local list does not know (no code starts or ends with "9876"); the engine's miss asks
    // for the cloud. Each key's ranking is waited for, as a person types.
    void typeUnknown(const std::string& keys) {
        for (char c : keys) {
            key(std::string(1, c));
            waitForRanking();
        }
    }
    // Waits for the key's ranking itself: a cloud reply for an earlier text may list its rows after it.
    void waitForRanking() {
        platform::RunLoop::main().runUntil([&] { return !screen->rankingInFlight(); }, testsupport::kRealTimeWait);
    }
    std::vector<std::string> listedCodes() const {
        std::vector<std::string> out;
        if (screen->keyBoardResultArray)
            for (const auto& row : *screen->keyBoardResultArray) out.push_back(row->code());
        return out;
    }
    std::vector<station::HttpRequest> cloudQueries() { return at(0).capturedRequests("/api/quote/cloud_dm"); }

    std::shared_ptr<Router> router;
    std::shared_ptr<NUV_KeyBoardViewController> screen;
    std::shared_ptr<platform::ui::Window> window;
};

} // namespace searchtest

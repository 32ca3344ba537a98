#pragma once

// The ranking lists as their callers open them: pushed over a plain screen in a navigation controller, against the
// development station's quote service, on a Wednesday morning of the test clock (the market is trading).

#include "MarketTestPages.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "quotes/NUV_BaseListTableViewController.h"
#include "quotes/table/NUV_HQListTableView.h"
#include "quotes/table/NUV_ListText.h"
#include "station/HttpMessage.h"
#include "support/ScreenFixture.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quotestest {

class RankingListFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
        home = platform::ui::ViewController::create();
        show(home);
    }

    // Titles and pushes the list as its callers do, lets it appear and waits for what it asked.
    void open(const std::shared_ptr<NUV_BaseListTableViewController>& list, const std::string& title) {
        list->setTitle(title);
        navigation->pushViewController(list, false);
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
    void settle() { ASSERT_TRUE(advanceAndWaitForReplies()); }

    // What the station was asked, decoded, oldest first.
    template <class Message>
    std::vector<Message> asked(const std::string& path) {
        std::vector<Message> out;
        for (const auto& r : at(0).capturedRequests(path)) {
            Message m;
            EXPECT_TRUE(m.ParseFromString(r.body));
            out.push_back(m);
        }
        return out;
    }
    std::vector<protobuf::stockRank_req> stockRanksAsked() {
        std::vector<protobuf::stockRank_req> out;
        for (const auto& m : asked<protobuf::multi_stockRank_req>("/api/quote/pb_stockRank"))
            for (const auto& r : m.reqs()) out.push_back(r);
        return out;
    }
    std::vector<protobuf::blockRank_req> blockRanksAsked() {
        std::vector<protobuf::blockRank_req> out;
        for (const auto& m : asked<protobuf::multi_blockRank_req>("/api/quote/pb_blockRank"))
            for (const auto& r : m.reqs()) out.push_back(r);
        return out;
    }
    std::vector<protobuf::selectedStocks_req> selectedAsked() {
        std::vector<protobuf::selectedStocks_req> out;
        for (const auto& m : asked<protobuf::multi_selectedStocks_req>("/api/quote/pb_selected"))
            for (const auto& r : m.reqs()) out.push_back(r);
        return out;
    }

    static std::vector<std::string> titles(const NUV_BaseListTableViewController& list) {
        std::vector<std::string> out;
        for (const auto& t : list.hqListTableView()->titleArray) out.push_back(t->listText.value_or(""));
        return out;
    }
    // The main text of a cell of the table's rows.
    static std::optional<std::string> cellText(const NUV_BaseListTableViewController& list, size_t row, size_t column) {
        const auto& rows = list.hqListTableView()->tableArray;
        if (row >= rows.size() || column >= rows[row].size() || !rows[row][column]) return std::nullopt;
        return rows[row][column]->listText;
    }

    std::shared_ptr<platform::ui::ViewController> home;
};

} // namespace quotestest

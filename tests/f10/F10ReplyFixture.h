#pragma once

// The F10 replies as the app's senders get them from the development station, on the test clock, with the app's
// resources and skins for the views that show them.

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Bundle.h"
#include "platform/network/DeviceTrust.h"
#include "skin/UQ_SkinSupport.h"
#include "station/quotes/SampleMarket.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace f10test {

// Starts what the senders hand it, each request with a receiver of its own.
class Requester : public NUV_RequestWithBaseReq {
public:
    struct Heard : URLDataReceiverDelegate {
        std::string kind;
        std::shared_ptr<ReceiverData> data;
        void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& d) override { heard("finish", d); }
        void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& d) override { heard("error", d); }
        void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& d,
                                 const std::optional<platform::Error>&) override {
            heard("fail", d);
        }
        void heard(const std::string& k, const std::shared_ptr<ReceiverData>& d) {
            kind = k;
            data = d;
        }
    };
    std::vector<std::shared_ptr<Heard>> heard;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        heard.push_back(std::make_shared<Heard>());
        NUV_ConnectionManager::connection()->startRequest(request, heard.back());
    }
};

class F10ReplyFixture : public testsupport::StationFixture {
protected:
    using Sender = void (*)(const std::string&, NUV_RequestWithBaseReq*);

    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        platform::DeviceTrust::installCertificates({identity().certificateDER});
    }

    // The reply the station's file gives through the app's sender, and what the requester heard.
    template <class Reply>
    std::shared_ptr<Reply> send(Sender sender, const std::string& code, std::string* kind = nullptr) {
        Requester requester;
        sender(code, &requester);
        EXPECT_TRUE(advanceAndWaitForReplies());
        if (requester.heard.size() != 1) return nullptr;
        if (kind) *kind = requester.heard[0]->kind;
        return requester.heard[0]->data ? requester.heard[0]->data->template dataAs<Reply>() : nullptr;
    }

    // A stock of the station's market (its first A share).
    static const station::Security& stock() {
        static const station::SampleMarket market(1);
        for (const auto& s : market.securities())
            if (s.codeType == 1) return s;
        return market.securities().front();
    }
};

} // namespace f10test

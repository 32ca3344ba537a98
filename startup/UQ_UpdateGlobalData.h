#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>

namespace platform {
class HTTPClient;
class HTTPTask;
} // namespace platform

// Refreshes what the whole app shares, once per launch after the main screen has appeared: the stock keyboard's
// code list and the home page's card configuration. Failures change nothing and show nothing. The main controller
// keeps the one instance for the rest of the run. Main thread only.
class UQ_UpdateGlobalData : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(UQ_UpdateGlobalData, platform::Object)
public:
    static constexpr const char* kHomeCardFileName = "app-ui-tav-homepage.json";

    // The code list, then the home cards.
    void uq_updateGlobalData();
    // Asks for the stock-code list when the app has its stock keyboard.
    void uq_updateCodeList();
    // GET of the user-services station's "api/home/card"; a JSON answer is stored.
    void tavUpdateHomeCardJsonData();
    // Stores the cards as pretty-printed JSON.
    void recvUpdateHomecard(const platform::Value& cards);

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& record) override;

    // The latest home-card fetch (none before the first).
    const std::shared_ptr<platform::HTTPTask>& homeCardTask() const { return homeCardTask_; }

protected:
    UQ_UpdateGlobalData() = default;

private:
    std::shared_ptr<platform::HTTPClient> client_; // made on the first fetch
    std::shared_ptr<platform::HTTPTask> homeCardTask_;
};

#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>

class NUV_ConfigFileRes;

namespace platform {
class HTTPClient;
class HTTPTask;
} // namespace platform

// Refreshes what the whole app shares, once per launch after the main screen has appeared: the stock keyboard's
// code list and the home page's card configuration; on request also the page configuration file. Failures change
// nothing and show nothing. The main controller keeps the one instance for the rest of the run. Main thread only.
class UQ_UpdateGlobalData : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(UQ_UpdateGlobalData, platform::Object)
public:
    // The code list, then the home cards.
    void uq_updateGlobalData();
    // Asks for the stock-code list when the app has its stock keyboard.
    void uq_updateCodeList();
    // GET of the user-services station's "api/home/card"; a JSON answer is stored.
    void tavUpdateHomeCardJsonData();
    // Stores the cards as pretty-printed JSON through the configuration panels.
    void recvUpdateHomecard(const platform::Value& cards);
    // Asks for a page configuration file newer than the one in use, when the settings allow it.
    void uq_updateConfigFile();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& record) override;

    // The latest home-card fetch (none before the first).
    const std::shared_ptr<platform::HTTPTask>& homeCardTask() const { return homeCardTask_; }

    ~UQ_UpdateGlobalData() override;

protected:
    UQ_UpdateGlobalData() = default;

private:
    void storeConfigFile(const NUV_ConfigFileRes& file);

    std::shared_ptr<platform::HTTPClient> client_; // made on the first fetch
    std::shared_ptr<platform::HTTPTask> homeCardTask_;
};

#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>

namespace platform {
class DispatchQueue;
}

// Moves a downloaded H5 trade package that waits in Documents "H5FileTempDir/trade/" into Documents "trade/", the
// pages the app uses. The pages in use are moved aside first and deleted only once the new ones are in; a move that
// fails puts them back, so a failure never leaves the app without pages and the package stays waiting for the next
// try. The move runs on the serial queue "unzipThread"; the settings it changes and the caller's completion are
// handed back to the main run loop. One per launch; main thread only.
class TradeFilesSwap : public platform::Object {
    APP_OBJECT(TradeFilesSwap, platform::Object)

public:
    // Called on the main thread once the swap has ended: true when the new pages are in place.
    using Completion = std::function<void(bool moved)>;

    static constexpr const char* kTradeFolder = "trade";
    // Where the pages in use wait while the new ones move in.
    static constexpr const char* kReplacedFolder = "trade-replaced";

    static std::shared_ptr<TradeFilesSwap> shared();
    ~TradeFilesSwap() override;

    // Swaps in a waiting package ("H5FilesEffect" YES): "DocumentTradeFilesExist" becomes YES and "H5FilesEffect"
    // NO. Without a waiting package the completion runs at once, with false.
    void handleEffectTradeFilesWithCompleteBlock(Completion completion);

    // The move itself, on the calling thread; touches files only. True when the new pages are in place.
    static bool moveWaitingTradeFiles();

protected:
    TradeFilesSwap();

private:
    std::unique_ptr<platform::DispatchQueue> queue_;
};

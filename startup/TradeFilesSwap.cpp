/*
 * Swaps waiting trade pages in by moving folders, in two layers. moveWaitingTradeFiles does the
 * file work without touching any object state and reports by its result;
 * handleEffectTradeFilesWithCompleteBlock decides whether to run it, sends it to the queue and
 * posts the outcome to the main run loop. The caller must have set bNewH5FilesEffect beforehand,
 * or nothing is moved.
 */
#include "startup/TradeFilesSwap.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace files = platform::files;

// Defined here because the header only forward-declares DispatchQueue, and the unique_ptr needs
// the complete type to delete it.
TradeFilesSwap::TradeFilesSwap() = default;
TradeFilesSwap::~TradeFilesSwap() = default;

std::shared_ptr<TradeFilesSwap> TradeFilesSwap::shared() { return platform::LaunchScope::shared<TradeFilesSwap>(); }

bool TradeFilesSwap::moveWaitingTradeFiles() {
    const std::string documents = NUV_FileHandle::nuv_getDocumentPathWithFileName();
    const std::string temp = documents + "/" + NUV_InitUpgradeHelper::kH5TempDirName;
    const std::string waiting = temp + "/" + kTradeFolder;
    const std::string inUse = documents + "/" + kTradeFolder;
    const std::string replaced = documents + "/" + kReplacedFolder;

    // A move cut off before it ended left the pages in use aside: they are the ones to keep.
    if (files::exists(replaced)) {
        // With both folders present the new pages had already moved in, so the old copy is
        // deleted. With only the replaced folder, the cut came between the two moves and the old
        // pages go back.
        if (files::exists(inUse)) {
            if (!files::removeItem(replaced).ok()) return false;
        } else if (!files::moveItem(replaced, inUse).ok()) {
            return false;
        }
    }
    // Checked after the repair above, so a cut-off swap is mended even when no package waits.
    if (!files::isDirectory(waiting)) return false;

    const bool hadPages = files::exists(inUse);
    if (hadPages && !files::moveItem(inUse, replaced).ok()) return false;
    if (!files::moveItem(waiting, inUse).ok()) {
        if (hadPages) files::moveItem(replaced, inUse);
        return false;
    }
    // The new pages are in; what is left over no longer matters to the app.
    if (hadPages) files::removeItem(replaced);
    // A replaced folder that could not be deleted is dealt with at the start of the next call.
    files::removeItem(temp);
    return true;
}

void TradeFilesSwap::handleEffectTradeFilesWithCompleteBlock(Completion completion) {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_SettingManager::shareInstance()->bNewH5FilesEffect) {
        if (completion) completion(false);
        return;
    }
    // Made on the first real swap; the main-thread rule makes this check enough without a lock.
    if (!queue_) queue_ = std::make_unique<platform::DispatchQueue>("unzipThread");
    std::weak_ptr<TradeFilesSwap> weakSelf = sharedAs<TradeFilesSwap>();
    queue_->async([weakSelf, completion = std::move(completion)] {
        const bool moved = moveWaitingTradeFiles();
        // The settings store belongs to the main thread; a launch that has ended takes nothing more.
        platform::RunLoop::main().post([weakSelf, moved, completion] {
            if (!weakSelf.lock()) return;
            if (moved) {
                auto settings = NUV_SettingManager::shareInstance();
                settings->bDocumentTradeFilesExist = true;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kDocumentTradeFilesExist);
                settings->bNewH5FilesEffect = false;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kH5FilesEffect);
            }
            if (completion) completion(moved);
        });
    });
}

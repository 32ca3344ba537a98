#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_RequestWithBaseReq;
class ReceiverData;

// Keeps the local watch-list and the user's cloud copy in step. Only a user with a synchronisation identity (the
// feature on and a signed-in identifier) has a cloud copy; for anyone else every operation leaves the cloud alone.
// It alone reads the cloud's answers and installs the cloud's list: a screen that receives one forwards it
// (takeCloudReply) and acts on what it is told. Main thread only.
class UQ_ZiXuanSynchronouManager : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(UQ_ZiXuanSynchronouManager, platform::Object)
public:
    // The group every cloud call names.
    static constexpr const char* kCloudGroup = "自选";
    // Failed start-flow requests are followed by at most this many selects over the life of one instance.
    static constexpr int64_t kMaxSelectRetries = 3;

    static std::shared_ptr<UQ_ZiXuanSynchronouManager> shareManager();

    // What one cloud watch-list answer said.
    struct CloudAnswer {
        enum class Call { None, Select, Update, Add, Delete, Upload, Download };
        Call call = Call::None; // None: the reply is no cloud watch-list answer
        bool accepted = false;
        // A refused answer's message, for the screen to show; nothing when accepted.
        std::optional<std::string> refusal;

        bool refused() const { return call != Call::None && !accepted; }
        bool operator==(const CloudAnswer&) const = default;
    };
    // Reads an answer and changes nothing.
    static CloudAnswer readCloudReply(const ReceiverData& reply);
    // Takes an answer a screen received: an accepted select's list replaces the local one (the store refuses a text
    // that is no list; an answer without a list keeps the user's), and an accepted add is followed by a select
    // without key, group "自选", that the requester receives (none: no select).
    static CloudAnswer takeCloudReply(const ReceiverData& reply, NUV_RequestWithBaseReq* requester);

    // Sends the cloud add (true) or delete (false) of one stock, which the caller has already made in the local
    // store, with the screen as requester, and records it in the settings' ziXuanSynDic ("bAdd", "MarketId",
    // "StockCode", "Group") so that a refusal can undo it. The record holds the last change sent only; the request
    // carries a tag of its own, so that only its answer can undo it (isUndoableReply).
    static void ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                             NUV_RequestWithBaseReq* callBackClass);
    // Whether a refused or failed answer is that of the recorded single change; a whole-list upload or an older
    // change never undoes the recorded one.
    static bool isUndoableReply(const ReceiverData& reply);
    // Undoes the recorded change in the local watch-list: an add is deleted, a delete added back at the newest
    // end. Without a record nothing changes.
    static void ziXuanSynchronousFileRestoreToTheLastState();
    // Uploads the whole local list (stored order) as one cloud add with the screen as requester; nothing when the
    // list is empty.
    static void ziXuanSynchronousLoadAllFavorsWithcallBackClass(NUV_RequestWithBaseReq* callBackClass);
    // After a registration or login: the whole-list upload, and the registered flag kept in the settings.
    static void handleRegisterCompleteZiXuanSynWithCallBackClass(NUV_RequestWithBaseReq* callBackClass);

    // The start flow (add first): the whole local list goes up, then the cloud list comes down and replaces the
    // local one in the cloud's order. Without add first, the select only. An empty local list sends nothing.
    void ziXuanSynchronousLoadAllFavorsWithIsAddFirst(bool isAddFirst);
    // Asks the cloud for the user's list, this instance answering.
    void ziXuanSynchronousLoadAllFavors();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // The selects sent after failures; never reset, so the retries are shared by every start flow of the instance.
    int64_t ziXuanGuFailNum = 0;

protected:
    UQ_ZiXuanSynchronouManager() = default;

private:
    void retryAfterFailure(const std::shared_ptr<ReceiverData>& reply);
    // readCloudReply, and an accepted select's list installed.
    static CloudAnswer installCloudReply(const ReceiverData& reply);

    // The tag of the last single change sent (0: none yet); kept on the shared instance.
    int64_t lastChangeTag_ = 0;
};

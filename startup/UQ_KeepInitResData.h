#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>

class NUV_InitLoginRes;

// Keeps the last init-login answer in "app-init-config.json" in Documents, so that every launch can configure
// itself before, or without, an answer; the copy among the app's resources seeds it. The message centre's
// secret ("MsgCenter_apisecret") never goes into the file: it is kept in the keychain and put back on reading.
// Main thread only.
class UQ_KeepInitResData : public platform::Object {
    APP_OBJECT(UQ_KeepInitResData, platform::Object)
public:
    static constexpr const char* kInitConfigFileName = "app-init-config.json";
    static constexpr const char* kSecretParamName = "MsgCenter_apisecret";

    // Seeds the Documents file from the app's resource, byte for byte, when it is missing.
    static void settingInitFileToDocument();
    // Stores an answer's key-value form (NUV_InitLoginRes::keyValues) as pretty JSON over the file, with the
    // H5 entries' wire keys added; when the file is missing it is seeded instead and this answer is not kept.
    // Written on the file's own queue, after the answers handed over before it; an answer that a newer one
    // replaces before its turn is not written. A failed write leaves the previous file and secret.
    static void settingInitFileToDocumentWith(platform::Value answer);
    // The same for a reply as it was read, headers included: its body is taken, and its key-value form is built
    // on the file's queue, so later changes to its records are not kept. A reply without its body (read from a
    // value, or kept already) is kept by its key-value form as it is now.
    static void settingInitFileToDocumentWith(NUV_InitLoginRes& reply);
    // The kept answer read back through the reply's body parser (headers are not kept), with the secret put
    // back among its parameters. A missing or unreadable file gives a reply with every key absent. Reads what
    // the answers handed over so far left.
    static std::shared_ptr<NUV_InitLoginRes> readInitFileInDocument();
    // Waits until the answers handed over so far are written and the keychain holds their secret.
    static void waitUntilWritten();

protected:
    UQ_KeepInitResData() = default;
};

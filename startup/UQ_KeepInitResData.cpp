#include "startup/UQ_KeepInitResData.h"

#include "foundation/NUV_KeyChain.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Keychain.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_ParamData.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr const char* kSecretKeychainKey = "UQ_KeepInitResData.MsgCenter_apisecret";

// Property key of an H5 entry and the wire key the reader looks for.
constexpr std::pair<const char*, const char*> kH5WireKeys[] = {
    {"h5Type", "type"},
    {"h5FileName", "fileName"},
    {"h5PulishStatus", "publishStatus"},
    {"h5UpgradeMsg", "upgradeMsg"},
    {"h5VersionNum", "versionNum"},
    {"h5UpgradeCategory", "upgradeCategory"},
    {"h5FileSize", "fileSize"},
    {"h5DownloadAddr", "downloadAddr"},
};

std::string documentPath() {
    return NUV_PublicMethod::getDocumentPathWithFileName(UQ_KeepInitResData::kInitConfigFileName);
}

void addH5WireKeys(platform::Value& answer) {
    if (!answer.contains("h5UpgradePatch")) return;
    platform::Value* patches = &answer.at("h5UpgradePatch");
    if (!patches->isArray()) return;
    for (platform::Value& entry : *patches->arrayPtr()) {
        if (!entry.isDictionary()) continue;
        for (const auto& [property, wire] : kH5WireKeys) {
            if (const platform::Value* value = entry.find(property))
                entry.set(wire, *value);
            else
                entry.erase(wire);
        }
    }
}

// Takes the secret parameter out of the answer; its value, when it had one.
std::optional<platform::Value> takeSecret(platform::Value& answer) {
    if (!answer.contains("params")) return std::nullopt;
    platform::Value* params = &answer.at("params");
    if (!params->isArray()) return std::nullopt;
    std::optional<platform::Value> secret;
    std::erase_if(*params->arrayPtr(), [&secret](const platform::Value& entry) {
        if (entry["param_name"].asString() != UQ_KeepInitResData::kSecretParamName) return false;
        if (const platform::Value* value = entry.find("param_value")) secret = *value;
        return true;
    });
    return secret;
}

// The app's resource that seeds the file.
std::optional<std::string> seedPath() { return platform::Bundle::main()->pathForResource("app-init-config", "json"); }

void seed(const std::string& path, const std::optional<std::string>& from) {
    if (!from) return;
    auto bytes = platform::files::readFile(*from);
    if (!bytes) return;
    (void)platform::files::writeAtomically(path, *bytes);
}

// The keychain follows the file: an answer without the secret leaves none to restore. An unchanged secret is not
// saved again (each save rewrites and syncs the keychain's file).
void keepSecret(const std::optional<platform::Value>& secret) {
    const auto kept = NUV_KeyChain::load(kSecretKeychainKey);
    if (secret && secret->isString()) {
        if (kept != *secret) NUV_KeyChain::save(kSecretKeychainKey, *secret);
    } else if (kept) {
        NUV_KeyChain::delete_(kSecretKeychainKey);
    }
}

// The kept file's own serial queue, so that pretty-printing and the synced write of a large answer never hold up
// the main thread. Answers are numbered as they are handed over: one that a newer answer replaced before its turn
// is not written, and of the answers written before the main thread next turns, only the newest changes the
// keychain, which stays on the main thread.
class KeptFileWriter : public std::enable_shared_from_this<KeptFileWriter> {
public:
    // The launch's writer when it has one: without one nothing is waiting to be written.
    static std::shared_ptr<KeptFileWriter> existing() {
        if (!platform::LaunchScope::has<KeptFileWriter>()) return nullptr;
        return platform::LaunchScope::shared<KeptFileWriter>();
    }

    KeptFileWriter()
        : keychainItems_(
              platform::text::appendingPathComponent(platform::AppHome::library(), platform::Keychain::kItemsFileName)),
          keychainKey_(
              platform::text::appendingPathComponent(platform::AppHome::library(), platform::Keychain::kKeyFileName)) {}
    // The launch is ending: what is queued is still written, and the last secret goes into this launch's
    // keychain files (the launch's own keychain object may be gone already, and the next launch's home may be
    // another).
    ~KeptFileWriter() {
        queue_.waitUntilIdle();
        if (auto secret = takeWrittenSecret()) {
            // The item NUV_KeyChain keeps under the key: service and account both the key.
            platform::Keychain keychain(keychainItems_, keychainKey_);
            const auto kept = keychain.get(kSecretKeychainKey, kSecretKeychainKey);
            if (*secret && (*secret)->isString()) {
                if (kept != **secret) (void)keychain.set(kSecretKeychainKey, kSecretKeychainKey, **secret);
            } else if (kept) {
                keychain.remove(kSecretKeychainKey, kSecretKeychainKey);
            }
        }
    }
    KeptFileWriter(const KeptFileWriter&) = delete;
    KeptFileWriter& operator=(const KeptFileWriter&) = delete;

    // The answer's key-value form is built on the queue, when its turn comes.
    void keep(std::string path, std::function<platform::Value()> answer) {
        const uint64_t number = ++handedOver_;
        std::weak_ptr<KeptFileWriter> weak = weak_from_this();
        queue_.async(
            [this, weak, number, path = std::move(path), from = seedPath(), answer = std::move(answer)]() mutable {
                if (!write(path, from, number, std::exchange(answer, nullptr))) return;
                platform::RunLoop::main().post([weak] {
                    if (auto self = weak.lock()) self->handOver();
                });
            });
    }

    // Waits for the queue, then makes the keychain change of the newest written answer. Main thread.
    void finish() {
        queue_.waitUntilIdle();
        handOver();
    }

private:
    // On the queue: builds the answer, freeing what it was built from before the queue counts as idle. True when
    // the answer was written and its secret waits for the main thread.
    bool write(const std::string& path, const std::optional<std::string>& from, uint64_t number,
               std::function<platform::Value()> build) {
        // Seeded in the answers' order, so an answer that finds the file missing is never kept.
        if (!platform::files::exists(path)) {
            seed(path, from);
            return false;
        }
        if (number != handedOver_.load()) return false;
        platform::Value answer = build();
        build = nullptr;
        addH5WireKeys(answer);
        auto secret = takeSecret(answer);
        auto text = platform::json::write(answer, true);
        if (!text || !platform::files::writeAtomically(path, *text)) return false;
        std::lock_guard lock(mutex_);
        writtenSecret_ = std::move(secret);
        return true;
    }

    std::optional<std::optional<platform::Value>> takeWrittenSecret() {
        std::lock_guard lock(mutex_);
        return std::exchange(writtenSecret_, std::nullopt);
    }

    void handOver() {
        APP_ASSERT_MAIN_THREAD();
        if (auto secret = takeWrittenSecret()) keepSecret(*secret);
    }

    const std::string keychainItems_;
    const std::string keychainKey_;
    std::atomic<uint64_t> handedOver_{0};
    std::mutex mutex_;
    // Set when an answer was written and its secret is not yet in the keychain.
    std::optional<std::optional<platform::Value>> writtenSecret_;
    // Last, so that it goes first: its worker never outlives what it uses.
    platform::DispatchQueue queue_{"kept init file"};
};

} // namespace

void UQ_KeepInitResData::settingInitFileToDocument() {
    const std::string path = documentPath();
    if (platform::files::exists(path)) return;
    // An answer still queued may seed it first; seeding after it keeps the answers' order.
    if (auto writer = KeptFileWriter::existing()) {
        writer->finish();
        if (platform::files::exists(path)) return;
    }
    seed(path, seedPath());
}

void UQ_KeepInitResData::settingInitFileToDocumentWith(platform::Value answer) {
    if (!answer.isDictionary()) return;
    platform::LaunchScope::shared<KeptFileWriter>()->keep(
        documentPath(), [answer = std::move(answer)]() mutable { return std::move(answer); });
}

void UQ_KeepInitResData::settingInitFileToDocumentWith(NUV_InitLoginRes& reply) {
    auto read = reply.takeReadBody();
    if (!read) return settingInitFileToDocumentWith(reply.keyValues());
    // Built on the queue from the body, which the main thread no longer touches; the records are not read there.
    platform::LaunchScope::shared<KeptFileWriter>()->keep(
        documentPath(), [read = std::move(read)] { return NUV_InitLoginRes::keyValuesOf(*read); });
}

void UQ_KeepInitResData::waitUntilWritten() {
    if (auto writer = KeptFileWriter::existing()) writer->finish();
}

std::shared_ptr<NUV_InitLoginRes> UQ_KeepInitResData::readInitFileInDocument() {
    // The last answer handed over is what a read finds.
    waitUntilWritten();
    auto reply = NUV_InitLoginRes::create();
    auto bytes = platform::files::readFile(documentPath());
    reply->unpackBodyWithNSData(bytes ? *bytes : platform::Data(), 0);
    auto secret = NUV_KeyChain::load(kSecretKeychainKey);
    if (secret && secret->isString()) {
        auto param = NUV_ParamData::create();
        param->param_name = kSecretParamName;
        param->param_value = secret->asString();
        if (!reply->params) reply->params.emplace();
        reply->params->push_back(std::move(param));
    }
    return reply;
}

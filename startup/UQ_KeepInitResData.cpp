#include "startup/UQ_KeepInitResData.h"

#include "foundation/NUV_KeyChain.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_ParamData.h"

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

} // namespace

void UQ_KeepInitResData::settingInitFileToDocument() {
    const std::string path = documentPath();
    if (platform::files::exists(path)) return;
    auto seed = platform::Bundle::main()->pathForResource("app-init-config", "json");
    if (!seed) return;
    auto bytes = platform::files::readFile(*seed);
    if (!bytes) return;
    (void)platform::files::writeAtomically(path, *bytes);
}

void UQ_KeepInitResData::settingInitFileToDocumentWith(platform::Value answer) {
    if (!answer.isDictionary()) return;
    addH5WireKeys(answer);
    if (!platform::files::exists(documentPath())) {
        settingInitFileToDocument();
        return;
    }
    auto secret = takeSecret(answer);
    auto text = platform::json::write(answer, true);
    if (!text) return;
    if (!platform::files::writeAtomically(documentPath(), *text)) return;
    // The keychain follows the file: an answer without the secret leaves none to restore.
    if (secret && secret->isString())
        NUV_KeyChain::save(kSecretKeychainKey, *secret);
    else
        NUV_KeyChain::delete_(kSecretKeychainKey);
}

std::shared_ptr<NUV_InitLoginRes> UQ_KeepInitResData::readInitFileInDocument() {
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

/*
 * Turns a station's reply into plain fields. The header gives the carrier code of the phone's
 * network, and the JSON body gives the station's figures, its module list and the address joined
 * from IP and port. Both carrier words go through the same word-to-code mapping. The two unpackers
 * write separate fields, so neither depends on the other having run.
 */
#include "net/NUV_TestSpeedRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"

APP_REGISTER_CLASS(NUV_TestSpeedRes);

namespace {

// A value of the reply as text: texts as they are, numbers as their text.
std::optional<std::string> textOf(const platform::Value& body, const std::string& key) {
    const platform::Value* value = UQ_SafeAccess::objForKey(body, key);
    if (!value) return std::nullopt;
    if (value->isString()) return value->asString();
    if (value->isNumber()) return value->numberDescription();
    // Any other kind of value, such as a list, counts as absent, just like a missing key.
    return std::nullopt;
}

} // namespace

int32_t NUV_TestSpeedRes::getXNuvUaIspTypeWithString(const std::optional<std::string>& word) {
    if (!word) return 0;
    if (*word == "DX") return 1;
    if (*word == "YD") return 2;
    if (*word == "LT") return 3;
    if (*word == "NW") return 4;
    return 0;
}

void NUV_TestSpeedRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    std::optional<std::string> word;
    if (headers.isDictionary()) {
        // Header names arrive in any case.
        for (const auto& key : headers.keys()) {
            // A matching name with a value that is not text is passed over, and the search goes
            // on.
            if (platform::text::equalsIgnoringCase(key, "X-NUV-UA-ISP") && headers[key].isString()) {
                word = headers[key].asString();
                break;
            }
        }
    }
    // Assigned even when no header matched, so an earlier code falls back to 0.
    ispPhoneXNuvUaIsp = getXNuvUaIspTypeWithString(word);
}

void NUV_TestSpeedRes::unpackBodyWithNSData(const platform::Data& data, int16_t) {
    auto body = NUV_PublicMethod::JsonRes(data).value_or(platform::Value());
    // A top-level list or scalar is treated like unreadable JSON: either way the lookups below get
    // a default Value.
    if (!body.isDictionary()) body = platform::Value();
    stationWeight = textOf(body, "stationWeight");
    stationLoad = textOf(body, "stationLoad");
    stationIp = textOf(body, "stationIp");
    stationPort = textOf(body, "stationPort");
    stationName = textOf(body, "stationName");
    stationHttpsPort = textOf(body, "stationHttpsPort");
    // Cleared first so that a reply without a list leaves none, while an empty list leaves an
    // empty vector.
    modulelist.reset();
    if (const auto* list = UQ_SafeAccess::arrayForKey(body, "modulelist")) {
        modulelist.emplace();
        for (const auto& code : *list->arrayPtr()) {
            if (code.isString())
                modulelist->push_back(code.asString());
            else if (code.isNumber())
                modulelist->push_back(code.numberDescription());
        }
    }
    carrieroperator = getXNuvUaIspTypeWithString(textOf(body, "carrieroperator"));
    const std::string ip = stationIp.value_or("");
    const std::string port = stationPort.value_or("");
    stationURL = ip.rfind("http://", 0) == 0 ? ip + ":" + port + "/" : "http://" + ip + ":" + port + "/";
}

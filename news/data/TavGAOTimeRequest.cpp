#include "news/data/TavGAOTimeRequest.h"

#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

std::string TavGAOTimeRequest::gaoServiceURL(const std::string& action) {
    auto& defaults = platform::UserDefaults::standard();
    const auto allowed = platform::text::AllowedCharacters::unreserved();
    return "https://" + defaults.string(kHostKey).value_or("") + "/gtservice?actionId=" + action +
           "&servicehost=30301&token=" +
           platform::text::percentEncode(defaults.string(kTokenKey).value_or(""), allowed);
}

std::string TavGAOTimeRequest::withoutToken(const std::string& text) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find("token="); at != std::string::npos; at = text.find("token=", at + 1)) {
        if (at == 0 || (text[at - 1] != '?' && text[at - 1] != '&')) continue;
        const size_t value = at + 6;
        size_t end = text.find_first_of("&# \t\r\n\"'", value);
        if (end == std::string::npos) end = text.size();
        out.append(text, start, value - start);
        out.append("***");
        start = end;
    }
    out.append(text, start, std::string::npos);
    return out;
}

platform::Error TavGAOTimeRequest::withoutToken(const platform::Error& error) {
    platform::Error out = error;
    out.message = withoutToken(error.message);
    if (error.userInfo && error.userInfo->isDictionary()) {
        platform::Value info = *error.userInfo;
        for (const auto& key : info.keys()) {
            if (const auto* text = info[key].stringPtr()) info.set(key, withoutToken(*text));
        }
        out.userInfo = std::make_shared<platform::Value>(std::move(info));
    }
    return out;
}

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_BaseRes;
namespace google::protobuf {
class Message;
}

// Names the reply object for a reply by the request's main and sub function. Parses nothing itself.
class UnpackFactory {
public:
    // A new, empty reply object of the class the group tables give, or none (also when that class is not
    // built into the app). path is the request's funUrl: (1, 16) names two calls and is told apart by it.
    static std::shared_ptr<NUV_BaseRes> baseRes(int16_t mainFun, int16_t subFun, const std::string& path = "");
    static std::optional<std::string> replyClassName(int16_t mainFun, int16_t subFun, const std::string& path = "");

    // The protobuf reply message name for (1, 21..25), or none; and a new empty message of that type, in an arena
    // of its own that lives as long as the message is referenced.
    static std::optional<std::string> gpbMessage(int16_t mainFun, int16_t subFun);
    static std::shared_ptr<google::protobuf::Message> newGpbMessage(int16_t mainFun, int16_t subFun);

    // The group tables.
    static std::optional<std::string> mf_hq(int16_t subFun, const std::string& path = "");
    static std::optional<std::string> mf_rz(int16_t subFun);
    static std::optional<std::string> mf_zx(int16_t subFun);
    static std::optional<std::string> mf_warn_push(int16_t subFun);
};

// The feedback calls: what each device sent, with the operators' standard reply.
#include "station/sites/FeedbackService.h"

#include "platform/core/Clock.h"
#include "station/Routes.h"
#include "station/sites/JsonCall.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace station {

namespace {

using platform::Value;

constexpr const char* kReply = "感谢您的反馈，我们会尽快处理并改进。";

struct Feedback {
    // Handlers run on the station's thread.
    mutable std::mutex lock;
    mutable std::map<std::string, std::vector<Value>> byDevice;
};

// True for a text of nothing but blanks (ASCII white space and the ideographic space), the empty text too.
bool onlyBlanks(const std::string& text) {
    static const std::string kIdeographicSpace = "\u3000";
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            i += kIdeographicSpace.size();
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
        ++i;
    }
    return true;
}

HttpResponse addFeedback(const Feedback& feedback, const HttpRequest& request) {
    const Value body = jsoncall::body(request);
    if (onlyBlanks(body["feedback"].asString())) return jsoncall::answer("-1", "反馈内容不能为空");
    std::lock_guard guard(feedback.lock);
    auto& items = feedback.byDevice[body["device_id"].asString()];
    items.push_back(Value::dictionary({
        {"APPID", body["appid"]},
        {"APP_TYPE", body["app_type"]},
        {"APP_VERSION", body["app_version"]},
        {"DEVICE_ID", body["device_id"]},
        {"FEEDBACK_CONTENT", body["feedback"]},
        {"FEEDBACK_TIME", jsoncall::clockText()},
        {"OS_TYPE", body["os_type"]},
        {"OS_VERSION", body["os_version"]},
        {"PHONE_MODEL", body["phone_model"]},
        {"REMARK", ""},
        {"REPLY_CONTENT", kReply},
        {"REPLY_OPERATOR", "客服"},
        {"REPLY_TIME", jsoncall::clockText(60)},
        {"USER_FEEDBACK_ID", std::to_string(items.size() + 1)},
        {"USER_ID", ""},
        {"USER_MBLPHONE", body["phone_number"]},
    }));
    return jsoncall::answer("0", "提交成功", Value::dictionary({{"reply_content", kReply}}));
}

HttpResponse feedbackHistory(const Feedback& feedback, const HttpRequest& request) {
    std::lock_guard guard(feedback.lock);
    auto it = feedback.byDevice.find(jsoncall::body(request)["device_id"].asString());
    Value items = Value::array();
    if (it != feedback.byDevice.end())
        for (const auto& item : it->second) items.push(item);
    return jsoncall::answer("0", "成功", Value::dictionary({{"feedback", items}}));
}

constexpr ServiceRoute<Feedback> kFeedbackRoutes[] = {
    {"POST", "/api/system/feedback/add/{appId}", addFeedback},
    {"POST", "/api/system/feedback/select/{appId}", feedbackHistory},
};

} // namespace

void installFeedbackService(Station& station) {
    installRoutes(station, std::make_shared<const Feedback>(), kFeedbackRoutes);
}

} // namespace station

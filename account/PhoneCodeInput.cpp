#include "account/PhoneCodeInput.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

#include <regex>

APP_REGISTER_CLASS(GetCodeCountdown);

namespace PhoneCodeInput {

bool shouldChange(const std::string& current, size_t limit, bool inserting) {
    const size_t length = platform::text::length(current);
    return inserting ? length < limit : length > 0;
}

std::string cutTo(const std::string& text, size_t limit) { return platform::text::substringTo(text, limit); }

std::string applyKey(const std::string& current, const std::string& key, bool add, size_t limit) {
    if (key == ".") return current;
    const size_t length = platform::text::length(current);
    if (add) return length < limit ? current + key : current;
    if (length == 0) return current;
    // The last character, a surrogate pair as a whole.
    const auto units = platform::text::toUtf16(current);
    size_t cut = units.size() - 1;
    if (cut > 0 && units[cut] >= 0xDC00 && units[cut] <= 0xDFFF && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF)
        --cut;
    return platform::text::fromUtf16(std::u16string_view(units).substr(0, cut));
}

bool loginFits(const std::string& phone, const std::string& code) {
    const size_t codeLength = platform::text::length(code);
    return platform::text::length(phone) == kPhoneLength && codeLength >= kCodeMinLength &&
           codeLength <= kCodeMaxLength;
}

bool isValiMobile(const std::string& phone) {
    if (platform::text::length(phone) < kPhoneLength) return false;
    static const std::regex patterns[] = {
        std::regex(R"(^((13[4-9])|(147)|(15[0-2,7-9])|(17[0-9])|(18[2-4,7-8])|(19[0-9]))\d{8}$)"),
        std::regex(R"(^((13[0-2])|(145)|(15[5-6])|(17[0-9])|(18[5,6])|(19[0-9]))\d{8}$)"),
        std::regex(R"(^((133)|(153)|(17[0-9])|(18[0,1,9])|(19[0-9]))\d{8}$)"),
    };
    for (const auto& pattern : patterns) {
        if (std::regex_match(phone, pattern)) return true;
    }
    return false;
}

} // namespace PhoneCodeInput

GetCodeCountdown::~GetCodeCountdown() { stop(); }

void GetCodeCountdown::start() {
    stop();
    count_ = PhoneCodeInput::kCountdownSeconds;
    std::weak_ptr<GetCodeCountdown> weak = sharedAs<GetCodeCountdown>();
    timer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
    if (onCount) onCount(count_);
}

void GetCodeCountdown::reset() {
    stop();
    count_ = 0;
    if (onCount) onCount(count_);
}

void GetCodeCountdown::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

bool GetCodeCountdown::running() const { return timer_ && timer_->isValid(); }

void GetCodeCountdown::tick() {
    --count_;
    if (count_ < 1) stop();
    if (onCount) onCount(count_);
}

#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <optional>

namespace platform {
class Error;
class Timer;
} // namespace platform
namespace platform::ui {
class Button;
class TextField;
class View;
} // namespace platform::ui

// What the screens that sign in by number and SMS code share: the typing limits of the two fields, the carrier
// test of a number, and the get-code button's countdown. Lengths count UTF-16 units, as the fields do.
namespace PhoneCodeInput {

inline constexpr size_t kPhoneLength = 11;
inline constexpr size_t kCodeMaxLength = 6;
inline constexpr size_t kCodeMinLength = 4;
inline constexpr int64_t kCountdownSeconds = 60;

// A field may grow while it holds fewer than `limit` units (a paste is taken whole) and shrink while not empty.
bool shouldChange(const std::string& current, size_t limit, bool inserting);
// The text cut to its first `limit` units (the newer keyboard's rule).
std::string cutTo(const std::string& text, size_t limit);
// The older keyboard's key on a field: "." is ignored; a key is appended while the field holds fewer than
// `limit` units; a deletion drops the last character of a non-empty field.
std::string applyKey(const std::string& current, const std::string& key, bool add, size_t limit);
// Login may go when the number has 11 units and the code 4 to 6.
bool loginFits(const std::string& phone, const std::string& code);
// A number of one of the carriers' ranges (a full match; shorter texts never pass).
bool isValiMobile(const std::string& phone);

// Posted (no object) after a login by number and code whose opener takes the completion call.
inline constexpr const char* kChangeTelNumNotification = "Notification_Regist_ChangeTelNum";

// A form's number and code fields under the typing rules above, whichever keyboard types; other fields are free.
struct Fields {
    std::shared_ptr<platform::ui::TextField> phone;
    std::shared_ptr<platform::ui::TextField> code;

    // The field delegate's test of a change typed or pasted into the field.
    bool allowsChange(const platform::ui::TextField& field, const std::string& replacement) const;
    // After the newer keyboard's change: both fields cut to their limits.
    void cutToLimits() const;
    // The older keyboard's key on its target field; false when the target is neither field.
    bool applyKey(const std::optional<std::string>& key, bool add,
                  const std::shared_ptr<platform::ui::View>& target) const;
};

// The account steps of a successful login by number and code: the number as the identity, the trade pages told,
// the token kept, the defaults written, a trade login ended, the analytics event.
void storeLogin(const std::string& phone, const std::string& token);
// A colour of the numbered skin tables, where the form screens' keys live (grey when the skin lacks it).
platform::Color skinColor(const char* key);
// A number or code field of the change-phone screen and the verify pop-up: the app's digit keyboard (the newer
// one when asked), number pad, caret colour, the placeholder of the key; the delegate takes the keyboard's keys.
std::shared_ptr<platform::ui::TextField> makeField(const std::string& placeholderKey, bool newKeyboard,
                                                   const std::shared_ptr<platform::Object>& delegate);
// Their get-code button as it starts: grey title and border, clear, rounded.
void styleGetCodeButton(platform::ui::Button& button);
// Their get-code button's colours for the typed number: ready (11 units) or not.
void showNumberReady(platform::ui::Button& button, const std::string& phone);
// Their get-code button for a countdown's count: counting (disabled, "<n>秒后重新获取") or, below 1, its title back
// and enabled.
void showCount(platform::ui::Button& button, int64_t count);

// The "使用微信登录" band 130 points high above the navigation bar's height from the screen's bottom, holding the
// given WeChat button (its frame and image set here). Where that would reach up over the screen's content (which
// ends at `contentBottom`, a screen held on its side), the band is one 40-point row, the label left of the button:
// in `row` when given, else just below the content.
std::shared_ptr<platform::ui::View> makeWeChatBand(const std::shared_ptr<platform::ui::Button>& button,
                                                   double contentBottom = 0,
                                                   const std::optional<platform::Rect>& row = std::nullopt);
// What a failed code request says: the text for the error's code (400500 without an error), else its message.
std::string failureText(const std::optional<platform::Error>& error);

} // namespace PhoneCodeInput

// The get-code button's countdown: 60 at the start, one less each second on a repeating 1-second timer, and
// stopped once it falls below 1, so that a screen that left or a pop-up that closed is neither kept alive nor
// woken. The owner shows each count (below 1: the button's first state). Main thread only.
class GetCodeCountdown : public platform::Object {
    APP_OBJECT(GetCodeCountdown, platform::Object)

public:
    ~GetCodeCountdown() override;

    // Called with the count at the start (60) and after every tick; a count below 1 means the countdown ended.
    std::function<void(int64_t count)> onCount;

    // Starts over at 60, stopping a running countdown first.
    void start();
    // Stops at once and shows the first state (count 0).
    void reset();
    // Stops without telling the owner.
    void stop();
    bool running() const;
    int64_t count() const { return count_; }

protected:
    GetCodeCountdown() = default;

private:
    void tick();

    int64_t count_ = 0;
    std::shared_ptr<platform::Timer> timer_;
};

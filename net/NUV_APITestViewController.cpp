/*
 * Runs a repeating request against the quote service and shows how the replies turn out. The start
 * button resets the counters and creates a timer; each tick sends one ranking request with this
 * controller as its receiver. Each reply comes back through one of three receiver callbacks, which
 * adds to its counter, puts a line in the status log and redraws the rates. The timer pointer
 * doubles as the running flag, so stopping has to clear it as well as invalidate it. Counters and
 * log lines live apart from the views and are kept even while no view exists.
 */
#include "net/NUV_APITestViewController.h"

#include "foundation/DevelopmentScreens.h"
#include "net/ReceiverData.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "widgets/UIView+NUV_Category.h"

#include <cstdio>

using platform::Color;
using platform::Rect;

APP_REGISTER_DEVELOPMENT_CLASS(NUV_APITestViewController);

namespace {

constexpr double kFontSize = 14;

// Formats in two passes: the first measures, the second writes. "mainFun:%d" with 5 measures 9, so
// the string gets 9 characters and the second call is given 10, the extra one being the terminator
// that std::string already keeps room for. A negative size, meaning a format error, gives an empty
// string.
std::string formatted(const char* format, auto... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::string text(size_t(size > 0 ? size : 0), '\0');
    if (size > 0) std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

std::shared_ptr<platform::ui::Label> makeLabel(const Rect& frame, const std::string& text) {
    auto label = platform::ui::Label::create(frame);
    label->setText(text);
    label->setTextColor(Color::blackColor());
    label->setBackgroundColor(Color::clearColor());
    label->setFont(platform::Font::systemFont(kFontSize));
    return label;
}

std::shared_ptr<platform::ui::TextView> makeTextView(const Rect& frame) {
    auto textView = platform::ui::TextView::create(frame);
    textView->setEditable(false);
    NUV_Category::nuv_setCornerRadius(4, Color::lightGrayColor(), textView);
    return textView;
}

// Percentage of total, with 0 for an empty total instead of a division by zero: 3 of 8 gives 37.5.
double rate(int64_t count, int64_t total) { return total == 0 ? 0.0 : double(count) / double(total) * 100; }

} // namespace

NUV_APITestViewController::~NUV_APITestViewController() {
    // The timer block holds just a weak pointer, so the controller can be destroyed in the middle
    // of a run; the repeating timer has to be ended here.
    if (timer_) timer_->invalidate();
}

void NUV_APITestViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    statusStrArr_.clear();
}

void NUV_APITestViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    // Weak, because the navigation item belongs to this controller: a strong capture in its button
    // would keep the controller alive through its own button.
    std::weak_ptr<NUV_APITestViewController> weak = sharedAs<NUV_APITestViewController>();
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithTitle(
        std::string("关闭"), platform::ui::BarButtonItemStyle::Done, [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->rightBarButtonAction();
        }));
}

void NUV_APITestViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // Later passes leave the existing views alone; building again would stack a second set on top
    // and replace the stored pointers.
    if (!bFirstCreateView_) return;
    const double W = frame.size.width;
    sv_ = platform::ui::ScrollView::create(Rect{frame.origin.x, frame.origin.y, W, frame.size.height - 44});
    // A light page in both styles: the fixed black labels and blue titles must read at night too.
    sv_->setBackgroundColor(Color::whiteColor());
    view()->addSubview(sv_);

    auto self = sharedAs<NUV_APITestViewController>();
    auto makeButton = [&](const Rect& r, int64_t tag, const std::string& title) {
        auto button = platform::ui::Button::create(r);
        button->setTag(tag);
        button->setTitle(title, platform::ui::ControlStateNormal);
        button->setTitleColor(Color::blueColor(), platform::ui::ControlStateNormal);
        button->titleLabel()->setFont(platform::Font::systemFont(kFontSize));
        button->addTarget(self, &NUV_APITestViewController::buttonAction, platform::ui::ControlEventTouchUpInside);
        sv_->addSubview(button);
        return button;
    };
    startBtn_ = makeButton(Rect{10, 10, 100, 20}, kStartTag, "开始");
    // The start button ends at x = 110, so this one begins at 180.
    endBtn_ = makeButton(Rect{startBtn_->frame().maxX() + 70, 10, 100, 20}, kStopTag, "停止");

    yxztLabel_ = makeLabel(Rect{10, startBtn_->frame().maxY() + 10, 100, 20}, "测试状态:");
    sv_->addSubview(yxztLabel_);
    // Each view is placed from the bottom of the one above. The buttons end at y = 30, the label
    // takes 40 to 60 and this view 65 to 365; the result label then takes 375 to 395 and the
    // result view 400 to 480.
    yxztTextView_ = makeTextView(Rect{10, yxztLabel_->frame().maxY() + 5, W - 20, 300});
    sv_->addSubview(yxztTextView_);
    yxjgLabel_ = makeLabel(Rect{10, yxztTextView_->frame().maxY() + 10, 100, 20}, "测试结果:");
    sv_->addSubview(yxjgLabel_);
    yxjgTextView_ = makeTextView(Rect{10, yxjgLabel_->frame().maxY() + 5, W - 20, 80});
    sv_->addSubview(yxjgTextView_);
    // The content ends at the result view's bottom, 480, so a shorter screen can scroll to it.
    sv_->setContentSize({W, yxjgTextView_->frame().maxY()});
}

void NUV_APITestViewController::buttonAction(platform::ui::Button& sender) {
    if (sender.tag() == kStartTag)
        startRun();
    else if (sender.tag() == kStopTag)
        StopRequest();
}

void NUV_APITestViewController::startRun() {
    // Ends a run that is still going, since pressing start twice would otherwise leave two timers
    // sending.
    StopRequest();
    successCount_ = errorCount_ = timeoutCount_ = totalRequestCount_ = 0;
    statusStrArr_.clear();
    std::weak_ptr<NUV_APITestViewController> weak = sharedAs<NUV_APITestViewController>();
    timer_ = platform::RunLoop::main().scheduleTimer(kInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->sendRequest();
    });
    // A repeating timer first ticks after a full interval; firing it by hand sends the first
    // request at once.
    timer_->fire();
}

void NUV_APITestViewController::StopRequest() {
    if (timer_) timer_->invalidate();
    // isRunning tests this pointer, so an invalidated timer must not stay in it.
    timer_.reset();
}

void NUV_APITestViewController::sendRequest() {
    // Counted before the send, so a reply delivered during the call already finds its request in
    // the total. An attempt that yields no request object counts too and is logged with zeros.
    ++totalRequestCount_;
    auto option = NUV_ProtobufReqManager::nuv_rankOption(1, 8, true, 0, 6, 0);
    auto entry = NUV_ProtobufReqManager::nuv_blockRankReq(option);
    auto request = NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({entry}, this);
    const int mainFun = request ? request->mainFun : 0;
    const int slaveFun = request ? request->slaveFun : 0;
    updateStatusLabel(formatted("发送请求 mainFun:%d slaveFun:%d", mainFun, slaveFun));
}

void NUV_APITestViewController::rightBarButtonAction() {
    StopRequest();
    dismissViewControllerAnimated(true);
}

void NUV_APITestViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    ++successCount_;
    updateStatusLabel(formatted("正常返回 mainFun:%d slaveFun:%d", reply ? int(reply->mainFun) : 0,
                                reply ? int(reply->slaveFun) : 0));
    updateResultLabel();
}

void NUV_APITestViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
    ++errorCount_;
    const std::string message = reply ? reply->errorMeg.value_or("") : "";
    updateStatusLabel(formatted("没有正确响应 mainFun:%d slaveFun:%d error:%s", reply ? int(reply->mainFun) : 0,
                                reply ? int(reply->slaveFun) : 0, message.c_str()));
    updateResultLabel();
}

void NUV_APITestViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                    const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    // The error is passed to the base class but not examined here, so each failure counts as a
    // timeout whatever its cause.
    ++timeoutCount_;
    updateStatusLabel(formatted("请求超时 mainFun:%d slaveFun:%d", reply ? int(reply->mainFun) : 0,
                                reply ? int(reply->slaveFun) : 0));
    updateResultLabel();
}

void NUV_APITestViewController::updateStatusLabel(const std::optional<std::string>& text) {
    if (!text) return;
    statusStrArr_.push_front(*text);
    // Trimming after the push keeps the newest line: the 101st entry pushes out the oldest.
    if (statusStrArr_.size() > kMaxStatusLines) statusStrArr_.pop_back();
    if (!yxztTextView_) return;
    std::string all;
    for (const auto& line : statusStrArr_) all += line + "\n";
    yxztTextView_->setText(all);
}

// Rates are taken against requests sent, not replies received, so they add up to less than 100
// while replies are outstanding. With 4 sent, 2 successes and 1 error the text shows 50, 0 and 25
// percent, each with six decimals. It is redrawn on replies, not on sends.
void NUV_APITestViewController::updateResultLabel() {
    if (!yxjgTextView_) return;
    const long long total = totalRequestCount_;
    yxjgTextView_->setText(
        formatted("成功次数：%lld\t\t成功率：%lf%%\n超时次数：%lld\t\t超时率：%lf%%\n错误次数：%lld\t\t错误率：%lf%%",
                  (long long)successCount_, rate(successCount_, total), (long long)timeoutCount_,
                  rate(timeoutCount_, total), (long long)errorCount_, rate(errorCount_, total)));
}

#pragma once

#include "platform/core/RunLoop.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class ScrollView;
class TextView;
} // namespace platform::ui

// The hidden quote load test, presented modally inside a navigation controller: once started it sends the same
// sector-ranking request every 0.5 s and counts the replies that finish, finish with an error or fail, with the
// latest status lines and the rates. Replies of requests sent before a stop are still counted. Main thread only.
class NUV_APITestViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_APITestViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kStartTag = 0;
    static constexpr int64_t kStopTag = 1;
    static constexpr double kInterval = 0.5;
    static constexpr size_t kMaxStatusLines = 100;

    ~NUV_APITestViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    // Tag 0 starts a new run (counts back to 0, one timer), tag 1 stops it.
    void buttonAction(platform::ui::Button& sender);
    void StopRequest();
    void sendRequest();
    // Stops the run and closes the screen.
    void rightBarButtonAction();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // Newest first; the oldest line goes when there are more than 100.
    void updateStatusLabel(const std::optional<std::string>& text);
    void updateResultLabel();

    int64_t successCount() const { return successCount_; }
    int64_t errorCount() const { return errorCount_; }
    int64_t timeoutCount() const { return timeoutCount_; }
    int64_t totalRequestCount() const { return totalRequestCount_; }
    bool isRunning() const { return timer_ != nullptr; }
    const std::deque<std::string>& statusLines() const { return statusStrArr_; }
    const std::shared_ptr<platform::ui::TextView>& statusTextView() const { return yxztTextView_; }
    const std::shared_ptr<platform::ui::TextView>& resultTextView() const { return yxjgTextView_; }
    const std::shared_ptr<platform::ui::Button>& startButton() const { return startBtn_; }
    const std::shared_ptr<platform::ui::Button>& stopButton() const { return endBtn_; }

protected:
    NUV_APITestViewController() = default;

private:
    void startRun();

    int64_t successCount_ = 0;
    int64_t errorCount_ = 0;
    int64_t timeoutCount_ = 0;
    int64_t totalRequestCount_ = 0;
    platform::TimerPtr timer_;
    std::deque<std::string> statusStrArr_;
    std::shared_ptr<platform::ui::ScrollView> sv_;
    std::shared_ptr<platform::ui::Button> startBtn_;
    std::shared_ptr<platform::ui::Button> endBtn_;
    std::shared_ptr<platform::ui::Label> yxztLabel_;
    std::shared_ptr<platform::ui::TextView> yxztTextView_;
    std::shared_ptr<platform::ui::Label> yxjgLabel_;
    std::shared_ptr<platform::ui::TextView> yxjgTextView_;
};

#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class NUV_MessageContentData;
class NUV_NewMessageDetailViewDelegate;

// One price-alert message as a card under its time: the security's name and code, the message, a line and a
// "check the details" row with an arrow; a tap on the card hands the security to the delegate. Main thread only.
class NUV_NewMessageDetailView : public platform::ui::View {
    APP_OBJECT(NUV_NewMessageDetailView, platform::ui::View)
public:
    static constexpr double kTimeTop = 20;
    static constexpr double kTimeHeight = 30;
    static constexpr double kRowHeight = 40;
    static constexpr double kInset = 10;
    static constexpr double kArrowSize = 10;
    static constexpr const char* kArrowName = "home_jiantou.svg";

    // The time as the card shows it: cut three characters before its first "." (a time with seconds and a fraction
    // shows up to the minutes); without a ".", the first 16 characters of a 19-character time, any other as it is; a
    // "." among the first three characters leaves it as it is.
    static std::string cardTime(const std::string& time);

    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<NUV_MessageContentData>& contentData() const { return contentData_; }
    // Keeps the message and builds the card for it.
    void setContentData(const std::shared_ptr<NUV_MessageContentData>& message);
    void createUI();
    // Stacks the content, the line and the check row under the title.
    void reSetFrame(const platform::Rect& titleFrame);
    // The card's tap.
    void buttonClick(platform::ui::Button& sender);

    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Button> buttomBtn;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> lineLabel;
    std::shared_ptr<platform::ui::Label> checkDetail;
    std::shared_ptr<platform::ui::ImageView> arrowView;
    std::weak_ptr<NUV_NewMessageDetailViewDelegate> messageDetailDelegate;

protected:
    NUV_NewMessageDetailView() = default;

private:
    std::shared_ptr<NUV_MessageContentData> contentData_;
};

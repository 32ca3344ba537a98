#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class TableView;
} // namespace platform::ui
class NUV_MessageDetailFrame;

// One price-alert message of the chat: its time centred on top, the icon at the foot on the left and the text in
// a speech bubble beside it, each where the message's frame model puts it. Main thread only.
class NUV_MessageDetailCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MessageDetailCell, platform::ui::TableViewCell)
public:
    static constexpr const char* kReuseIdentifier = "messageDetailCell";
    static constexpr const char* kIconName = "Me_MessageCenter_Transaction";
    static constexpr const char* kBubbleName = "rightFontBackImg.svg";
    static constexpr const char* kNightBubbleFill = "#1F2C40";
    // The bubble's drawn size; it stretches about its middle to the text.
    static constexpr double kBubbleImageSize = 50;

    // A cell of the table to reuse, or a new one.
    static std::shared_ptr<NUV_MessageDetailCell> cellWithTableView(platform::ui::TableView& tableView);
    // A copy of the image that stretches about its centre: left cap half its width, top cap half its height.
    static std::shared_ptr<platform::Image> resizedImage(const std::shared_ptr<platform::Image>& image);

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    const std::shared_ptr<NUV_MessageDetailFrame>& msgFrame() const { return msgFrame_; }
    // Shows the frame model's message at its frames.
    void setMsgFrame(const std::shared_ptr<NUV_MessageDetailFrame>& frame);

    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::ImageView> headView;
    std::shared_ptr<platform::ui::ImageView> bubbleView;
    // Inside the bubble.
    std::shared_ptr<platform::ui::Label> chatLabel;

protected:
    NUV_MessageDetailCell() = default;

private:
    std::shared_ptr<NUV_MessageDetailFrame> msgFrame_;
};

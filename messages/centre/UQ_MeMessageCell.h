#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_MsgServicePushListData;
namespace platform::ui {
class Label;
}

// One message of the message lists: its text over as many lines as it needs, and under it at the right when it
// was sent (minutes or hours ago for today, a short date otherwise), above a thin separator. The row is as high
// as its text. Main thread only.
class UQ_MeMessageCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_MeMessageCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "UQ_MeMessageCell";

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // The message's content, or its title, with the relative time of its time.
    void setUpWithModel(const std::shared_ptr<NUV_MsgServicePushListData>& model);
    void setGGWithModel(const std::shared_ptr<NUV_MsgServicePushListData>& model);

    // "--" without a time; today's times as "N分钟前" or "N小时前" counted to now on the clock (a time later than now
    // counts as 0 minutes); any other day the nine characters from the third with "/" for "-" ("18/06/12 "), and
    // a shorter text than that as it is with "/" for "-". Parses with one formatter kept for the launch.
    static std::string setTimeStyleWithString(const std::optional<std::string>& time);

    const std::shared_ptr<platform::ui::Label>& contentLa();
    const std::shared_ptr<platform::ui::Label>& timeLa();
    const std::shared_ptr<platform::ui::View>& bottomLine();

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    UQ_MeMessageCell() = default;

private:
    struct Frames {
        platform::Rect content, time, line;
        double height = 0;
    };
    Frames frames(double width) const;
    void setUpWithUIView();
    void fill(const std::optional<std::string>& text, const std::optional<std::string>& time);

    std::shared_ptr<platform::ui::Label> contentLa_;
    std::shared_ptr<platform::ui::Label> timeLa_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};

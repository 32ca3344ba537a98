#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_MAlineSetTableCellDelegate;
namespace platform {
class Object;
}
namespace platform::ui {
class Label;
class Switch;
class TextField;
class View;
} // namespace platform::ui

// One moving-average line in the portrait settings: its period field (with the app's digit keyboard and its hide
// bar), its name and its on/off switch, with a thin separator along the bottom. The field's and the switch's tags
// are the row index. Main thread only.
class NUV_MAlineSetTableCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_MAlineSetTableCell, platform::ui::TableViewCell)

public:
    static constexpr double kFieldWidth = 64;
    static constexpr double kFieldHeight = 30;
    static constexpr double kFieldLeft = 11;
    static constexpr double kLabelGap = 20;
    static constexpr double kLabelWidth = 60;
    static constexpr double kSwitchWidth = 60;
    static constexpr double kSwitchRight = 10;

    std::shared_ptr<platform::ui::TextField> maLineNumSetTextField;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Switch> isOpenSwitch;
    std::weak_ptr<NUV_MAlineSetTableCellDelegate> MAlineDelegate;

    double fklineCellHeight() const { return fklineCellHeight_; }
    // Keeps the height and lays the row out for it.
    void setFklineCellHeight(double height);
    // Forwards the switch to the delegate.
    void switchChange(platform::ui::Switch& sender);

    void layoutSubviews() override;

protected:
    NUV_MAlineSetTableCell() = default;
    // The field's editing and its keyboard's keys go to `delegate`, for the protocols it adopts.
    void init(platform::ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
              const std::shared_ptr<platform::Object>& delegate);

private:
    std::shared_ptr<platform::ui::View> separator_;
    double fklineCellHeight_ = 0;
};

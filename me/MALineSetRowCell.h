#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_MALineSetModel;

namespace platform {
class Object;
}
namespace platform::ui {
class Label;
class Switch;
class TextField;
class View;
} // namespace platform::ui

// What the portrait and landscape moving-average rows share: the period field (the app's digit keyboard with its
// hide bar), the name, the on/off switch and a thin separator along the bottom. The field's and the switch's tags
// are the row index. The two rows differ in the keyboard's direction and the field's left edge. Main thread only.
class MALineSetRowCell : public platform::ui::TableViewCell {
    APP_OBJECT(MALineSetRowCell, platform::ui::TableViewCell)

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

    double fklineCellHeight() const { return fklineCellHeight_; }
    // Keeps the height and lays the row out for it.
    void setFklineCellHeight(double height);
    // Shows one setting as row `row`: the period (editable only while the line is on), the name and the switch.
    void fillWith(const NUV_MALineSetModel& model, int64_t row);
    // The switch's action: hands the switch to the row's delegate.
    void switchChange(platform::ui::Switch& sender);

    void layoutSubviews() override;

protected:
    MALineSetRowCell() = default;
    // The field's editing and its keyboard's keys go to `delegate`, for the protocols it adopts. A keyboard
    // direction makes the field with the factory that takes one (0: the landscape keyboard).
    void buildRow(platform::ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
                  const std::shared_ptr<platform::Object>& delegate, std::optional<int32_t> keyDirection);
    // Hooks: the period field's left edge, and the delegate that hears the switch.
    virtual double fieldLeft() const { return kFieldLeft; }
    virtual void forwardSwitch(platform::ui::Switch& sender) = 0;

private:
    std::shared_ptr<platform::ui::View> separator_;
    double fklineCellHeight_ = 0;
};

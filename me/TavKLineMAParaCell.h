#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
class Switch;
class TextField;
} // namespace platform::ui

// One moving-average line of the broker's parameter screen: a label, the period field (the number pad) and the
// switch. Every change of the field's text and every flip of the switch reaches `setBlock` at once, with the
// field's text and the switch's state. Main thread only.
class TavKLineMAParaCell : public platform::ui::TableViewCell {
    APP_OBJECT(TavKLineMAParaCell, platform::ui::TableViewCell)

public:
    static constexpr double kRowHeight = 50;

    std::weak_ptr<platform::ui::TextField> MAMarkTextField;
    std::weak_ptr<platform::ui::Switch> MASwitch;
    std::weak_ptr<platform::ui::Label> nameLabel;
    std::function<void(const std::string& period, bool isOpen)> setBlock;

    ~TavKLineMAParaCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    // The switch's action.
    void switchChange(platform::ui::Switch& sender);
    void layoutSubviews() override;

protected:
    TavKLineMAParaCell() = default;

private:
    void awakeFromNib();
    void report();

    std::shared_ptr<platform::ui::TextField> field_;
    std::shared_ptr<platform::ui::Switch> switch_;
    std::shared_ptr<platform::ui::Label> label_;
};

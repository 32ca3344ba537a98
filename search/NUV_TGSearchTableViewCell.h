#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class NUV_TGSearchTableViewCellDelegate;
class NUV_editButton;

// A row of the search's quote-list mode: name, code in brackets, and either an add button or the quote status
// (suspended, limit up, limit down). An added row stays added. Main thread only.
class NUV_TGSearchTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_TGSearchTableViewCell, platform::ui::TableViewCell)

public:
    // Quote statuses: none known yet, trading, suspended, at the upper and at the lower price limit.
    static constexpr int32_t kStatusUnknown = 0;
    static constexpr int32_t kStatusTrading = 1;
    static constexpr int32_t kStatusSuspended = 2;
    static constexpr int32_t kStatusCeiling = 3;
    static constexpr int32_t kStatusLimitDown = 4;

    // Frames, status and added look from the properties, laid out in fCell_Height.
    void reloadCellData();
    // The add area's and the add button's tap: turns the row added once and tells the delegate.
    void buttonAction(platform::ui::Button& sender);

    std::weak_ptr<NUV_TGSearchTableViewCellDelegate> cellDelegate;
    platform::IndexPath indexPath;
    double fCell_Height = 0;
    std::string nameString;
    std::string codeString;
    bool bAdded = false;
    int32_t stockStatus = kStatusUnknown;

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& codeLabel() const { return codeLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::ui::Button>& addArea() const { return addArea_; }
    const std::shared_ptr<NUV_editButton>& addButton() const { return addButton_; }

protected:
    NUV_TGSearchTableViewCell() = default;
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    // Fixed at creation: the add area's width and the add button's side.
    double addAreaWidth_ = 0;
    double addButtonSize_ = 0;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> codeLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
    std::shared_ptr<platform::ui::Button> addArea_;
    std::shared_ptr<NUV_editButton> addButton_;
};

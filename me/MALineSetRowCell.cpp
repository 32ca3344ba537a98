/*
 * Builds, fills and lays out the row shared by the moving-average setting screens. buildRow
 * creates the subviews once; fillWith then loads a setting into them, and layoutSubviews places
 * them from the height given to setFklineCellHeight. A subclass supplies what differs through the
 * two hooks, fieldLeft for the position and forwardSwitch for the switch.
 */
#include "me/MALineSetRowCell.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

namespace {
constexpr double kTextSize = 15;
// The app's plain digit keyboard: periods are whole numbers.
constexpr int32_t kPeriodKeyBoardType = 1001;
constexpr double kSeparatorInset = 10;
constexpr double kSeparatorHeight = 0.5;
} // namespace

// Must run before fillWith or any layout pass, since both use the subviews made here without a
// null check.
void MALineSetRowCell::buildRow(ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
                                const std::shared_ptr<platform::Object>& delegate,
                                std::optional<int32_t> keyDirection) {
    initWithStyle(style, reuseIdentifier);
    // The table's colour shows through: a white cell would hide the night skin's light texts.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", kTextSize);
    const auto textColor = NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableCellFont");

    // A rounded border of its own over a clear field: the toolkit's rounded field is always white inside, and the
    // skin's text colour is light at night.
    maLineNumSetTextField =
        keyDirection
            ? NUV_Category::nuv_createTextFiledKeyDirection(Rect{}, font, textColor, platform::TextAlignment::Center,
                                                            ui::TextBorderStyle::None, std::nullopt,
                                                            kPeriodKeyBoardType, *keyDirection, true, delegate)
            : NUV_Category::nuv_createTextFiled(Rect{}, font, textColor, platform::TextAlignment::Center,
                                                ui::TextBorderStyle::None, std::nullopt, kPeriodKeyBoardType, true,
                                                delegate);
    maLineNumSetTextField->layer()->setCornerRadius(5);
    maLineNumSetTextField->layer()->setBorderWidth(0.5);
    maLineNumSetTextField->layer()->setBorderColor(NUV_HexToUIColor::nuv_colorWithHexString("B4B4B4"));
    contentView()->addSubview(maLineNumSetTextField);

    nameLabel = ui::Label::create(Rect{});
    nameLabel->setFont(font);
    // Without a skin colour the label keeps its default one.
    if (textColor) nameLabel->setTextColor(*textColor);
    nameLabel->setTextAlignment(platform::TextAlignment::Left);
    nameLabel->setBackgroundColor(platform::Color::clearColor());
    contentView()->addSubview(nameLabel);

    isOpenSwitch = ui::Switch::create(Rect{});
    isOpenSwitch->setOnTintColor(NUV_Skin::color("YuJing_SwitchTintColor"));
    isOpenSwitch->addTarget(sharedAs<MALineSetRowCell>(), &MALineSetRowCell::switchChange,
                            ui::ControlEventValueChanged);
    contentView()->addSubview(isOpenSwitch);

    separator_ = ui::View::create(Rect{});
    separator_->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("ECECEC"));
    contentView()->addSubview(separator_);
}

// Sets every value on each call, because a reused cell still holds the previous row's text, tags
// and enabled state.
void MALineSetRowCell::fillWith(const NUV_MALineSetModel& model, int64_t row) {
    maLineNumSetTextField->setTag(row);
    isOpenSwitch->setTag(row);
    maLineNumSetTextField->setText(model.MALineNum);
    maLineNumSetTextField->setEnabled(model.isOpen);
    nameLabel->setText(model.name);
    isOpenSwitch->setOn(model.isOpen);
}

// The layout is forced at once, so the frames already match the new height when this returns.
void MALineSetRowCell::setFklineCellHeight(double height) {
    fklineCellHeight_ = height;
    setNeedsLayout();
    layoutIfNeeded();
}

void MALineSetRowCell::layoutSubviews() {
    // Comes first because the content view's bounds are read further down.
    TableViewCell::layoutSubviews();
    // Field, label and switch follow the stored height, not the cell's bounds, and it is 0 until
    // the setter has run. At a height of 50 the field starts at 10, the label is 30 high and the
    // switch 20.
    const double h = fklineCellHeight_;
    const double width = bounds().size.width;
    const double left = fieldLeft();
    maLineNumSetTextField->setFrame(Rect{left, (h - kFieldHeight) / 2, kFieldWidth, kFieldHeight});
    nameLabel->setFrame(Rect{left + kFieldWidth + kLabelGap, 10, kLabelWidth, h - 20});
    // Measured from the right edge: in a cell 320 wide the switch runs from 250 to 310.
    isOpenSwitch->setFrame(Rect{width - kSwitchRight - kSwitchWidth, 15, kSwitchWidth, h - 30});
    // The separator alone uses the content view's real size, so it stays on the bottom edge even
    // where the stored height differs.
    const double contentHeight = contentView()->bounds().size.height;
    separator_->setFrame(Rect{kSeparatorInset, contentHeight - kSeparatorHeight,
                              contentView()->bounds().size.width - 2 * kSeparatorInset, kSeparatorHeight});
}

// The base class only relays; forwardSwitch is pure virtual, so each concrete row decides who
// hears the change.
void MALineSetRowCell::switchChange(ui::Switch& sender) { forwardSwitch(sender); }

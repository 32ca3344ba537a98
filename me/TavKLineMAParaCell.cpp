/*
 * Merges the events of a text field and a switch into one callback. Text changes arrive through
 * the notification center and flips through the control's target; both end in report, which reads
 * the two controls afresh, so the receiver gets the full state whichever one changed. The private
 * members own the controls, and the public weak ones let the row's user fill them.
 */
#include "me/TavKLineMAParaCell.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

namespace {
constexpr double kInset = 15;
constexpr double kLabelWidth = 80;
constexpr double kFieldLeft = 110;
constexpr double kFieldWidth = 80;
constexpr double kFieldHeight = 30;
constexpr double kSwitchWidth = 51;
constexpr double kSwitchHeight = 31;
// What the label says on every row: a daily moving average.
constexpr const char* kLabelText = "日均线";
} // namespace

// Ends the registration made in awakeFromNib, which names this cell as its observer.
TavKLineMAParaCell::~TavKLineMAParaCell() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void TavKLineMAParaCell::initWithStyle(ui::TableViewCellStyle style,
                                       const std::optional<std::string>& reuseIdentifier) {
    ui::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    label_ = ui::Label::create(Rect{});
    label_->setText(std::string(kLabelText));
    label_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15));
    contentView()->addSubview(label_);
    field_ = ui::TextField::create(Rect{});
    field_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15));
    field_->setTextAlignment(platform::TextAlignment::Center);
    field_->setKeyboardType(ui::KeyboardType::NumberPad);
    field_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    contentView()->addSubview(field_);
    switch_ = ui::Switch::create(Rect{});
    switch_->addTarget(sharedAs<TavKLineMAParaCell>(), &TavKLineMAParaCell::switchChange, ui::ControlEventValueChanged);
    contentView()->addSubview(switch_);
    MAMarkTextField = field_;
    MASwitch = switch_;
    nameLabel = label_;
    // Called by hand, and last: it dereferences label_ and field_, and its observer needs the
    // field's address.
    awakeFromNib();
}

void TavKLineMAParaCell::awakeFromNib() {
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) {
        label_->setTextColor(*color);
        field_->setTextColor(*color);
    }
    field_->layer()->setBorderColor(NUV_HexToUIColor::nuv_colorWithHexString("85BDFF"));
    field_->layer()->setBorderWidth(0.5);
    field_->layer()->setCornerRadius(3);
    field_->layer()->setMasksToBounds(true);
    // A shared pointer in the block would let the registration keep the cell alive, and the
    // destructor that ends the registration would then not run.
    std::weak_ptr<TavKLineMAParaCell> weak = sharedAs<TavKLineMAParaCell>();
    // The last argument limits the observer to this cell's own field; without it, typing in
    // another row would make this one report too.
    platform::NotificationCenter::defaultCenter().addObserver(
        sharedAs<TavKLineMAParaCell>(), ui::kTextFieldTextDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->report();
        },
        static_cast<const platform::Object*>(field_.get()));
}

void TavKLineMAParaCell::switchChange(ui::Switch&) { report(); }

void TavKLineMAParaCell::report() {
    // Keep the block while it runs: it may set a new one.
    if (auto block = setBlock) block(field_->text(), switch_->on());
}

void TavKLineMAParaCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().size.width, h = contentView()->bounds().size.height;
    label_->setFrame(Rect{kInset, 0, kLabelWidth, h});
    // In a row 50 high the field starts at 10 and the switch at 9.5, so both are centred; across,
    // the label ends at 95 and the field covers 110 to 190.
    field_->setFrame(Rect{kFieldLeft, (h - kFieldHeight) / 2, kFieldWidth, kFieldHeight});
    switch_->setFrame(Rect{w - kInset - kSwitchWidth, (h - kSwitchHeight) / 2, kSwitchWidth, kSwitchHeight});
}

/*
 * Builds a tile from labels and two hairlines and fills it from public properties that the owner
 * sets. initWithFrame creates the subviews and has to run before layoutSubviews, which
 * dereferences them unchecked. A layout pass copies the properties into the labels and then places
 * them from top to bottom, each row taking its position from the frame of the row above. A
 * finished touch goes to the delegate with the stored index path.
 */
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {

double s(double x) { return design_scale::scaled(x); }
// A few lengths follow the screen's height, untruncated, from 667 points up.
double v(double x) { return x * design_scale::heightFactor(); }

// A missing text empties the label, so a reused cell does not keep its old one, while a missing
// font leaves the label's current font in place.
void style(ui::Label& label, const std::optional<std::string>& text, const std::shared_ptr<UQ_SkinCollector>& color,
           const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    UQ_Skin::setUq_textColorCollector(label, color);
    if (font) label.setFont(*font);
}

// The label's one-line size, as a constraint-placed label takes it.
platform::Size fitting(const ui::Label& label) { return NUV_Manage::nuv_stringSize(label.text(), label.font()); }

} // namespace

void NUV_HangQingHangYeCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setClipsToBounds(true);
    const auto make = [this] {
        auto label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Center, std::nullopt,
                                                   std::nullopt, std::nullopt);
        addSubview(label);
        return label;
    };
    label_Name_ = make();
    label_ZDF_ = make();
    label_OneName_ = make();
    label_OneXianJia_ = make();
    label_OneZDF_ = make();
    rightLine_ = ui::View::create();
    bottomLine_ = ui::View::create();
    addSubview(rightLine_);
    addSubview(bottomLine_);
}

void NUV_HangQingHangYeCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const double w = frame().size.width;
    const double h = frame().size.height;
    const auto line = UQ_SkinCollector::colorCollector("HangQing_HS_Cell_Line_Color");
    UQ_Skin::setUq_backgroundColorCollector(*bottomLine_, line);
    // The hairlines lie half a point inside the edges because the cell clips whatever falls
    // outside its bounds.
    bottomLine_->setFrame({0, h - 0.5, w, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*rightLine_, line);
    rightLine_->setFrame({w - 0.5, 0, 0.5, h});

    style(*label_Name_, hangYeName, hangYeNameTextColor, hangYeNameTextFont);
    label_Name_->setFrame({0, s(7), bounds().size.width, s(15)});

    style(*label_ZDF_, hangYeZDF, hangYeZDFTextColor, hangYeZDFTextFont);
    // Measured only after style, since the size comes from the text and font the label holds at
    // this moment.
    const platform::Size percent = fitting(*label_ZDF_);
    // With a name label 120 wide and a percent text 40 wide, the left edge is 60 - 20 = 40.
    label_ZDF_->setFrame({label_Name_->center().x - percent.width / 2, label_Name_->frame().maxY() + s(12),
                          percent.width, percent.height});

    style(*label_OneName_, numberOneName, numberOneNameTextColor, numberOneNameTextFont);
    style(*label_OneZDF_, numberOneZDF, numberOneZDFTextColor, numberOneZDFTextFont);
    const double leaderTop = label_ZDF_->frame().maxY() + v(10);
    const double leaderHeight = fitting(*label_OneName_).height;
    // At scale 1 and a content width of 120 the percent column starts at 120 - 8 - 53 = 59, and
    // the name gets 59 - 1 - 12 = 46 points.
    const double percentLeft = contentView()->frame().maxX() - s(8) - s(53);
    const double nameLeft = contentView()->frame().minX() + s(12);
    label_OneName_->setFrame({nameLeft, leaderTop, percentLeft - 1 - nameLeft, leaderHeight});
    const double percentHeight = fitting(*label_OneZDF_).height;
    // Aligned on the name's vertical centre, so two fonts of different height still share a middle
    // line.
    label_OneZDF_->setFrame({percentLeft, label_OneName_->center().y - percentHeight / 2, s(53), percentHeight});
}

void NUV_HangQingHangYeCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    // The lock keeps the delegate alive during the call; if it is gone or was never set, the tap
    // is dropped.
    if (auto target = delegate.lock()) target->NUV_HangQingHangYeCollectionViewCellDidClick(indexPath);
}

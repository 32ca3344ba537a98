#include "new_shares/UQ_SGZHeaderView.h"

#include "new_shares/UQ_SectionModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

namespace ui = platform::ui;
using design_scale::scaled;

void UQ_SGZHeaderView::initWithReuseIdentifier(const std::optional<std::string>& reuseIdentifier) {
    TableViewHeaderFooterView::initWithReuseIdentifier(reuseIdentifier);
    headContentView = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*headContentView,
                                            UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    contentView()->addSubview(headContentView);
    // The title's colour is taken once, as the label is made.
    nameLabel = NUV_Category::nuv_createLable(
        platform::Rect{}, "--", platform::TextAlignment::Left,
        NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(14)),
        UQ_SkinCollector::colorCollector("HangQing_Other_GZCodeColor")->uq_color(), std::nullopt, false);
    headContentView->addSubview(nameLabel);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<UQ_SGZHeaderView>(), &UQ_SGZHeaderView::tapHeaderView);
    addGestureRecognizer(tap);
}

void UQ_SGZHeaderView::layoutSubviews() {
    TableViewHeaderFooterView::layoutSubviews();
    const auto size = bounds().size;
    headContentView->setFrame({0, 0, size.width, size.height});
    const double height = nameLabel->font().lineHeight();
    nameLabel->setFrame({scaled(15), (size.height - height) / 2, size.width - scaled(15), height});
}

void UQ_SGZHeaderView::fillUIWithData(const std::shared_ptr<UQ_SectionModel>& model) {
    if (model) nameLabel->setText(model->sectionName);
}

void UQ_SGZHeaderView::tapHeaderView() {
    if (clickSectionBlock) clickSectionBlock(tag());
}

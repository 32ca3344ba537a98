/*
 * Builds one carousel page at a fixed layout and refills its texts whenever an item is set on it.
 * initWithFrame creates the rows through the courseListView getter, which also fills the button
 * and label arrays; setInfoDic then stores the item and writes its titles into those labels, so a
 * page needs its frame before its info. A tap goes the other way: the button's tag picks the
 * course out of the stored item, and the row block receives it.
 */
#include "home/TavCourseBannerView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;

void TavCourseBannerView::initWithFrame(const platform::Rect& frame) {
    PagedCarouselCell::initWithFrame(frame);
    // At a width of 300 the picture is 133.2 high and the list starts at 141.2, 8 below it.
    const double w = frame.size.width, pictureHeight = w * 0.444;
    if (auto color = NUV_Skin::color("Lanlan_View_Background")) setBackgroundColor(*color);
    mainImageView->setFrame(platform::Rect(0, 0, w, pictureHeight));
    mainImageView->layer()->setCornerRadius(10);
    mainImageView->layer()->setBorderWidth(0.5);
    mainImageView->layer()->setBorderColor(NUV_HexToUIColor::nuv_colorWithHexString("EEEEEE"));
    mainImageView->setClipsToBounds(true);
    // The height of 81 is three rows of 27, so it has to follow kRows and kRowHeight.
    courseListView()->setFrame(platform::Rect(0, pictureHeight + 8, w, 81));
    addSubview(courseListView());
    coverView->removeFromSuperview();
}

const std::shared_ptr<ui::View>& TavCourseBannerView::courseListView() {
    if (courseListView_) return courseListView_;
    courseListView_ = ui::View::create();
    courseListView_->setBackgroundColor(platform::Color::clearColor());
    // Read when the list is first built, so the bounds must be set by then; the rows keep this
    // width.
    const double w = bounds().size.width;
    for (size_t i = 0; i < kRows; ++i) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::System);
        button->setFrame(platform::Rect(0, kRowHeight * double(i), w, kRowHeight));
        button->setTag(int64_t(i));
        button->addTarget(sharedAs<TavCourseBannerView>(), &TavCourseBannerView::onCourseButtonClick,
                          ui::ControlEventTouchUpInside);
        auto label = ui::Label::create(platform::Rect(16, 0, w - 16, kRowHeight));
        label->setFont(platform::Font::systemFont(14));
        label->setTextAlignment(platform::TextAlignment::Left);
        if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) label->setTextColor(*color);
        label->setText(std::string());
        button->addSubview(label);
        courseListView_->addSubview(button);
        courseButtons[i] = button;
        courseLabels[i] = label;
    }
    return courseListView_;
}

void TavCourseBannerView::setInfoDic(const platform::Value& info) {
    infoDic_ = info;
    const auto* list = info.find("classList");
    courseItemList = list && list->arrayPtr() ? *list->arrayPtr() : platform::ValueArray{};
    updateCourseListAndURL();
}

void TavCourseBannerView::updateCourseListAndURL() {
    if (infoDic_.empty()) return;
    for (size_t i = 0; i < kRows; ++i) {
        // Rows past the end are cleared: with two courses the third label gets empty text instead
        // of an earlier item's title.
        const auto* title = i < courseItemList.size() ? courseItemList[i].find("title") : nullptr;
        courseLabels[i]->setText(title ? title->asString() : std::string());
    }
}

void TavCourseBannerView::onCourseButtonClick(ui::Control& sender) {
    const int64_t row = sender.tag();
    const auto* list = infoDic_.find("classList");
    // A row without a course still has its button, so its tap ends here: with two courses, row 2
    // is out of range.
    if (!didSelectCellBlockAtRow || !list || !list->arrayPtr() || row < 0 || size_t(row) >= list->size()) return;
    // Holds the page until the block returns, since the block may drop the last other reference to
    // it.
    auto keep = shared_from_this();
    didSelectCellBlockAtRow(row, *this, (*list)[size_t(row)]);
}

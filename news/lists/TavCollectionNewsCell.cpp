/*
 * Draws a collected news item with five labels that are created once per cell and refilled for
 * each item. `setupWithModel` writes the texts and asks for a new layout, and `layoutSubviews`
 * then places the excerpt below the title's measured height. The cell keeps the model it was
 * given, so that a caller with a late answer can compare it with the item now shown.
 */
#include "news/lists/TavCollectionNewsCell.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {

// In points. The top line runs from 15 to 33, and the title starts 10 below it, at 43.
constexpr double kMargin = 15;
constexpr double kTopLineY = 15;
constexpr double kTopLineHeight = 18;
constexpr double kTitleY = 43;
constexpr double kTitleMaxHeight = 56;
constexpr double kContentGap = 10;
constexpr double kBottomMargin = 15;

// A key the skin has no colour for gives black, so the callers need no check.
platform::Color skinColour(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); }

} // namespace

TavCollectionNewsCell::TavCollectionNewsCell() = default;
TavCollectionNewsCell::~TavCollectionNewsCell() = default;

void TavCollectionNewsCell::initWithStyle(ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    ui::TableViewCell::initWithStyle(style, reuseIdentifier);
    markLable_ = ui::Label::create();
    markLable_->setText(std::string("收藏"));
    markLable_->setFont(platform::Font::systemFont(12));
    dateTimeLabel_ = ui::Label::create();
    dateTimeLabel_->setFont(platform::Font::systemFont(12));
    dateTimeLabel_->setTextAlignment(platform::TextAlignment::Right);
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(platform::Font::boldSystemFont(17));
    titleLabel_->setNumberOfLines(2);
    contentLabel_ = ui::Label::create();
    contentLabel_->setFont(platform::Font::systemFont(14));
    contentLabel_->setNumberOfLines(6);
    // The separator is a label without text; only its background colour shows.
    separateLine_ = ui::Label::create();
    for (const auto& label : {markLable_, dateTimeLabel_, titleLabel_, contentLabel_, separateLine_})
        contentView()->addSubview(label);
    // Called by hand because the labels are made in code. It has to follow their creation, as it
    // colours every one of them.
    awakeFromNib();
}

void TavCollectionNewsCell::awakeFromNib() {
    setBackgroundColor(platform::Color::clearColor());
    markLable_->setTextColor(skinColour("Gen_Label_Text_level2"));
    dateTimeLabel_->setTextColor(skinColour("Gen_Label_Text_level2"));
    titleLabel_->setTextColor(skinColour("Gen_Label_Text_level1"));
    contentLabel_->setTextColor(skinColour("Gen_Label_Text_level2"));
    separateLine_->setBackgroundColor(skinColour("General_Seperator"));
}

void TavCollectionNewsCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const platform::Size size = contentView()->bounds().size;
    // A content view 375 wide gives 345. One narrower than both margins gives 0 instead of a
    // negative width.
    const double width = std::max(0.0, size.width - 2 * kMargin);
    markLable_->setFrame(platform::Rect(kMargin, kTopLineY, 60, kTopLineHeight));
    dateTimeLabel_->setFrame(platform::Rect(size.width - kMargin - 160, kTopLineY, 160, kTopLineHeight));
    // Title and excerpt stand at the top of their room, each as high as its lines.
    const double titleHeight = std::min(kTitleMaxHeight, titleLabel_->sizeThatFits(platform::Size(width, 0)).height);
    titleLabel_->setFrame(platform::Rect(kMargin, kTitleY, width, titleHeight));
    const double contentY = kTitleY + titleHeight + kContentGap;
    // In a row 242 high, a title at its limit of 56 puts the excerpt at 43 + 56 + 10 = 109 and
    // leaves it 242 - 15 - 109 = 118. A title 20 high puts it at 73 and leaves 154. If the row is
    // too short for an excerpt, the room is 0.
    const double contentRoom = std::max(0.0, size.height - kBottomMargin - contentY);
    const double contentHeight = std::min(contentRoom, contentLabel_->sizeThatFits(platform::Size(width, 0)).height);
    contentLabel_->setFrame(platform::Rect(kMargin, contentY, width, contentHeight));
    separateLine_->setFrame(platform::Rect(kMargin, size.height - 0.5, width, 0.5));
}

void TavCollectionNewsCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    // Stored before the null check: a null model drops the former item but leaves the label texts
    // alone.
    model_ = model;
    if (!model) return;
    const std::string time = model->sTime.value_or("");
    if (platform::text::length(time) >= 10)
        dateTimeLabel_->setText(NUV_Manage::nuv_getDateStringWithDate(
            NUV_Manage::nuv_dateWithString(time, "yyyy-MM-dd HH:mm"), "yy/MM/dd HH:mm"));
    titleLabel_->setText(model->title.value_or(""));
    contentLabel_->setText(model->descrip.value_or(""));
    // The title's height moves the excerpt, so new texts need new frames.
    setNeedsLayout();
}

// Dropping the model here also makes a late detail answer for the former item fail its comparison
// with `model()`.
void TavCollectionNewsCell::prepareForReuse() {
    ui::TableViewCell::prepareForReuse();
    // A reused row starts blank: a short time of the next item must not show this item's date.
    model_.reset();
    dateTimeLabel_->setText(std::string());
    titleLabel_->setText(std::string());
    contentLabel_->setText(std::string());
}

/*
 * Shows news or new-share headlines in a table of plain cells with tagged subviews, and passes
 * taps and pulls to a weakly held delegate. init comes first, since it makes the table and the
 * fonts that later methods dereference. The owner then replaces the rows with
 * reLoadListTableViewData or extends them with loadAddTableViewData, and both have the table ask
 * again for its rows. addLabelToCellView runs once for a new cell, while layoutCell and then
 * setCellSubLabelText run whenever a cell is filled for a stored row. tableViewType picks the time
 * format, frames and colours along the way.
 */
#include "news/older/NUV_NewsListTableView.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "new_shares/NUV_XinGuZiXunRes.h"
#include "news/older/NUV_NewsListTableViewDelegate.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

// Rows of every kind share this one reuse id, so a "more" row may get a cell last used for a
// headline and the other way round. Whatever differs between them has to be set again on each use.
constexpr const char* kCellId = "cell";
// Style 2 cuts longer titles (characters at the 375-point width).
constexpr double kStockDetailTitleLimit = 34;

std::shared_ptr<UQ_SkinCollector> colour(const char* key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor);
}

platform::Font skinFont(const char* nameKey, const char* sizeKey) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName(nameKey), NUV_Skin::FontSize(sizeKey));
}

// Only 0 and 1 are told apart by value; 2, 7 or -1 all fall into the stock detail style.
bool stockDetailStyle(int32_t type) { return type != 0 && type != 1; }

// The first `limit` UTF-16 units, one less where the cut would split a character.
std::string cutTitle(const std::string& title, size_t limit) {
    // The limit counts UTF-16 units, and a character outside the basic plane takes two. With a
    // limit of 34, if unit 33 is the first half of such a pair, the cut moves back to 33 units, so
    // no lone half is left before the dots. The check for a limit above 0 keeps the index from
    // wrapping round.
    std::u16string units = platform::text::toUtf16(title);
    if (units.size() <= limit) return title;
    if (limit > 0 && units[limit - 1] >= 0xD800 && units[limit - 1] <= 0xDBFF) --limit;
    return platform::text::fromUtf16(std::u16string_view(units).substr(0, limit)) + "...";
}

// What a row shows: its title, its id ("more" rows are told by it) and its time text.
struct RowTexts {
    std::optional<std::string> title;
    std::string titleID;
    std::string time;
};

// Turns either kind of row into the same three texts, so the layout and height code need not know
// the row's class. A null pointer or an object of another class gives no title and empty texts,
// because dynamic_cast then yields null.
RowTexts textsOf(const platform::Object* data, int32_t type) {
    if (auto news = dynamic_cast<const NUV_ZHZiXunData*>(data)) {
        // Type 1 uses a conversion that may give no value, which becomes an empty time; the other
        // types use the plain date string.
        std::string time = type == 1 ? NUV_Manage::nuv_standardDateStringTimeOrDateWithString(news->time).value_or("")
                                     : NUV_Manage::nuv_standardDateStringWithString(news->time);
        return {news->title, news->titleID, time};
    }
    // A new share has an empty id, so it can't be taken for the "more" row.
    if (auto share = dynamic_cast<const NUV_XinGuZiXunData*>(data)) return {share->zqmc, "", share->fxrq};
    return {};
}

} // namespace

NUV_NewsListTableView::NUV_NewsListTableView() = default;
NUV_NewsListTableView::~NUV_NewsListTableView() = default;

void NUV_NewsListTableView::init(const platform::Rect& frame, double rowHeight, int32_t type, bool pullRefresh) {
    initWithFrame(frame);
    // The row height, type and fonts are stored before the table gets its data source, because the
    // cell and height methods read them.
    fRowHeight = rowHeight;
    tableViewType = type;
    titleFont_ = skinFont("FontName_Two", "FontSize_9");
    timeFont_ = skinFont("FontName_Two", "FontSize_6");
    const double width = frame.size.width;

    // The placeholder views are added before the table, so they lie behind it and show once the
    // table is hidden. At scale 1 and a width of 375 the image starts at x 157.5, which centres
    // its 60 points.
    placeImageView_ =
        ui::ImageView::create(platform::Rect((width - scaled(60)) / 2, scaled(90), scaled(60), scaled(60)));
    placeImageView_->setImage(placeBackgroundImage_);
    addSubview(placeImageView_);
    // The label's top is the image's top 90, its height 60 and a gap of 15, so 165 before scaling.
    // A change to the image's frame has to be repeated here.
    placeLabel_ = ui::Label::create(
        platform::Rect((width - scaled(150)) / 2, scaled(60) + scaled(15) + scaled(90), scaled(150), scaled(20)));
    placeLabel_->setText(placeBackgroundText_);
    placeLabel_->setTextAlignment(platform::TextAlignment::Center);
    placeLabel_->setFont(skinFont("FontName_Two", "FontSize_8"));
    addSubview(placeLabel_);

    tableView_ = ui::TableView::create(frame, ui::TableViewStyle::Plain);
    auto self = sharedAs<NUV_NewsListTableView>();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setRowHeight(rowHeight);
    const char* background = stockDetailStyle(type) ? "FSKLine_BackColor_NewsListTable" : "News_Color_ListCellBack";
    UQ_Skin::setUq_backgroundColorCollector(*tableView_, colour(background));
    UQ_Skin::setUq_backgroundColorCollector(*this, colour(background));
    // The stock detail style starts without scrolling of its own; setBNeedScroll can turn it on
    // later.
    if (stockDetailStyle(type)) tableView_->setScrollEnabled(false);
    tableView_->setSeparatorColor(NUV_Skin::color("News_Color_ListCellSeparator"));
    addSubview(tableView_);
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
    // Without pullRefresh no header or footer is attached, which is why endPullRefreshAction
    // checks for each of them.
    if (pullRefresh) {
        ui::RefreshHeader::attach(*tableView_, NUV_PullRefresh::headerWithRefreshingTarget(
                                                   self, &NUV_NewsListTableView::pullDownRefreshAction));
        ui::RefreshFooter::attach(*tableView_, NUV_PullRefresh::footerWithRefreshingTarget(
                                                   self, &NUV_NewsListTableView::pullUpRefreshAction));
    }
}

// The image is kept even when there is no view for it yet, and init picks it up from the field.
void NUV_NewsListTableView::setPlaceBackgroundImage(const std::shared_ptr<platform::Image>& image) {
    placeBackgroundImage_ = image;
    if (placeImageView_) placeImageView_->setImage(image);
}

void NUV_NewsListTableView::setPlaceBackgroundText(const std::string& text) {
    placeBackgroundText_ = text;
    if (placeLabel_) placeLabel_->setText(text);
}

// The list keeps the caller's array rather than a copy, so later changes to that array reach the
// rows, though the table needs a reload to follow. Passing tableArray itself is fine and simply
// redraws.
void NUV_NewsListTableView::reLoadListTableViewData(const std::shared_ptr<Rows>& rows) {
    tableArray = rows ? rows : std::make_shared<Rows>();
    // The table is hidden only when both conditions hold, and the test is made here alone. A
    // change to bShowPlaceImageAndText therefore takes effect at the next reload.
    tableView_->setHidden(tableArray->empty() && bShowPlaceImageAndText);
    tableView_->reloadData();
}

// The new rows go into the shared array, so whoever handed it over sees them too. The argument
// must be another vector than tableArray, since insert may not read from the vector it is growing.
void NUV_NewsListTableView::loadAddTableViewData(const Rows& rows) {
    tableArray->insert(tableArray->end(), rows.begin(), rows.end());
    tableView_->reloadData();
}

void NUV_NewsListTableView::endPullRefreshAction() {
    if (auto header = ui::RefreshHeader::of(*tableView_)) header->endRefreshing();
    if (auto footer = ui::RefreshFooter::of(*tableView_)) footer->endRefreshing();
}

void NUV_NewsListTableView::setBNeedScroll(bool scroll) { tableView_->setScrollEnabled(scroll); }

void NUV_NewsListTableView::setTableViewFrame(const platform::Rect& frame) { tableView_->setFrame(frame); }

void NUV_NewsListTableView::pullDownRefreshAction() {
    if (auto delegate = newsListTableViewDelegate.lock()) delegate->startPullDownRefreshAction();
}

void NUV_NewsListTableView::pullUpRefreshAction() {
    if (auto delegate = newsListTableViewDelegate.lock()) delegate->startPullUpRefreshAction();
}

int64_t NUV_NewsListTableView::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(tableArray->size());
}

std::shared_ptr<ui::TableViewCell>
NUV_NewsListTableView::tableViewCellForRowAtIndexPath(ui::TableView& tableView, const platform::IndexPath& indexPath) {
    // A reused cell already has its subviews; adding them again would stack a second set with the
    // same tags.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string(kCellId));
        addLabelToCellView(*cell);
    }
    const size_t row = size_t(indexPath.row);
    // A negative row turns into a huge unsigned number, so this one test catches both ends and the
    // cell goes back unfilled.
    if (row >= tableArray->size()) return cell;
    const auto& data = (*tableArray)[row];
    const bool more = textsOf(data.get(), tableViewType).titleID == kMoreCellId;
    // Layout comes before the texts: it restores the fonts and frames, while the text step sets
    // alignment and colours.
    layoutCell(*cell, more, row + 1 == tableArray->size());
    setCellSubLabelText(*cell, data);
    return cell;
}

void NUV_NewsListTableView::addLabelToCellView(ui::TableViewCell& cell) {
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    UQ_Skin::setUq_backgroundColorCollector(cell, colour("News_Color_ListCellBack"));
    // The labels get no frames here, because these depend on the row and are set by layoutCell.
    // The tags are the only way the later steps find them again.
    auto title = ui::Label::create();
    title->setTag(kTitleTag);
    title->setFont(*titleFont_);
    title->setTextAlignment(platform::TextAlignment::Left);
    title->setNumberOfLines(2);
    if (stockDetailStyle(tableViewType))
        UQ_Skin::setUq_textColorCollector(*title, NUV_PublicMethod::getColorWithValueString(std::string("0")));
    else
        UQ_Skin::setUq_textColorCollector(*title, colour("News_FontColor_ListCellTitle"));
    cell.contentView()->addSubview(title);
    auto time = ui::Label::create();
    time->setTag(kTimeTag);
    time->setFont(*timeFont_);
    time->setTextAlignment(platform::TextAlignment::Right);
    UQ_Skin::setUq_textColorCollector(*time, colour("News_FontColor_ListCellTime"));
    cell.contentView()->addSubview(time);
    // The table draws no separators of its own.
    auto separator = ui::ImageView::create(
        platform::Rect(scaled(15), fRowHeight - 0.5, tableView_->frame().size.width - scaled(30), 0.5));
    separator->setTag(kSeparatorTag);
    separator->setBackgroundColor(NUV_Skin::color("News_Color_ListCellSeparator"));
    cell.contentView()->addSubview(separator);
}

void NUV_NewsListTableView::layoutCell(ui::TableViewCell& cell, bool more, bool last) {
    auto title = std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(kTitleTag));
    auto time = std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(kTimeTag));
    auto separator = cell.contentView()->viewWithTag(kSeparatorTag);
    if (!title || !time || !separator) return;
    const double w = tableView_->frame().size.width;
    const double r = fRowHeight;
    if (tableViewType == 1) {
        // The title takes what the time column and two margins leave. At scale 1 and a width of
        // 375 that is 375 - 65 - 30 = 280, so the time runs from 295 to 360 and keeps 15 points on
        // the right.
        const double m = scaled(15), timeWidth = scaled(65);
        title->setFrame({m, 0, w - timeWidth - 2 * m, r});
        time->setFrame({m + (w - timeWidth - 2 * m), 0, timeWidth, r});
    } else if (tableViewType == 0) {
        // The title gets the upper three quarters and the time the last quarter, raised by a third
        // of the margin. With a row of 80 and a margin of 10, the time starts at 56.7 and ends at
        // 76.7.
        const double m = scaled(10);
        title->setFrame({m, 0, w - 2 * m, 0.75 * r});
        time->setFrame({m, 0.75 * r - m / 3, w - 2 * m, 0.25 * r});
    } else {
        // The time takes the right third of the inner width: at scale 1 and a width of 375, inner
        // is 355 and the time runs from about 246.7 to 365.
        const double m = scaled(10), inner = w - 2 * m, high = r - 2 * m;
        title->setFrame({m, m, inner, high});
        time->setFrame({m + 2 * inner / 3, m + high / 1.3, inner / 3, high / 2});
    }
    // Both fonts are set again because a cell that last showed a "more" row still has the smaller
    // title font.
    title->setFont(*titleFont_);
    time->setFont(*timeFont_);
    if (more) {
        // The height matches the 40 scaled points that tableViewHeightForRowAtIndexPath gives this
        // row; the two must change together.
        title->setFrame({0, 0, ui::Screen::main().bounds().size.width, scaled(40)});
        title->setFont(NUV_FontHandle::nuv_fontWithName(titleFont_->name(), NUV_Skin::FontSize("FontSize_6")));
        UQ_Skin::setUq_textColorCollector(*title, colour("News_FontColor_ListCellMore"));
    }
    // No line is drawn under the last row or a "more" row. Since cells are reused, the flag is
    // written both ways.
    separator->setHidden(more || last);
}

void NUV_NewsListTableView::setCellSubLabelText(ui::TableViewCell& cell,
                                                const std::shared_ptr<platform::Object>& data) {
    auto title = std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(kTitleTag));
    auto time = std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(kTimeTag));
    if (!title || !time) return;
    const RowTexts texts = textsOf(data.get(), tableViewType);
    const bool more = texts.titleID == kMoreCellId;
    time->setText(texts.time);
    if (!texts.title) {
        // Clears the headline a reused cell may still hold.
        title->setText("");
    } else {
        platform::ParagraphStyle paragraph;
        paragraph.lineBreakMode = platform::LineBreakMode::TruncateTail;
        // The extra space between the two lines is half the measured height of the title in the
        // normal title font.
        if (tableViewType == 0) paragraph.lineSpacing = NUV_Manage::nuv_stringSize(texts.title, titleFont_).height / 2;
        platform::TextAttributes attributes;
        if (tableViewType == 0 || tableViewType == 1) attributes.paragraphStyle = paragraph;
        title->setAttributedText(platform::AttributedString(*texts.title, attributes));
    }
    // Written for both cases, or a headline in a reused "more" cell would stay centred.
    title->setTextAlignment(more ? platform::TextAlignment::Center : platform::TextAlignment::Left);
    if (stockDetailStyle(tableViewType)) {
        // The scaled limit loses its fraction, so 37.5 would count as 37. A longer title replaces
        // the attributed text set above with the cut one.
        const size_t limit = size_t(scaled(kStockDetailTitleLimit));
        if (texts.title && platform::text::length(*texts.title) > limit) title->setText(cutTitle(*texts.title, limit));
        UQ_Skin::setUq_textColorCollector(*title, NUV_PublicMethod::getColorWithValueString(std::string("0")));
        UQ_Skin::setUq_textColorCollector(*time, colour("HangQing_FontColor_ListTableListCode"));
    } else {
        UQ_Skin::setUq_textColorCollector(*title, colour("News_FontColor_ListCellTitle"));
        UQ_Skin::setUq_textColorCollector(*time, colour("News_FontColor_ListCellTime"));
    }
}

std::optional<double> NUV_NewsListTableView::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                              const platform::IndexPath& indexPath) {
    const size_t row = size_t(indexPath.row);
    // Rows outside the array fall through to the normal height instead of being read.
    if (row < tableArray->size() && textsOf((*tableArray)[row].get(), tableViewType).titleID == kMoreCellId)
        return scaled(40);
    return fRowHeight;
}

std::optional<double> NUV_NewsListTableView::tableViewHeightForFooterInSection(ui::TableView&, int64_t) {
    return fFooterHeight;
}

std::shared_ptr<ui::View> NUV_NewsListTableView::tableViewViewForFooterInSection(ui::TableView& tableView, int64_t) {
    auto footer = ui::View::create(platform::Rect(0, 0, tableView.frame().size.width, fFooterHeight));
    UQ_Skin::setUq_backgroundColorCollector(*footer, colour("HomeMenu_Color_Separator"));
    return footer;
}

void NUV_NewsListTableView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    const size_t row = size_t(indexPath.row);
    // The item goes to the owner whatever its kind, so a "more" row arrives here too and has to be
    // told by its id.
    if (indexPath.row < 0 || row >= tableArray->size()) return;
    if (auto delegate = newsListTableViewDelegate.lock()) delegate->newsListTableViewClick((*tableArray)[row]);
}

/*
 * Turns a flat list of dated entries into a table with one section per run of entries from the
 * same day. Loading reads the stored history, groups it into two parallel arrays, one of entries
 * and one of section dates, and then reloads the table; the table callbacks only read those
 * arrays, with entryAt as the bounds check for cells and taps. Confirming the cleanup empties the
 * store and both arrays before the next reload. A tapped row is packed into a record and handed to
 * the detail opener.
 */
#include "me/TavMyFootPrintViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/MeEmptyText.h"
#include "me/TavFootPrintCell.h"
#include "me/TavMyFootSectionHeaderView.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "shell/StockDetailOpener.h"
#include "skin/NUV_Skin.h"

#include "quote.pb.h"

APP_REGISTER_CLASS(TavMyFootPrintViewController);

namespace ui = platform::ui;
// The keys of a history entry.
using Entry = NUV_HistoryStockDataStroe;

void TavMyFootPrintViewController::assembleStockArray(const platform::ValueArray& entries,
                                                      std::vector<platform::ValueArray>& sections,
                                                      std::vector<platform::Date>& titles) {
    // Only the day of the latest kept entry is remembered, so a day gets a single section only if
    // its entries lie together: days A, A, B, A give sections of 2, 1 and 1. Both outputs are
    // appended to, not cleared, and grow in step, so an index means the same section in each.
    std::string currentDay;
    for (const auto& entry : entries) {
        const auto* date = entry[Entry::kDate].datePtr();
        // An undated entry joins no section and does not end the run: the next one is still
        // compared with the last dated day.
        if (!date) continue;
        const std::string day = NUV_Manage::nuv_getDateStringWithDate(*date, "yyyyMMdd");
        if (!sections.empty() && day == currentDay) {
            sections.back().push_back(entry);
            continue;
        }
        sections.push_back({entry});
        // The date itself is kept, not a text: sectionTitle decides between today, yesterday and a
        // plain date each time a header is made.
        titles.push_back(*date);
        currentDay = day;
    }
}

std::string TavMyFootPrintViewController::sectionTitle(platform::Date date) {
    if (NUV_Manage::isToday(date)) return NUV_LocalizedText("今天");
    if (NUV_Manage::isYesterday(date)) return NUV_LocalizedText("昨天");
    return NUV_Manage::nuv_getDateStringWithDate(date, "yy/MM/dd");
}

std::string TavMyFootPrintViewController::rowTitle(const platform::Value& entry) {
    const std::string code = entry[Entry::kCode].asString();
    // A missing name shows the code alone; name "Abc" with code "0123" gives "Abc (0123)".
    const auto* name = entry[Entry::kName].stringPtr();
    return name ? *name + " (" + code + ")" : code;
}

void TavMyFootPrintViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("我的足迹"));
    tableView_ = ui::TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    tableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
    tableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
    tableView_->registerClass<TavFootPrintCell>(kCellID);
    // No separators below the last row.
    tableView_->setTableFooterView(ui::View::create(platform::Rect()));
    tableView_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
    view()->addSubview(tableView_);
    createRightBarButton();

    originStockList = NUV_HistoryStockDataStroe::getHistoryStockInfoDicArray();
    // Grouping has to precede reloadData, since the section and row counts are read from these
    // arrays.
    assembleStockArray(originStockList, assembledStockArr, sectionTitleArr);
    emptyLabel_ = me_empty_text::add(*view(), kEmptyText);
    tableView_->reloadData();
    showEmptyTextWhenEmpty();
}

void TavMyFootPrintViewController::showEmptyTextWhenEmpty() {
    // Tests the grouped array, so a history whose entries all lack a date counts as empty too.
    if (emptyLabel_) emptyLabel_->setHidden(!assembledStockArr.empty());
}

void TavMyFootPrintViewController::createRightBarButton() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, 44, 44));
    button->setImage(platform::Image::named("cleanup_icon"), ui::ControlStateNormal);
    button->addTarget(sharedAs<TavMyFootPrintViewController>(),
                      &TavMyFootPrintViewController::navCleanupRightButtonClick, ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void TavMyFootPrintViewController::navCleanupRightButtonClick() {
    // Only asks; the deleting is done in alertViewOK.
    showAlertView(NUV_LocalizedText("提示"), NUV_LocalizedText("确定清空我的足迹"), nullptr,
                  int64_t(platform::TextAlignment::Center), NUV_LocalizedText("取消"), NUV_LocalizedText("确定"),
                  kCleanupAlertTag);
}

void TavMyFootPrintViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView&) {
    NUV_HistoryStockDataStroe::cleanHistoryStock();
    // Both arrays are cleared together and before the reload: the section count comes from the
    // first and the header titles from the second, and the empty text tests the first.
    assembledStockArr.clear();
    sectionTitleArr.clear();
    tableView_->reloadData();
    showEmptyTextWhenEmpty();
}

// The result points into assembledStockArr and holds only until that array changes, so callers use
// it at once and do not store it. Negative indexes are refused before the cast to size_t, which
// would turn -1 into a huge index.
const platform::Value* TavMyFootPrintViewController::entryAt(const platform::IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= int64_t(assembledStockArr.size())) return nullptr;
    const auto& section = assembledStockArr[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int64_t(section.size())) return nullptr;
    return &section[size_t(indexPath.row)];
}

int64_t TavMyFootPrintViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(assembledStockArr.size());
}

int64_t TavMyFootPrintViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    if (section < 0 || section >= int64_t(assembledStockArr.size())) return 0;
    return int64_t(assembledStockArr[size_t(section)].size());
}

std::shared_ptr<ui::TableViewCell>
TavMyFootPrintViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                             const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavFootPrintCell>(tableView.dequeueReusableCellWithIdentifier(kCellID));
    const auto* entry = entryAt(indexPath);
    if (!cell || !entry) return cell;
    cell->titleLabel->setText(rowTitle(*entry));
    const auto* date = (*entry)[Entry::kDate].datePtr();
    // Set with or without a date, so a reused cell cannot keep the time of the row it showed
    // before.
    cell->timeLabel->setText(date ? NUV_Manage::nuv_getDateStringWithDate(*date, "HH:mm:ss") : std::string());
    return cell;
}

std::optional<double> TavMyFootPrintViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                     const platform::IndexPath&) {
    return kRowHeight;
}

std::optional<double> TavMyFootPrintViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t) {
    return TavMyFootSectionHeaderView::kHeight;
}

std::shared_ptr<ui::View> TavMyFootPrintViewController::tableViewViewForHeaderInSection(ui::TableView& tableView,
                                                                                        int64_t section) {
    if (section < 0 || section >= int64_t(sectionTitleArr.size())) return nullptr;
    // Made anew for each request, at the width the table has at that moment.
    auto header = TavMyFootSectionHeaderView::create(
        platform::Rect(0, 0, tableView.bounds().size.width, TavMyFootSectionHeaderView::kHeight));
    header->setTitleStr(sectionTitle(sectionTitleArr[size_t(section)]));
    return header;
}

void TavMyFootPrintViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    // Stands before the guard, so the row is deselected even when there is no entry or no
    // navigation controller to open with.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* entry = entryAt(indexPath);
    auto navigation = navigationController();
    if (!entry || !navigation) return;
    auto record = std::make_shared<protobuf::stock_details_data>();
    record->set_stock_code((*entry)[Entry::kCode].asString());
    // A market or type that is missing goes out as 0, while a missing name leaves its field in the
    // record unset.
    record->set_marketid(int32_t((*entry)[Entry::kMarket].asInteger(0)));
    record->set_wtype(int32_t((*entry)[Entry::kType].asInteger(0)));
    if (const auto* name = (*entry)[Entry::kName].stringPtr()) record->set_stock_name(*name);
    StockDetailOpener::open(navigation.get(), {.stock = record});
}

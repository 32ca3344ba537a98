#include "new_shares/UQ_NewStockNewsView.h"

#include "foundation/NUV_LocalizedText.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_JJSGTableViewCell.h"
#include "new_shares/UQ_NewStockNewsViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshBackFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "quotes/table/UQ_SSHHBTableViewCell.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

namespace ui = platform::ui;

namespace {

using design_scale::scaled;

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

constexpr int64_t kListed = 0;
constexpr int64_t kAwaiting = 1;

} // namespace

void UQ_NewStockNewsView::initWithFrame(const platform::Rect& frame, int64_t type) {
    View::initWithFrame(frame);
    viewType = type;
    tableView = ui::TableView::create(platform::Rect{}, ui::TableViewStyle::Plain);
    auto self = sharedAs<UQ_NewStockNewsView>();
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setShowsHorizontalScrollIndicator(false);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    UQ_Skin::setUq_separatorColorCollector(*tableView, colour("News_Color_ListCellSeparator"));
    UQ_Skin::setUq_backgroundColorCollector(*tableView, colour("Base_Normal_Background_Color"));

    double headerHeight = 0;
    std::vector<std::string> titles;
    if (type == kAwaiting) {
        tableView->registerClass<UQ_JJSGTableViewCell>(UQ_JJSGTableViewCell::kReuseIdentifier);
        headerHeight = scaled(30);
        titles = {"XinGu_ZhengQuanMingCheng", "XinGu_FaXingJiaGe", "XinGu_ZhongQianLv", "XinGu_ShangShiRiQi"};
    } else if (type == kListed) {
        tableView->registerClass<UQ_SSHHBTableViewCell>(UQ_SSHHBTableViewCell::kReuseIdentifier);
        headerHeight = scaled(48);
        titles = {"XinGu_ZhengQuanMingCheng", "XinGu_FXJG_SSRQ", "XinGu_SSSR_ZDF", "XinGu_SSZJ_ZDF"};
    }
    std::shared_ptr<ui::View> header;
    if (!titles.empty()) {
        for (auto& title : titles) title = NUV_LocalizedText(title);
        header = createJJSGHeadViewWithRect({0, 0, frame.size.width, headerHeight}, titles);
    }
    ui::RefreshHeader::attach(
        *tableView, NUV_PullRefresh::headerWithRefreshingTarget(self, &UQ_NewStockNewsView::pullDownRefreshAction));
    ui::RefreshFooter::attach(
        *tableView, NUV_PullRefresh::footerWithRefreshingTarget(self, &UQ_NewStockNewsView::pullUpRefreshAction));
    tableView->setFrame(
        {frame.origin.x, frame.origin.y + headerHeight, frame.size.width, frame.size.height - headerHeight});
    if (header) addSubview(header);
    addSubview(tableView);
    tableView->setSeparatorInset({});
    // A hidden line as the table's footer keeps the empty rows from drawing separators.
    auto footer = ui::View::create(platform::Rect(scaled(10), 0, tableView->frame().size.width, scaled(1)));
    UQ_Skin::setUq_backgroundColorCollector(*footer, UQ_Skin::uq_separatorColorCollector(*tableView));
    footer->setAlpha(0.6);
    footer->setHidden(true);
    tableView->setTableFooterView(footer);
}

std::shared_ptr<ui::View> UQ_NewStockNewsView::createJJSGHeadViewWithRect(const platform::Rect& rect,
                                                                          const std::vector<std::string>& names) {
    const double w = ui::Screen::main().bounds().size.width;
    auto header = ui::View::create(rect);
    UQ_Skin::setUq_backgroundColorCollector(*header, colour("FSKLine_Color_AreaSegmentNor"));
    auto line = ui::View::create(platform::Rect(0, rect.size.height - scaled(1), w, scaled(1)));
    UQ_Skin::setUq_backgroundColorCollector(*line, colour("News_Color_ListCellSeparator"));
    header->addSubview(line);
    const auto titleColor = colour("FSKLine_Detail_FQ_Title_Color_Nor")->uq_color();
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(13));
    std::vector<platform::Rect> frames;
    const double h = rect.size.height;
    if (h > scaled(30)) {
        const double column = (w - 2 * scaled(10)) / 3;
        for (int i = 0; i < 3; ++i) frames.push_back({scaled(10) + column * i, 0, column, h});
    } else {
        const platform::Rect first{scaled(10), 0, w / 4 - scaled(10), h};
        const platform::Rect second{first.maxX(), 0, w / 4 - scaled(20), h};
        const platform::Rect third{second.maxX(), 0, w / 4 - scaled(10), h};
        frames = {first, second, third, {third.maxX(), 0, w - scaled(10) - third.maxX(), h}};
    }
    headerTitles.clear();
    for (size_t i = 0; i < frames.size() && i < names.size(); ++i) {
        auto label = NUV_Category::nuv_createLable(
            frames[i], names[i], i == 0 ? platform::TextAlignment::Left : platform::TextAlignment::Right, font,
            titleColor, std::nullopt, false);
        label->setNumberOfLines(0);
        header->addSubview(label);
        headerTitles.push_back(label);
    }
    return header;
}

const UQ_NewStockNewsView::Rows* UQ_NewStockNewsView::rowsOfType() const {
    return viewType == kListed ? &sshhDataArray_ : viewType == kAwaiting ? &jjsgDataArray_ : nullptr;
}

void UQ_NewStockNewsView::setSshhDataArray(const Rows& rows) {
    sshhDataArray_.insert(sshhDataArray_.end(), rows.begin(), rows.end());
    reloadTableViewData();
}

void UQ_NewStockNewsView::setJjsgDataArray(const Rows& rows) {
    jjsgDataArray_.insert(jjsgDataArray_.end(), rows.begin(), rows.end());
    reloadTableViewData();
}

void UQ_NewStockNewsView::removeAllRows(int64_t type) { (type == kListed ? sshhDataArray_ : jjsgDataArray_).clear(); }

void UQ_NewStockNewsView::reloadTableViewData() { tableView->reloadData(); }

void UQ_NewStockNewsView::endPullRefreshAction() {
    if (auto header = ui::RefreshHeader::of(*tableView)) header->endRefreshing();
    if (auto footer = ui::RefreshFooter::of(*tableView)) {
        footer->resetNoMoreData();
        footer->endRefreshing();
    }
}

void UQ_NewStockNewsView::showNoMoreData() {
    if (auto footer = ui::RefreshFooter::of(*tableView)) footer->endRefreshingWithNoMoreData();
}

void UQ_NewStockNewsView::pullDownRefreshAction() {
    if (auto delegate = newstableViewDelegate.lock()) delegate->startPullDownRefreshAction(viewType);
}

void UQ_NewStockNewsView::pullUpRefreshAction() {
    if (auto delegate = newstableViewDelegate.lock()) delegate->startPullUpRefreshAction(viewType);
}

int64_t UQ_NewStockNewsView::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    const Rows* rows = rowsOfType();
    return rows ? int64_t(rows->size()) : 0;
}

std::shared_ptr<ui::TableViewCell>
UQ_NewStockNewsView::tableViewCellForRowAtIndexPath(ui::TableView& table, const platform::IndexPath& path) {
    const auto& row = rowsOfType()->at(size_t(path.row));
    if (viewType == kListed) {
        auto cell = std::dynamic_pointer_cast<UQ_SSHHBTableViewCell>(
            table.dequeueReusableCellWithIdentifier(UQ_SSHHBTableViewCell::kReuseIdentifier, path));
        cell->fillUIWithData(row);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<UQ_JJSGTableViewCell>(
        table.dequeueReusableCellWithIdentifier(UQ_JJSGTableViewCell::kReuseIdentifier, path));
    cell->fillUIWithData(row);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> UQ_NewStockNewsView::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                            const platform::IndexPath&) {
    return scaled(55);
}

void UQ_NewStockNewsView::tableViewDidSelectRowAtIndexPath(ui::TableView&, const platform::IndexPath& path) {
    const Rows* rows = rowsOfType();
    auto delegate = newstableViewDelegate.lock();
    if (!rows || !delegate || size_t(path.row) >= rows->size()) return;
    if (viewType == kListed)
        delegate->clickHQButtonAction((*rows)[size_t(path.row)]);
    else
        delegate->clickSGXQButtonAction((*rows)[size_t(path.row)]);
}

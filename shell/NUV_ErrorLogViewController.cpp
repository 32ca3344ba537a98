/*
 * Lists the files of the log folder in a table and opens a tapped one in a content screen pushed
 * on the same navigation controller. Loading the view reads the folder into fileListArr, reverses
 * it and shows either a message or the table. The table callbacks then take the row count, the
 * cell text and the selected name from that vector, so it must stay in display order. The folder
 * is not read again while the screen is open.
 */
#include "shell/NUV_ErrorLogViewController.h"

#include "foundation/DevelopmentScreens.h"
#include "platform/core/Files.h"
#include "platform/graphics/Color.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/NUV_ErrorLogContentViewController.h"
#include "shell/UQ_LogRecoder.h"

#include <algorithm>

namespace {
constexpr const char* kTitle = "日志报告";
constexpr const char* kBackTitle = "返回";
constexpr const char* kCellIdentifier = "cell";
// The navigation and status bars above the screen's view.
constexpr double kBarsHeight = 64;
} // namespace

// Made by class name in development builds: the app runner's tours present it.
APP_REGISTER_DEVELOPMENT_CLASS(NUV_ErrorLogViewController);

void NUV_ErrorLogViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle(std::string(kTitle));
    view()->setBackgroundColor(platform::Color::whiteColor());

    // The button belongs to this screen's own navigation item, so a strong capture would let the
    // screen keep itself alive.
    std::weak_ptr<NUV_ErrorLogViewController> weak = sharedAs<NUV_ErrorLogViewController>();
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithTitle(
        std::string(kBackTitle), platform::ui::BarButtonItemStyle::Done, [weak](platform::ui::BarButtonItem& item) {
            if (auto self = weak.lock()) self->LeftButton(&item);
        }));

    // The folder lists its names sorted, so the reverse shows the newest time-named log first.
    auto names = platform::files::contentsOfDirectory(UQ_LogRecoder::logFolderPath());
    // A failed read leaves the vector as it was; names.ok() is tested again below to tell that
    // case from an empty folder.
    if (names.ok()) fileListArr = *names;
    logTimeHandle();

    const platform::Rect screen = platform::ui::Screen::main().bounds();
    auto label = platform::ui::Label::create(platform::Rect{0, 0, screen.size.width, screen.size.height});
    label->setBackgroundColor(platform::Color::clearColor());
    // Added before the table, which therefore lies over it; with files to list the label stays
    // without text.
    view()->addSubview(label);

    if (!names.ok())
        label->setText(kReadFailedText);
    else if (fileListArr.empty())
        label->setText(kNoLogsText);
    else
        creatView();
}

// {"0101", "0102"} becomes {"0102", "0101"}; a second call on the same list would put the oldest
// first again.
void NUV_ErrorLogViewController::logTimeHandle() { std::reverse(fileListArr.begin(), fileListArr.end()); }

void NUV_ErrorLogViewController::creatView() {
    const platform::Rect screen = platform::ui::Screen::main().bounds();
    auto table =
        platform::ui::TableView::create(platform::Rect{0, 0, screen.size.width, screen.size.height - kBarsHeight});
    auto self = sharedAs<NUV_ErrorLogViewController>();
    table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    view()->addSubview(table);
    setAutomaticallyAdjustsScrollViewInsets(false);
}

void NUV_ErrorLogViewController::LeftButton(platform::Object*) { dismissViewControllerAnimated(true); }

int64_t NUV_ErrorLogViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(fileListArr.size());
}

std::optional<double> NUV_ErrorLogViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                   const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_ErrorLogViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    // Clear what a reused cell held, but keep the cell's own text label: once out of its content view, a reused
    // row would show no name.
    const auto& textLabel = cell->textLabel();
    // A copy of the list, because removing a subview changes the content view while the loop runs.
    const auto subviews = cell->contentView()->subviews();
    for (const auto& subview : subviews)
        if (subview != textLabel) subview->removeFromSuperview();
    const auto row = size_t(indexPath.row);
    textLabel->setText(row < fileListArr.size() ? fileListArr[row] : std::string());
    return cell;
}

void NUV_ErrorLogViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView&,
                                                                  const platform::IndexPath& indexPath) {
    // A negative row becomes a very large size_t, so the one upper-bound test below covers both
    // ends.
    const auto row = size_t(indexPath.row);
    auto navigation = navigationController();
    if (row >= fileListArr.size() || !navigation) return;
    auto content = NUV_ErrorLogContentViewController::create();
    // The content screen builds its title and path from this name in viewDidLoad, so it is set
    // before the push.
    content->FileNameStr = fileListArr[row];
    navigation->pushViewController(content, true);
}

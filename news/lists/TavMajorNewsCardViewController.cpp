#include "news/lists/TavMajorNewsCardViewController.h"

#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

APP_REGISTER_CLASS(TavMajorNewsCardViewController);

TavMajorNewsCardViewController::TavMajorNewsCardViewController() = default;
TavMajorNewsCardViewController::~TavMajorNewsCardViewController() = default;

void TavMajorNewsCardViewController::init() {
    NewsColumnScreen::init();
    reqFunType = kFunType;
}

void TavMajorNewsCardViewController::viewDidLoad() {
    NewsColumnScreen::viewDidLoad();
    auto& table = *listTableView();
    platform::ui::RefreshHeader::attach(table, nullptr);
    platform::ui::RefreshFooter::attach(table, nullptr);
    // The header made the table bounce however short its rows; the card stays still.
    table.setAlwaysBounceVertical(false);
}

// An embedded card: the screen base's bar set-up does not run.
void TavMajorNewsCardViewController::viewWillAppear(bool) { loadNewsListDataWithPageNumber(0); }

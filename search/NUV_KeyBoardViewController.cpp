/*
 * Runs the stock search screen: typed text becomes rows, an empty field shows the search history,
 * and a picked stock is opened or handed over. Edits from either keyboard reach searchText, which
 * gets rows from NUV_KeyWizManager at once or through a background queue. KeyBoardResultList
 * decides what follows, and apply carries it out on list_, the headers, the table, the cloud query
 * and the delayed openings. Late rankings and openings are dropped when the field no longer holds
 * their text. The views must exist before apply runs, since it uses them directly.
 */
#include "search/NUV_KeyBoardViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "search/NUV_KeyBoardDelegate.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "search/NUV_KeyWizManager.h"
#include "search/NUV_SearchTabelViewCell.h"
#include "search/NUV_TGSearchTableViewCell.h"
#include "search/keyboard/NUV_customKeyBoardView.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/RouterMessages.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UITextField+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(NUV_KeyBoardViewController);

using platform::Color;
using platform::Rect;
using platform::Value;
namespace ui = platform::ui;
namespace text = platform::text;
using namespace router_messages;

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

platform::Font searchFont() { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 12); }

Color hexGrey() { return Color::rgba(0x93 / 255.0, 0x93 / 255.0, 0x93 / 255.0); }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// 12.5 scaled on the design width and wider, 12 on a narrower screen.
double boxLeft() { return design_scale::screenWidth() < 375 ? 12 : design_scale::scaled(12.5); }

// The search box in the bar below the status band. It grows with the screen's height up to 36 points, so that it
// stays inside the 44-point bar on the tall screens too.
Rect searchBoxFrame(double top, double W, double H) {
    constexpr double kBoxMaxHeight = 36;
    // On a width of 375 the box is 375 * 624 / 750 = 312 wide. At the full 36 points it keeps (44
    // - 36) / 2 = 4 points free above and below.
    const double boxW = W * 624 / 750, boxH = std::min(kBoxMaxHeight, H * 64 / 1136 - design_scale::scaled(5));
    return Rect{boxLeft(), top + (44 - boxH) / 2, boxW, boxH};
}

// The hidden codes and the maintenance screens they open; a screen in a navigation controller when asked.
struct HiddenCode {
    const char* code;
    const char* screen;
    bool inNavigation;
};
constexpr HiddenCode kHiddenCodes[] = {{"PWR247", "NUV_SuperUserViewController", false},
                                       {"mmttzz", "NUV_ErrorLogViewController", true},
                                       {"QRLMBX", "NUV_APITestViewController", true}};

// The row as the router carries it: its fields under their message names, which the detail and trade screens read.
Value rowValue(const protobuf::codeList_add_repeated& row) {
    return Value::dictionary({{"market_id", int64_t(row.market_id())},
                              {"code_type", int64_t(row.code_type())},
                              {"code", row.code()},
                              {"pinyin", row.pinyin()},
                              {"pszMark", row.pszmark()},
                              {"name", row.name()}});
}

} // namespace

NUV_KeyBoardViewController::~NUV_KeyBoardViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The callbacks hold weak pointers and would find no screen, but invalidating them keeps them
    // from staying scheduled after it is gone.
    for (const auto& opening : delayedOpenings_) opening->invalidate();
    if (timer_) timer_->invalidate();
}

void NUV_KeyBoardViewController::setSourceDataArrTG(const std::optional<std::vector<std::string>>& codes) {
    // No value leaves the present codes in place; an empty vector clears them.
    if (codes) rowFacts_.listCodes = *codes;
}

// ---- building ----

void NUV_KeyBoardViewController::viewDidLoad() {
    // Set before the base class loads the view, so the lookup is in place for whatever row is
    // drawn first.
    rowFacts_.inWatchList = [](const std::string& code, int64_t market) {
        return NUV_ZiXuanDataStroe::isZiXuan(code, market);
    };
    NUV_BaseViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorKey("NavigationBar_Color_HQBackground"));
    const auto history = NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray();
    // Without history nothing is applied, and the screen stays as buildHeaders leaves it, with the
    // results header showing.
    if (!history.empty()) {
        // This shows a header and resizes the table, so the views have to be built by now.
        apply(KeyBoardResultList::withHistory(Rows(history.begin(), history.end()), false));
        // Has to come before requestZiXuanHangQing at the end, which sends the codes gathered
        // here.
        changeResultStr();
    }
    rowFacts_.statuses.clear();
    auto self = sharedAs<NUV_KeyBoardViewController>();
    std::weak_ptr<NUV_KeyBoardViewController> weak = self;
    // The observer captures a weak pointer, so the notification centre does not keep the screen
    // alive through it.
    platform::NotificationCenter::defaultCenter().addObserver(self, kDidEnterBackgroundNotification, [weak](auto&) {
        if (auto screen = weak.lock()) screen->didEnterBackground();
    });
    if (mode().followsQuotes()) requestZiXuanHangQing();
}

void NUV_KeyBoardViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // Loaded while the phone was on its side, the views took the long side; the screen shows upright.
    if (builtWidth_ != design_scale::screenWidth()) {
        // Read before createView, which replaces the headers by new ones that start with the
        // results header showing; the earlier choice is then put back.
        const bool historyShown = !historyHeader_->hidden();
        createView(view()->bounds());
        showHeader(historyShown ? KeyBoardListHeader::History : KeyBoardListHeader::Results);
    }
}

void NUV_KeyBoardViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    // Comes before the field takes the focus, so that it opens with the stock-code keyboard and
    // not with the system's.
    installStockCodeKeyboard();
    searchTextField_->becomeFirstResponder();
}

void NUV_KeyBoardViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // A skin or language switch replaces the views by new ones.
    const auto old = view()->subviews();
    // Walks over a copy of the subviews, because removing one changes the view's own list.
    for (const auto& subview : old) subview->removeFromSuperview();
    // list_ and rowFacts_ outlive the old views, so the new table fills with the same rows.
    buildViews(frame);
}

void NUV_KeyBoardViewController::buildViews(const Rect& frame) {
    // The width is the screen's and the height the frame's. viewWillAppear compares the remembered
    // width to find out whether the views were built for the other orientation.
    const double W = design_scale::screenWidth(), H = frame.size.height;
    builtWidth_ = W;
    const double top = design_scale::topInset();
    const Rect box = searchBoxFrame(top, W, H);
    // From here on each builder takes the bottom edge of the part above it, so the calls must stay
    // in this order down to the list.
    const double stripY = buildSearchBox(box, top, W);
    buildCancelButton(box, W);
    const double listY = buildHeaders(stripY, W);
    buildList(listY, W, H);
    // buildList makes the table with no height; this gives it the height of its rows.
    reloadTableView();
}

// The search box in the bar below the status band: the magnifier, the field and its clear button; then the strip
// under the bar. Returns the strip's bottom.
double NUV_KeyBoardViewController::buildSearchBox(const Rect& box, double top, double W) {
    auto self = sharedAs<NUV_KeyBoardViewController>();
    const double boxW = box.size.width, boxH = box.size.height;
    searchBackView_ = ui::View::create(box);
    UQ_Skin::setUq_backgroundColorCollector(*searchBackView_, colorKey("Base_Normal_Background_Color"));
    searchBackView_->layer()->setCornerRadius(4);
    view()->addSubview(searchBackView_);

    auto searchIcon = platform::Image::named("keyBorad_Search");
    // A picture that is not found counts as 0 by 0, so the positions worked out from its size stay
    // defined.
    const platform::Size iconSize = searchIcon ? searchIcon->size() : platform::Size{};
    searchImage_ =
        ui::ImageView::create(Rect{boxW / 25, (boxH - iconSize.height) / 2, iconSize.width, iconSize.height});
    searchImage_->setImage(searchIcon);
    searchBackView_->addSubview(searchImage_);

    // Skin type 0 takes the day picture, any other the night one. It is chosen at building, which
    // a skin switch repeats.
    auto cleanIcon = platform::Image::named(NUV_Skin::skinType() != 0 ? "keyboard_clean_night" : "keyboard_clean");
    const platform::Size cleanSize = cleanIcon ? cleanIcon->size() : platform::Size{};
    // The box is laid out from both ends and the field gets the rest. In a box 312 wide, a
    // 16-point clear picture starts at 286; a 15-point magnifier starts at 12.48, so the field
    // runs from 37.48 to 276.
    const double cleanX = boxW - 10 - cleanSize.width;
    // The button carries tag 0; buttonAction knows it by its address.
    clearButton_ =
        NUV_Category::nuv_createButton(Rect{cleanX, (boxH - cleanSize.height) / 2, cleanSize.width, cleanSize.height},
                                       0, self, &NUV_KeyBoardViewController::buttonAction);
    clearButton_->setImage(cleanIcon, ui::ControlStateNormal);
    searchBackView_->addSubview(clearButton_);

    const double fieldX = searchImage_->frame().maxX() + 10;
    searchTextField_ = NUV_Category::nuv_createTextFiled(Rect{fieldX, 0, cleanX - 10 - fieldX, boxH}, searchFont(),
                                                         UQ_SkinCollector::currentColor("KeyBoard_FontColor_Search"),
                                                         platform::TextAlignment::Left, ui::TextBorderStyle::None,
                                                         std::nullopt, NUV_Category::kSystemKeyBoardType, false, self);
    searchTextField_->setPlaceholder(NUV_LocalizedText("keyBoard_InputZQcode"));
    // The second text level of the skin: readable on the box by day and at night.
    UQ_Skin::setUq_placeholderTextColorCollector(*searchTextField_, colorKey("Gen_Label_Text_level2"));
    searchTextField_->setTintColor(hexGrey());
    // The field's built-in clear button stays off, because the box has one of its own beside the
    // field.
    searchTextField_->setClearButtonMode(ui::TextFieldViewMode::Never);
    searchBackView_->addSubview(searchTextField_);

    stripView_ = ui::View::create(Rect{0, top + 44, W, 10});
    UQ_Skin::setUq_backgroundColorCollector(*stripView_, colorKey("Base_Normal_Background_Color"));
    view()->addSubview(stripView_);
    // The 44 points of the bar and the 10 of the strip.
    return top + 54;
}

// Right of the box, as wide as the space left; a title wider than that widens it about its centre.
void NUV_KeyBoardViewController::buildCancelButton(const Rect& box, double W) {
    const std::string cancelTitle = NUV_LocalizedText("nuv_Cancel");
    // The gap between box and button repeats the box's left margin. With a box at 12.5, 312 wide,
    // and a right margin of 15 on a 375-point screen, the button runs from 337 to 360, 23 wide.
    const double cancelX = box.origin.x + box.size.width + box.origin.x, cancelEnd = W - design_scale::scaled(15);
    double cancelW = cancelEnd - cancelX, shownX = cancelX;
    const double titleW = NUV_Category::sizeWithTextString(cancelTitle, searchFont(), {W, box.size.height}).width;
    if (cancelW < titleW) {
        // Half of the missing width goes to each side: for a title of 26 points in a space of 23,
        // the left edge moves from 337 to 335.5 and the width becomes 26.
        shownX = cancelX - (titleW - cancelW) / 2;
        cancelW = titleW;
    }
    cancelButton_ =
        NUV_Category::nuv_createButton(Rect{shownX, box.origin.y, cancelW, box.size.height}, kCancelButtonTag,
                                       cancelTitle, UQ_SkinCollector::currentColor("KeyBoard_Color_CancleButt"),
                                       searchFont(), sharedAs<NUV_KeyBoardViewController>());
    view()->addSubview(cancelButton_);
}

// The results and the history headers in one place, the history's with its clear control. Returns their bottom.
double NUV_KeyBoardViewController::buildHeaders(double headerY, double W) {
    auto self = sharedAs<NUV_KeyBoardViewController>();
    const double headerH = design_scale::scaled(35);
    // Both headers take the same place, and showHeader swaps them by hiding one. They start with
    // the results header visible.
    resultsHeader_ = makeHeader(headerY, headerH, "Keyboard_Relate", false);
    historyHeader_ = makeHeader(headerY, headerH, "Keyboard_HistroySearch", true);
    historyHeader_->setHidden(true);
    cleanHistoryLabel_ = NUV_Category::nuv_createLable(
        Rect{W - 10 - 50, 0, 50, headerH}, NUV_LocalizedText("Keyboard_CleanHistroy"), platform::TextAlignment::Left,
        platform::Font::systemFont(13), std::nullopt, std::nullopt);
    UQ_Skin::setUq_textColorCollector(*cleanHistoryLabel_, colorKey("FSKLine_Detail_FQ_Title_Color_Nor"));
    cleanHistoryLabel_->setUserInteractionEnabled(true);
    historyHeader_->addSubview(cleanHistoryLabel_);
    auto trash = platform::Image::named("keyboard_cleanHistroy");
    const platform::Size trashSize = trash ? trash->size() : platform::Size{};
    // Placed from the label's left edge, so the label must be made first; the picture ends 5
    // points before it.
    cleanHistoryImage_ =
        NUV_Category::nuv_createButton(Rect{cleanHistoryLabel_->frame().minX() - 5 - trashSize.width,
                                            (headerH - trashSize.height) / 2, trashSize.width, trashSize.height},
                                       kCleanHistoryTag, self, &NUV_KeyBoardViewController::buttonAction);
    cleanHistoryImage_->setImage(trash, ui::ControlStateNormal);
    historyHeader_->addSubview(cleanHistoryImage_);
    // The label answers through a button over it, as the image does.
    auto cleanTap =
        NUV_Category::nuv_createButton(cleanHistoryLabel_->frame(), 0, self, &NUV_KeyBoardViewController::buttonAction);
    // The same tag as the picture's button, so buttonAction treats a tap on either alike.
    cleanTap->setTag(kCleanHistoryTag);
    // Added after the label, so the button lies on top of it and receives the tap.
    historyHeader_->addSubview(cleanTap);
    return headerY + headerH;
}

// The list area down to the screen's bottom: the table, as high as its rows, and the no-data line.
void NUV_KeyBoardViewController::buildList(double listY, double W, double H) {
    auto self = sharedAs<NUV_KeyBoardViewController>();
    // Kept because reloadTableView needs it as the upper bound of the table's height.
    listAreaHeight_ = H - listY;
    listArea_ = ui::View::create(Rect{0, listY, W, listAreaHeight_});
    UQ_Skin::setUq_backgroundColorCollector(*listArea_, colorKey("UQ_hangqing_zixuan_topview_bg"));
    view()->addSubview(listArea_);

    // The scroll handling divides by this height to find the visible rows, so it has to match the
    // height the table uses.
    rowHeight_ = design_scale::scaled(56);
    // Starts with height 0; reloadTableView sets the real one from the number of rows.
    tableView_ = ui::TableView::create(Rect{0, 0, W, 0}, ui::TableViewStyle::Plain);
    tableView_->setRowHeight(rowHeight_);
    tableView_->setSeparatorStyle(NUV_SupportFunManager::shareInstance()->kbListTableSeparatorStyle == 0
                                      ? ui::TableViewCellSeparatorStyle::None
                                      : ui::TableViewCellSeparatorStyle::SingleLine);
    // The table keeps its own separator colour when the skin has none under this key.
    if (auto line = UQ_SkinCollector::currentColor("HangQing_Color_SeparatorLine"))
        tableView_->setSeparatorColor(*line);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    setSeparatorLineLeftZero();
    listArea_->addSubview(tableView_);

    noDataLabel_ =
        NUV_Category::nuv_createLable(Rect{0, 30, W, 44}, NUV_LocalizedText("keyBoard_SearchNoData"),
                                      platform::TextAlignment::Center, searchFont(), std::nullopt, std::nullopt);
    UQ_Skin::setUq_textColorCollector(*noDataLabel_, colorKey("KeyBoard_FontColor_Search"));
    // Stays hidden until a step of the list model asks for it through showNoData.
    noDataLabel_->setHidden(true);
    listArea_->addSubview(noDataLabel_);
}

std::shared_ptr<ui::View> NUV_KeyBoardViewController::makeHeader(double y, double height, const std::string& titleKey,
                                                                 bool skinTitleColor) {
    // Builds a full-width header with the title at the left and a one-point line inside its lower
    // edge: for a height of 35 the line lies at 34. The header is added to the screen here, so the
    // caller just keeps the pointer.
    const double W = design_scale::screenWidth();
    auto header = ui::View::create(Rect{0, y, W, height});
    UQ_Skin::setUq_backgroundColorCollector(*header, colorKey("FSKLine_Detail_FQ_Back_Color_Nor"));
    auto title = NUV_Category::nuv_createLable(Rect{design_scale::scaled(10), 0, 100, height},
                                               NUV_LocalizedText(titleKey), platform::TextAlignment::Left,
                                               platform::Font::systemFont(13), hexGrey(), std::nullopt);
    // The flag picks the skin's colour key for the title, which differs between the two headers.
    UQ_Skin::setUq_textColorCollector(
        *title, colorKey(skinTitleColor ? "FSKLine_Detail_FQ_Title_Color_Nor" : "Gen_Label_Text_level2"));
    header->addSubview(title);
    auto line = ui::View::create(Rect{0, height - 1, W, 1});
    UQ_Skin::setUq_backgroundColorCollector(*line, colorKey("HangQing_Color_SeparatorLine"));
    header->addSubview(line);
    view()->addSubview(header);
    return header;
}

void NUV_KeyBoardViewController::installStockCodeKeyboard() {
    // Makes a new keyboard on every call, which also brings back the stock-code layout after the
    // user has changed to another or to the system keyboard. Its keys arrive in
    // changeKeyBoardViewWith through the delegate set below.
    const double W = design_scale::screenWidth(), height = design_scale::scaled(220);
    auto keyboard = NUV_customKeyBoardView::create(Rect{0, design_scale::screenHeight() - height, W, height},
                                                   NUV_customKeyBoardView::kTypeStockCode, searchTextField_);
    keyboard->keyBoardDelegate =
        std::static_pointer_cast<NUV_customKeyBoardViewDelegate>(sharedAs<NUV_KeyBoardViewController>());
    searchTextField_->setInputView(keyboard);
    // A field that is being edited keeps showing its former keyboard until its input views are
    // reloaded.
    searchTextField_->reloadInputViews();
}

void NUV_KeyBoardViewController::setSeparatorLineLeftZero() {
    // Inset and margins are both set to zero so that the separators can begin at the left edge.
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
}

std::string NUV_KeyBoardViewController::fieldText() const { return searchTextField_->text(); }

// ---- keys and edits ----

void NUV_KeyBoardViewController::changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                                        const std::shared_ptr<ui::View>& supView) {
    // Keys are told apart by parts of their names, tested in this order: a name containing both
    // "clear" and "system" would clear. A missing key becomes an empty name, matches none of the
    // command names and goes on to the edit below.
    const std::string name = key.value_or("");
    if (contains(name, "clear")) {
        clearAction();
        return;
    }
    if (contains(name, "sure") || contains(name, "keyboardDown")) {
        // Both keys just close the keyboard; the text and the rows stay.
        searchTextField_->resignFirstResponder();
        return;
    }
    if (contains(name, "system")) {
        searchTextField_->becomeFirstResponder();
        // Without an input view the field falls back to the system keyboard. Its edits do not come
        // through this method, so the editing event is bound to textFieldEditChanged below.
        searchTextField_->setInputView(nullptr);
        searchTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
        searchTextField_->addTarget(sharedAs<NUV_KeyBoardViewController>(),
                                    &NUV_KeyBoardViewController::textFieldEditChanged, ui::ControlEventEditingChanged);
        searchTextField_->reloadInputViews();
        return;
    }
    // Commands are obeyed whatever field they come with, but an edit must belong to the search
    // field.
    if (supView.get() != searchTextField_.get()) return;
    // Comes before the edit is worked out, so a key that changes nothing restarts the delay too.
    scheduleQuoteRequest();

    // The caret's place goes along, because the user may be editing in the middle of the text.
    const auto edit =
        KeyBoardResultList::typed(fieldText(), NUV_Category::selectedRange(*searchTextField_).location, name, add);
    // No value means there is no edit to apply, so no new search is started.
    if (!edit) return;
    // The field must hold the new text before searchText runs: background rankings and delayed
    // openings are later compared with it. The caret follows the text, since its position counts
    // in the new one.
    searchTextField_->setText(edit->text);
    NUV_Category::setSelectedRange(*searchTextField_, {edit->caret, 0});
    searchText(edit->text, false);
}

void NUV_KeyBoardViewController::clickOKOnEnglishKeyBoard() { searchTextField_->resignFirstResponder(); }

void NUV_KeyBoardViewController::textFieldEditChanged(ui::TextField& field) {
    scheduleQuoteRequest();
    // The flag tells the search that the text came from the system keyboard;
    // changeKeyBoardViewWith passes false for the stock-code one.
    searchText(field.text(), true);
}

void NUV_KeyBoardViewController::scheduleQuoteRequest() {
    if (!mode().followsQuotes()) return;
    // Each edit drops the waiting request and starts the delay again, so a quick run of keys ends
    // in one request. It sends the codes that are current when the delay is over, not those at the
    // time of the key.
    if (timer_) timer_->invalidate();
    std::weak_ptr<NUV_KeyBoardViewController> weak = sharedAs<NUV_KeyBoardViewController>();
    timer_ = platform::RunLoop::main().postDelayed(kQuoteDelay, [weak] {
        if (auto self = weak.lock()) self->requestZiXuanHangQing();
    });
}

void NUV_KeyBoardViewController::searchText(const std::string& now, bool systemKeyboard) {
    // An empty field has nothing to search for, so the stored history takes the place of the
    // results.
    if (now.empty()) {
        showHistory(false);
        return;
    }
    // The background kind returns here because its rows arrive later; the other kinds are searched
    // at once on the calling thread.
    if (KeyBoardResultList::engineSearch(keyBoardDataType, now, systemKeyboard) ==
        KeyBoardEngineSearch::RankedInBackground) {
        startRanking(now);
        return;
    }
    // The rows are stored together with the text they were found for.
    list_ = {searchByDataType(now, systemKeyboard), now};
    referUIAfterSearchText(now);
}

std::optional<NUV_KeyBoardViewController::Rows> NUV_KeyBoardViewController::searchByDataType(const std::string& now,
                                                                                             bool systemKeyboard) {
    auto engine = NUV_KeyWizManager::shareInstance();
    // Asks with the same arguments as searchText, which has already taken the background kind
    // away. That case is listed to complete the switch and would share the connect-first search
    // below it.
    switch (KeyBoardResultList::engineSearch(keyBoardDataType, now, systemKeyboard)) {
    case KeyBoardEngineSearch::ShanghaiConnect: return engine->searchHGT(now);
    case KeyBoardEngineSearch::ShenzhenConnect: return engine->searchSGT(now);
    case KeyBoardEngineSearch::Ranked: return engine->search(now, false);
    case KeyBoardEngineSearch::RankedConnectFirst:
    case KeyBoardEngineSearch::RankedInBackground: break;
    }
    return engine->search(now, true);
}

void NUV_KeyBoardViewController::startRanking(const std::string& now) {
    auto engine = NUV_KeyWizManager::shareInstance();
    // The engine learns the newest text before the ranking is queued.
    engine->setSearchText(now);
    // A queue of its own for each key: a later key never waits behind an earlier ranking. The screen holds the
    // queues and lets each go on the main thread once its rows are back (a queue cannot end on its own thread).
    auto queue = std::make_shared<platform::DispatchQueue>("search.ranking");
    // Held by the screen until the main-thread step below releases it; the local pointer alone
    // would end with this method.
    rankingQueues_.push_back(queue);
    std::weak_ptr<NUV_KeyBoardViewController> weak = sharedAs<NUV_KeyBoardViewController>();
    // A plain pointer, used for comparing addresses and not for reaching the queue. A shared one
    // captured in the task could make the queue's own thread its last owner.
    const platform::DispatchQueue* ranking = queue.get();
    // Engine and text are captured by value and the screen weakly, so a ranking in progress
    // neither depends on the screen nor keeps it alive.
    queue->async([engine, now, weak, ranking] {
        auto rows = engine->dispatchSearch(now, true);
        // list_ and the views belong to the main thread, so the finished rows are passed over to
        // it.
        platform::RunLoop::main().post([rows, now, weak, ranking]() mutable {
            auto self = weak.lock();
            if (!self) return;
            // Done before the text is compared, so that a ranking whose rows are dropped releases
            // its queue as well.
            std::erase_if(self->rankingQueues_, [ranking](const auto& q) { return q.get() == ranking; });
            // A key or the clear key since then made the rows another text's.
            if (!rows || self->fieldText() != now) return;
            // Reached when the text is unchanged: rows ranked for "6" are dropped once the field
            // reads "60".
            self->list_ = {std::move(rows), now};
            self->referUIAfterSearchText(now);
        });
    });
    // Runs at once, while list_ still holds what was there before this key; the same step runs
    // again when the ranked rows are in.
    referUIAfterSearchText(now);
}

void NUV_KeyBoardViewController::showHistory(bool alwaysShowHeader) {
    // Read from the store each time, so a stock opened since the last call is included.
    const auto history = NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray();
    apply(KeyBoardResultList::withHistory(Rows(history.begin(), history.end()), alwaysShowHeader));
}

void NUV_KeyBoardViewController::referUIAfterSearchText(const std::string& now) {
    // The text is passed twice: the list model decides with it, and apply needs it for the cloud
    // query and the hidden codes.
    apply(KeyBoardResultList::afterSearch(list_, mode(), keyBoardDataType, now), now);
}

void NUV_KeyBoardViewController::apply(KeyBoardListStep step, const std::string& now) {
    // The new list goes in first, because the reload, the quote codes and the openings below read
    // list_. Only the list is moved out of the step, so next stays valid.
    list_ = std::move(step.list);
    const KeyBoardListNext& next = step.next;
    // A header or no-data choice without a value leaves what is on the screen unchanged.
    if (next.header) showHeader(*next.header);
    if (next.noData) showNoData(*next.noData);
    reloadTableView();
    // Has to come before the openings are scheduled further down, or it would cancel the new one.
    if (next.cancelOpenings) cancelDelayedOpenings();
    if (next.askCloud) {
        auto engine = NUV_KeyWizManager::shareInstance();
        // Two conditions must hold: the step asks for the cloud and the engine's flag is set. The
        // flag is lowered after sending, so the next step does not send again until something
        // raises it.
        if (engine->bNeedCloudQueery()) {
            NUV_BaseDataControl::sendStockCodeCloudReq(now, this);
            engine->setBNeedCloudQueery(false);
        }
    }
    // Runs after list_ was replaced, so the quote codes are those of the new rows.
    if (next.quoteCodes) changeResultStr();
    // A step is one or the other, so at most one opening is scheduled. Both read the entries
    // directly, so a step that asks for an opening must come with a list.
    if (next.step == KeyBoardListNext::Step::OpenStock)
        scheduleOpening(kAutoOpenDelay, &NUV_KeyBoardViewController::autoToFsKLineViewController, *list_.entries);
    else if (next.step == KeyBoardListNext::Step::HandOver)
        scheduleOpening(kTradeHandOverDelay, &NUV_KeyBoardViewController::autoToTradeViewController, *list_.entries);
    if (next.hiddenCodes) superUserPop(now);
}

void NUV_KeyBoardViewController::showHeader(KeyBoardListHeader header) {
    // The two conditions are opposites, so exactly one of the headers is visible afterwards.
    historyHeader_->setHidden(header != KeyBoardListHeader::History);
    resultsHeader_->setHidden(header == KeyBoardListHeader::History);
}

void NUV_KeyBoardViewController::showNoData(bool shown) { noDataLabel_->setHidden(!shown); }

void NUV_KeyBoardViewController::reloadTableView() {
    // A list without entries counts as no rows, and the table shrinks to height 0.
    const size_t rows = list_.entries ? list_.entries->size() : 0;
    Rect frame = tableView_->frame();
    // With rows of 56, five rows give 280 points. Twenty would need 1120; in an area of 500 the
    // table stays at 500 and scrolls.
    frame.size.height = std::min(double(rows) * rowHeight_, listAreaHeight_);
    tableView_->setFrame(frame);
    tableView_->reloadData();
}

// ---- picks ----

void NUV_KeyBoardViewController::scheduleOpening(double delay, void (NUV_KeyBoardViewController::*step)(const Rows&),
                                                 const Rows& rows) {
    // The list model asks only for entries found for the text in the field.
    const std::string scheduledFor = fieldText();
    // One opening at a time: a second reply for the same text must not open the stock twice.
    cancelDelayedOpenings();
    std::weak_ptr<NUV_KeyBoardViewController> weak = sharedAs<NUV_KeyBoardViewController>();
    // The rows are copied into the callback. The caller passes a reference into list_, which may
    // hold another list by the time the delay is over.
    delayedOpenings_.push_back(platform::RunLoop::main().postDelayed(delay, [weak, step, rows, scheduledFor] {
        auto self = weak.lock();
        // A key typed in between makes the list another text's; a screen the user has left opens nothing.
        if (!self || self->fieldText() != scheduledFor || !self->view()->window()) return;
        (self.get()->*step)(rows);
    }));
}

void NUV_KeyBoardViewController::cancelDelayedOpenings() {
    for (const auto& opening : delayedOpenings_) opening->invalidate();
    delayedOpenings_.clear();
}

void NUV_KeyBoardViewController::sendRouter(const Value& data, int64_t msgID, int32_t frame) {
    sendData(data, msgID, frame);
}

void NUV_KeyBoardViewController::openRow(const Row& row, bool fromTap) {
    // The history is written first, then the search is dismissed, and the target screen is asked
    // for last. The dismissal carries "NO" here and "YES" from the cancel button.
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(*row);
    sendRouter(Value("NO"), kMsgKeyBoardDismiss, kFrameSelf);
    // In this mode the stock goes to the warning settings instead of the chart, and the navigation
    // notification is not posted, even for a tap.
    if (toWarnSetting) {
        sendRouter(rowValue(*row), kMsgWarnSetting, kFrameMe);
        return;
    }
    sendRouter(rowValue(*row), kMsgStockChart, kFrameSelf);
    // An opening that the screen started itself skips this notification.
    if (fromTap) platform::NotificationCenter::defaultCenter().post(kSettingNaviNotification);
}

void NUV_KeyBoardViewController::handOver(const Row& row) {
    // The same dismissal as in openRow, but the pick is not added to the search history.
    sendRouter(Value("NO"), kMsgKeyBoardDismiss, kFrameSelf);
    sendRouter(rowValue(*row), kMsgStockPicked, kFrameCurrentTab);
}

void NUV_KeyBoardViewController::toFSKLineViewControllerWithIndex(int64_t index) {
    // The index must belong to the present list; at() throws for one beyond its end.
    openRow(list_.entries->at(size_t(index)), true);
}

void NUV_KeyBoardViewController::toWarnSettingViewControllerWithIndex(int64_t index) {
    // The same call as for the chart: openRow itself chooses the target from toWarnSetting.
    openRow(list_.entries->at(size_t(index)), true);
}

void NUV_KeyBoardViewController::autoToFsKLineViewController(const Rows& rows) {
    // An automatic opening takes the first row of the list it was scheduled with; an empty list
    // opens nothing.
    if (!rows.empty()) openRow(rows.front(), false);
}

void NUV_KeyBoardViewController::autoToTradeViewController(const Rows& rows) {
    if (!rows.empty()) handOver(rows.front());
}

void NUV_KeyBoardViewController::superUserPop(const std::string& now) {
    for (const HiddenCode& hidden : kHiddenCodes) {
        // The whole text has to match, in either case of letters; a code inside a longer text does
        // not count.
        if (!text::equalsIgnoringCase(now, hidden.code)) continue;
        // The screens are created by class name, so their headers are not needed here. A name that
        // yields no view controller ends the search without opening anything.
        auto screen = std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(hidden.screen));
        if (!screen) return;
        presentViewController(hidden.inNavigation ? NUV_BaseNavigationController::create(screen) : screen, true);
        return;
    }
}

// ---- table ----

int64_t NUV_KeyBoardViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return list_.entries ? int64_t(list_.entries->size()) : 0;
}

std::optional<double> NUV_KeyBoardViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                   const platform::IndexPath&) {
    return rowHeight_;
}

std::shared_ptr<ui::TableViewCell>
NUV_KeyBoardViewController::tableViewCellForRowAtIndexPath(ui::TableView&, const platform::IndexPath& indexPath) {
    // Read again for each cell, so a changed setting shows at the next reload.
    rowFacts_.marks = NUV_SupportFunManager::shareInstance()->bSupportKB_GPLXBS;
    // The model works out what the row shows from the stored entry, the mode and the facts
    // gathered in rowFacts_, such as quote statuses and codes already in the list.
    const KeyBoardListRow row = KeyBoardResultList::row(*list_.entries->at(size_t(indexPath.row)), mode(), rowFacts_);
    if (row.cell == KeyBoardSearchMode::Cell::QuoteList) {
        auto cell = NUV_TGSearchTableViewCell::create(ui::TableViewCellStyle::Default, std::nullopt);
        // The click handlers find their stock in list_ by such a path, so it has to name this very
        // row.
        cell->indexPath = indexPath;
        fillQuoteListCell(*cell, row);
        return cell;
    }
    auto cell = NUV_SearchTabelViewCell::create(ui::TableViewCellStyle::Default, std::nullopt);
    cell->indexPath = indexPath;
    fillSearchCell(*cell, row);
    return cell;
}

void NUV_KeyBoardViewController::fillQuoteListCell(NUV_TGSearchTableViewCell& cell, const KeyBoardListRow& row) {
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell.fCell_Height = rowHeight_;
    cell.cellDelegate =
        std::static_pointer_cast<NUV_TGSearchTableViewCellDelegate>(sharedAs<NUV_KeyBoardViewController>());
    cell.nameString = row.name;
    cell.codeString = row.code;
    cell.bAdded = row.added;
    cell.stockStatus = row.status;
    // Comes last, once the fields the cell draws from are filled in.
    cell.reloadCellData();
}

void NUV_KeyBoardViewController::fillSearchCell(NUV_SearchTabelViewCell& cell, const KeyBoardListRow& row) {
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell.fCell_Height = rowHeight_;
    cell.cellDelegate =
        std::static_pointer_cast<NUV_SearchTabelViewCellDelegata>(sharedAs<NUV_KeyBoardViewController>());
    // The cell hides its watch-list buttons for the trade search's type.
    cell.keyBoardType = row.watchListButtons ? kTypeNormal : kTypeTrade;
    cell.nameString = row.name;
    cell.codeString = row.code;
    cell.bAdded = row.added;
    // Left untouched when the row has no mark, so the new cell keeps its initial value.
    if (row.mark) cell.stockLXBS = row.mark;
    cell.reloadCellData();
}

void NUV_KeyBoardViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const platform::IndexPath& path) {
    switch (mode().pick()) {
    // The mode decides what a tap does; with Nothing the list stays, but the keyboard still closes
    // below.
    case KeyBoardSearchMode::Pick::HandOver: handOver(list_.entries->at(size_t(path.row))); break;
    case KeyBoardSearchMode::Pick::OpenStock:
        if (toWarnSetting)
            toWarnSettingViewControllerWithIndex(path.row);
        else
            toFSKLineViewControllerWithIndex(path.row);
        break;
    case KeyBoardSearchMode::Pick::Nothing: break;
    }
    searchTextField_->resignFirstResponder();
}

void NUV_KeyBoardViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
    searchTextField_->resignFirstResponder();
    // Put back while the keyboard is closed, so the next tap into the field opens the stock-code
    // layout even if the system keyboard was in use.
    installStockCodeKeyboard();
}

// ---- watch-list ----

bool NUV_KeyBoardViewController::bAddZiXuan(const std::string& code, int64_t market) const {
    // The same lookup that viewDidLoad gives to rowFacts_, so both answer alike.
    return NUV_ZiXuanDataStroe::isZiXuan(code, market);
}

bool NUV_KeyBoardViewController::bExistInTGSourceArrWithCode(const std::string& code) const {
    const auto& codes = rowFacts_.listCodes;
    // Compares codes alone: the list holds no markets, so a code counts as present whichever
    // market it came from.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void NUV_KeyBoardViewController::SearchTabelViewCellClickAdd(const platform::IndexPath& indexPath) {
    // A reference into list_, so nothing before its last use may replace the list.
    const auto& row = *list_.entries->at(size_t(indexPath.row));
    // The local watch-list changes first, then the user is told, and the upload comes last with
    // true for an addition.
    NUV_ZiXuanDataStroe::addZiXuan(row.code(), row.market_id());
    UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("HQ_GGXQ_AddZXSucc"));
    ziXuanSynchronousWithOpeType(true, row.code(), row.market_id());
}

// The remove button takes the stock off the watch-list and uploads that, as the add button does the addition.
void NUV_KeyBoardViewController::SearchTabelViewCellClickDelete(const platform::IndexPath& indexPath) {
    const auto& row = *list_.entries->at(size_t(indexPath.row));
    NUV_ZiXuanDataStroe::deleteZiXuan(row.code(), row.market_id());
    ziXuanSynchronousWithOpeType(false, row.code(), row.market_id());
}

void NUV_KeyBoardViewController::TGSearchTabelViewCellClickAdd(const platform::IndexPath& indexPath) {
    const auto& row = *list_.entries->at(size_t(indexPath.row));
    // Remembered here so that the row counts as added when it is next drawn. An empty code is not
    // kept, though the delegate is still told.
    if (!row.code().empty()) rowFacts_.listCodes.push_back(row.code());
    // The opener is held weakly; if it is gone, the addition is not reported.
    if (auto owner = delegate.lock()) owner->NUV_KeyBoardTGAddStock(row.code(), row.name(), row.market_id());
}

// ---- controls ----

void NUV_KeyBoardViewController::clearAction() {
    // Emptied before the list changes, so that a ranking or opening still under way finds another
    // text in the field and is dropped.
    searchTextField_->setText("");
    const auto history = NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray();
    apply(KeyBoardResultList::cleared(Rows(history.begin(), history.end())));
}

void NUV_KeyBoardViewController::cleanHistory() {
    // The store is emptied before the list, so a later showHistory cannot bring the old entries
    // back.
    NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray();
    apply(KeyBoardResultList::historyCleaned());
}

void NUV_KeyBoardViewController::buttonAction(ui::Button& sender) {
    // The cancel button is known by its tag, the clear button by its address, and the two history
    // controls by the tag they share.
    if (sender.tag() == kCancelButtonTag) {
        searchTextField_->resignFirstResponder();
        // Some modes close the screen directly and without animation; the others leave it to the
        // router.
        if (mode().cancelDismissesItself())
            dismissViewControllerAnimated(false);
        else
            sendRouter(Value("YES"), kMsgKeyBoardDismiss, kFrameSelf);
    } else if (&sender == clearButton_.get()) {
        clearAction();
    } else if (sender.tag() == kCleanHistoryTag) {
        cleanHistory();
    }
}

void NUV_KeyBoardViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    NUV_BaseViewController::touchesBegan(touches, event);
    searchTextField_->resignFirstResponder();
    auto keyboard = std::dynamic_pointer_cast<NUV_customKeyBoardView>(searchTextField_->inputView());
    // A system keyboard has no custom input view, so the cast gives null and the stock-code
    // keyboard is put back. The same happens for layout "e"; any other custom layout stays as the
    // user left it.
    if (!keyboard || keyboard->numType == "e") installStockCodeKeyboard();
}

void NUV_KeyBoardViewController::didEnterBackground() {
    // Closing the keyboard and installing a new one means the user comes back to the stock-code
    // layout, whichever was open before.
    searchTextField_->resignFirstResponder();
    installStockCodeKeyboard();
}

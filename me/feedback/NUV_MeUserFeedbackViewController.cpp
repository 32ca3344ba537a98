/*
 * Runs the feedback chat: a table of records above an input bar that follows the keyboard. The
 * history is requested when the view loads, and each text sent is appended to feedbackInfoArray_
 * at once, before the server answers. Replies to both requests arrive in URLDataReceiverDidFinish,
 * which appends to the same array. The table reads its rows and heights from that array, so a
 * change to it has to be followed by reloadChatTableView, which also scrolls to the newest row.
 */
#include "me/feedback/NUV_MeUserFeedbackViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/MeBackTransition.h"
#include "me/feedback/FeedbackChatLayout.h"
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "me/feedback/NUV_FeedbackSelectRes.h"
#include "me/feedback/NUV_FeedbackTableViewCell.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(NUV_MeUserFeedbackViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;

// The result is both the table's height and the top of the input bar, so the two meet without a
// gap. A screen 667 high with a top inset of 20 gives 667 - 88 - 20 = 559.
double NUV_MeUserFeedbackViewController::tableHeight() {
    // The status bar of a notch screen is 44 high either way round.
    return design_scale::screenHeight() - 88 - design_scale::topInset();
}

void NUV_MeUserFeedbackViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    // The screen passes itself as the receiver, so the history comes back through
    // URLDataReceiverDidFinish.
    NUV_BaseDataControl::sendFeedbackSelectReq(this);
    // The observers hold a weak reference because a strong one would let the notification center
    // keep the screen alive for as long as they are registered.
    std::weak_ptr<NUV_MeUserFeedbackViewController> weak = sharedAs<NUV_MeUserFeedbackViewController>();
    auto& center = platform::NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(
        center.addObserverForName(ui::kKeyboardWillShowNotification, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShow(n);
        }));
    keyboardObservers_.push_back(
        center.addObserverForName(ui::kKeyboardWillHideNotification, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHide(n);
        }));
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_MeUserFeedbackViewController>(),
                   &NUV_MeUserFeedbackViewController::singleTapGestureCaptured);
    view()->addGestureRecognizer(tap);
}

void NUV_MeUserFeedbackViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // The screen moves its own input bar over the keyboard.
    ui::KeyboardManager::shared()->setEnable(false);
}

void NUV_MeUserFeedbackViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    // The manager is shared by the whole app, so leaving it off would affect the screens shown
    // after this one.
    ui::KeyboardManager::shared()->setEnable(true);
}

void NUV_MeUserFeedbackViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // Refreshed on every call, ahead of the check below, because row heights are measured with it;
    // the views themselves are built the first time only.
    textFont_ = NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9"));
    if (!bFirstCreateView_) return;
    feedbackInfoArray_.clear();
    const double F = frame.size.width, H = tableHeight();
    auto self = sharedAs<NUV_MeUserFeedbackViewController>();

    chatTableView_ = ui::TableView::create(Rect(0, 0, F, H), ui::TableViewStyle::Plain);
    chatTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    chatTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    chatTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    if (auto color = NUV_Skin::color("News_Color_ListCellSeparator")) chatTableView_->setBackgroundColor(*color);
    view()->addSubview(chatTableView_);

    bottInputView_ = ui::View::create(Rect(0, H, F, kInputBarHeight));
    if (auto color = NUV_Skin::color("MeFeedBack_BackColor_BottInput")) bottInputView_->setBackgroundColor(*color);
    // On a 375-point-wide frame B is 281: the box spans 44 to 325 and the send button fills the
    // last 50. The text field runs from 54 to 320, which keeps the text 10 and 5 points inside the
    // box.
    const double B = F - scaled(44) - scaled(50);
    auto box = ui::View::create(Rect(scaled(44), 7, B, 30));
    if (auto color = NUV_Skin::color("Me_Color_FeedBack_SendButt")) box->setBackgroundColor(*color);
    box->layer()->setCornerRadius(6);
    box->layer()->setBorderWidth(0);
    bottInputView_->addSubview(box);

    // The screen is the field's delegate, which is how the keyboard's Send key reaches
    // textFieldShouldReturn.
    inputTextField_ = NUV_Category::nuv_createTextFiled(Rect(scaled(44) + scaled(10), 7, B - scaled(15), 30), textFont_,
                                                        NUV_Skin::color("Me_FontColor_FeedBack_Left"),
                                                        platform::TextAlignment::Left, ui::TextBorderStyle::None,
                                                        std::nullopt, NUV_Category::kSystemKeyBoardType, false, self);
    inputTextField_->setReturnKeyType(ui::ReturnKeyType::Send);
    bottInputView_->addSubview(inputTextField_);

    auto send =
        NUV_Category::nuv_createButton(Rect(scaled(44) + B, 7, scaled(50), 30), kSendButtonTag,
                                       NUV_LocalizedText("发送"), NUV_Skin::color("Me_FontColor_FeedBack_Right"),
                                       textFont_, self, &NUV_MeUserFeedbackViewController::buttonAction);
    bottInputView_->addSubview(send);
    view()->addSubview(bottInputView_);
}

// Goes through the same layout functions as the cell's frames, so textFont_ here must match the
// cell's font.
double NUV_MeUserFeedbackViewController::getRowHeightWithData(const NUV_FeedbackInfoData& data) const {
    return FeedbackChatLayout::rowHeight(data, textFont_);
}

// Shrinks the table by the keyboard's height and puts the input bar at its new lower edge. With a
// table height of 559 and a keyboard of 216, the table becomes 343 high and the bar moves to y
// 343.
void NUV_MeUserFeedbackViewController::keyboardWillShow(const platform::Notification& notification) {
    const Rect keyboard = view()->convertRectFromView(ui::Keyboard::frameEnd(notification), nullptr);
    const double H = tableHeight(), width = view()->bounds().size.width, height = keyboard.size.height;
    // The lambda borrows the local sizes by reference, which relies on it being run before this
    // call returns.
    ui::View::animateWithDuration(ui::Keyboard::animationDuration(notification), [&] {
        chatTableView_->setFrame(Rect(0, 0, width, H - height));
        // Comes after the table's new frame, so that the scroll to the last row is worked out for
        // the visible part above the keyboard.
        reloadChatTableView();
        bottInputView_->setFrame(Rect(0, H - height, width, kInputBarHeight));
    });
}

// Puts both views back where createView placed them. The records have not changed, so there is no
// reload and the list is not scrolled to its end.
void NUV_MeUserFeedbackViewController::keyboardWillHide(const platform::Notification& notification) {
    const double H = tableHeight(), width = view()->bounds().size.width;
    ui::View::animateWithDuration(ui::Keyboard::animationDuration(notification), [&] {
        chatTableView_->setFrame(Rect(0, 0, width, H));
        bottInputView_->setFrame(Rect(0, H, width, kInputBarHeight));
    });
}

void NUV_MeUserFeedbackViewController::singleTapGestureCaptured() { inputTextField_->resignFirstResponder(); }

void NUV_MeUserFeedbackViewController::buttonAction(ui::Button& sender) {
    // The tag tells the send button apart from other buttons that may share this action.
    if (sender.tag() == kSendButtonTag) sendFeedbackInformation();
}

bool NUV_MeUserFeedbackViewController::textFieldShouldReturn(ui::TextField&) {
    sendFeedbackInformation();
    return true;
}

// Reached from the send button and from the keyboard's Send key. The text is copied out first,
// since the field is cleared at the end while the record and the request still need it.
void NUV_MeUserFeedbackViewController::sendFeedbackInformation() {
    const std::string text = inputTextField_->text();
    // An empty field shows a hint and stops here, so neither a row nor a request is made.
    if (text.empty()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("请输入反馈信息！"));
        return;
    }
    // The record stands in the chat whatever the server answers; nothing later removes it or
    // matches it with its reply.
    auto record = NUV_FeedbackInfoData::create();
    record->FEEDBACK_CONTENT = text;
    // Has to stay in the format FeedbackChatLayout::dateText parses, or the row would lose its
    // date.
    record->FEEDBACK_TIME = NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), "yyyy-MM-dd HH:mm:ss");
    feedbackInfoArray_.push_back(record);
    reloadChatTableView();
    NUV_BaseDataControl::sendFeedbackAddReq(text, this);
    inputTextField_->setText("");
}

// The table must reload before it scrolls, because the row scrolled to may be one it does not know
// yet.
void NUV_MeUserFeedbackViewController::reloadChatTableView() {
    chatTableView_->reloadData();
    // Without records the last index would be -1, which is no row; with three records the scroll
    // goes to row 2.
    if (feedbackInfoArray_.empty()) return;
    chatTableView_->scrollToRowAtIndexPath(platform::IndexPath::forRow(int64_t(feedbackInfoArray_.size()) - 1, 0),
                                           ui::TableViewScrollPosition::Bottom, true);
}

int64_t NUV_MeUserFeedbackViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(feedbackInfoArray_.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_MeUserFeedbackViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const platform::IndexPath& ip) {
    // The cast gives null both when no cell is waiting for reuse and when the cell is of another
    // class, and either case creates a new one.
    auto cell = std::dynamic_pointer_cast<NUV_FeedbackTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_FeedbackTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = NUV_FeedbackTableViewCell::create(ui::TableViewCellStyle::Default,
                                                 std::string(NUV_FeedbackTableViewCell::kReuseIdentifier));
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        cell->setBackgroundColor(platform::Color::clearColor());
    }
    // A row outside the array returns the cell without loading a record, matching the height of 0
    // it is given below.
    if (ip.row >= 0 && ip.row < int64_t(feedbackInfoArray_.size()))
        cell->reloadTableViewCellWithData(*feedbackInfoArray_[size_t(ip.row)]);
    return cell;
}

std::optional<double>
NUV_MeUserFeedbackViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                   const platform::IndexPath& indexPath) {
    // Checked before the array is indexed, as the index is converted to an unsigned type there.
    if (indexPath.row < 0 || indexPath.row >= int64_t(feedbackInfoArray_.size())) return 0.0;
    return getRowHeightWithData(*feedbackInfoArray_[size_t(indexPath.row)]);
}

void NUV_MeUserFeedbackViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const platform::IndexPath&) {
    // A tap on a row puts the keyboard away, as a tap elsewhere on the view does.
    inputTextField_->resignFirstResponder();
}

void NUV_MeUserFeedbackViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    // The type of the unpacked data tells which request was answered. Records of the history keep
    // their received order and go after whatever the array already holds.
    if (auto history = reply->dataAs<NUV_FeedbackSelectRes>()) {
        if (history->feedbackArray)
            feedbackInfoArray_.insert(feedbackInfoArray_.end(), history->feedbackArray->begin(),
                                      history->feedbackArray->end());
    } else if (auto answer = reply->dataAs<NUV_FeedbackAddRes>()) {
        // This record carries REPLY_CONTENT alone, so the reply becomes a row of its own with a
        // left bubble and no date, below the feedback sent.
        if (answer->feedbackData) feedbackInfoArray_.push_back(answer->feedbackData);
    }
    // Runs for any reply that is not null, even when no record was added.
    reloadChatTableView();
}

void NUV_MeUserFeedbackViewController::navItemClickBack(platform::Object*) { popWithMeBackTransition(*this); }

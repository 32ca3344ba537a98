/*
 * Stacks strips in one place and turns them in and out of sight with layer transforms. A data
 * setter stores its list and passes it to updateTavRollingNoticeView, which rebuilds the strips if
 * needed and starts a repeating timer. Each tick animates the first two strips of itemViewArray_
 * and then moves the first to the back. Quote records arrive separately and reach index strips by
 * stock code, while taps go to the delegate by the index stored in the button's tag.
 */
#include "home/TavRollingNoticeView.h"

#include "home/TavBulletinStripView.h"
#include "home/TavIndicatorStripView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Transform3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "quote.pb.h"
#include "widgets/TavMarqueeTextLabel.h"

#include <cmath>
#include <numbers>

namespace ui = platform::ui;

namespace {
// A translation in the layer's own coordinates, then the turn about the horizontal axis.
platform::Transform3D drum(double angle, double ty, double tz) {
    return platform::Transform3D::translation(0, ty, tz).rotated(angle, 1, 0, 0);
}
// An upper limit: five entries give three strips, two entries give two.
constexpr size_t kIndexStrips = 3;
} // namespace

platform::Transform3D TavRollingNoticeView::facingTransform(double height) { return drum(0, 0, -height / 2); }
// Turned a quarter, the strip stands edge-on and shows no face. For a height of 30 it is moved by
// -15 in y and in z; leavingTransform mirrors the angle and the y shift.
platform::Transform3D TavRollingNoticeView::waitingTransform(double height) {
    return drum(std::numbers::pi / 2, -height / 2, -height / 2);
}
platform::Transform3D TavRollingNoticeView::leavingTransform(double height) {
    return drum(-std::numbers::pi / 2, height / 2, -height / 2);
}

TavRollingNoticeView::~TavRollingNoticeView() {
    if (timer_) timer_->invalidate();
}

void TavRollingNoticeView::initWithFrame(const platform::Rect& frame, const platform::Value& dic,
                                         const platform::ValueArray& list, int64_t type) {
    View::initWithFrame(frame);
    // Returning here leaves the type at 0, so a later update with a real type is seen as a change
    // and builds the strips.
    if (dic.isNull() && list.empty()) return;
    setClipsToBounds(true);
    currentType_ = type;
    buildStrips(type, list);
}

void TavRollingNoticeView::buildStrips(int64_t type, const platform::ValueArray& list) {
    // The whole list is kept, even entries beyond the strip limit, so a change in a fourth index
    // also counts as a different list.
    shownList_ = list;
    const platform::Rect frame(0, 0, bounds().size.width, bounds().size.height);
    if (type == kTypeIndices) {
        for (size_t i = 0; i < std::min(kIndexStrips, list.size()); ++i) {
            auto strip = TavIndicatorStripView::create(list[i], frame);
            addStrip(strip, *strip->bgButton(), i);
            // An entry without a code still gets a strip, but no record can find it. If two
            // entries share a code, the later strip takes the records.
            if (const auto* code = list[i].find("stockCode")) indexMarketViewDic_[code->asString()] = strip;
        }
    } else if (type == kTypeBulletins || type == kTypeNewShareBulletins) {
        for (size_t i = 0; i < list.size(); ++i) {
            auto strip = TavBulletinStripView::create(list[i], frame);
            addStrip(strip, *strip->bgButton(), i);
        }
    }
}

void TavRollingNoticeView::addStrip(const std::shared_ptr<TavRollingStripBaseView>& strip, ui::Control& button,
                                    size_t index) {
    // The tag is the position in the list, not in itemViewArray_, whose order changes with every
    // turn. A tap therefore still names the right entry after rolling.
    button.setTag(int64_t(index));
    button.addTarget(sharedAs<TavRollingNoticeView>(), &TavRollingNoticeView::btnAction, ui::ControlEventTouchUpInside);
    const double height = bounds().size.height;
    strip->layer()->setTransform(index == 0 ? facingTransform(height) : waitingTransform(height));
    addSubview(strip);
    itemViewArray_.push_back(strip);
}

void TavRollingNoticeView::setMarketIndexDataSource(const platform::ValueArray& list) {
    marketIndexDataSource = list;
    updateTavRollingNoticeView(kTypeIndices, list);
}

// The source is stored before the rebuild because btnAction reads bulletins from it. Setting it
// also switches the band to bulletins, whatever was shown before.
void TavRollingNoticeView::setMessageSource(const platform::ValueArray& list) {
    messageSource = list;
    updateTavRollingNoticeView(kTypeBulletins, list);
}

void TavRollingNoticeView::setBulletinIPODataSource(const platform::ValueArray& list) {
    bulletinIPODataSource = list;
    updateTavRollingNoticeView(kTypeNewShareBulletins, list);
}

// A list of the type already shown is rebuilt too when it differs: taps read the new list by the strips' indexes,
// so the strips must be the new list's.
void TavRollingNoticeView::updateTavRollingNoticeView(int64_t type, const platform::ValueArray& list) {
    // An unchanged list leaves the strips, their order and the timer as they are, so this path
    // does not start a stopped roll.
    if (type == currentType_ && list == shownList_) return;
    stopTimer();
    currentType_ = type;
    // Iterates over a copy, since removing a strip changes the view's own list of children.
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(subviews())) sub->removeFromSuperview();
    itemViewArray_.clear();
    indexMarketViewDic_.clear();
    shownList_.clear();
    setClipsToBounds(true);
    buildStrips(type, list);
    if (list.empty()) return;
    // With one strip timerRun has nothing to turn, so the bulletin's text is set moving instead.
    if ((type == kTypeBulletins || type == kTypeNewShareBulletins) && itemViewArray_.size() == 1) {
        if (auto strip = std::dynamic_pointer_cast<TavBulletinStripView>(itemViewArray_[0]))
            strip->messageLabel->start();
    }
    startTimer();
}

void TavRollingNoticeView::setDataSource(std::vector<Record> records) {
    dataSource_ = std::move(records);
    refreshViewAndData();
}

// Records are matched by stock code, so their order does not matter here; null records and codes
// without a strip are skipped.
void TavRollingNoticeView::refreshViewAndData() {
    if (currentType_ != kTypeIndices) return;
    for (const auto& record : dataSource_) {
        if (!record) continue;
        auto it = indexMarketViewDic_.find(record->stock_code());
        if (it != indexMarketViewDic_.end()) it->second->updateIndicatorWith(*record);
    }
}

void TavRollingNoticeView::startTimer() {
    if (interval == 0) interval = kDefaultInterval;
    // Ends any earlier timer so that two never drive the strips at once. A changed interval
    // reaches the timer's period only through a new start.
    stopTimer();
    std::weak_ptr<TavRollingNoticeView> weak = sharedAs<TavRollingNoticeView>();
    timer_ = platform::RunLoop::main().scheduleTimer(double(interval), true, [weak](platform::Timer&) {
        if (auto me = weak.lock()) me->timerRun();
    });
}

void TavRollingNoticeView::stopTimer() {
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}

// Tells whether the timer is running, which is also true for a single strip that does not turn.
bool TavRollingNoticeView::isRolling() const { return timer_ && timer_->isValid(); }

// One turn: strips A, B, C become B, C, A, but only once the animation has completed. Until then A
// stays at the front.
void TavRollingNoticeView::timerRun() {
    if (itemViewArray_.size() < 2) return;
    const double height = bounds().size.height;
    auto outgoing = itemViewArray_[0];
    auto incoming = itemViewArray_[1];
    std::weak_ptr<TavRollingNoticeView> weak = sharedAs<TavRollingNoticeView>();
    // The default interval of 2 gives a one-second animation, which ends before the next tick.
    ui::View::animateWithDuration(
        double(interval / 2),
        [outgoing, incoming, height] {
            outgoing->layer()->setTransform(leavingTransform(height));
            incoming->layer()->setTransform(platform::Transform3D::identity());
        },
        [weak, outgoing, height](bool) {
            // Moves the strip from the leaving side back to the waiting side, so that its next
            // entry starts from there. It is edge-on in both places.
            outgoing->layer()->setTransform(waitingTransform(height));
            auto me = weak.lock();
            // A rebuild meanwhile brought other strips: they keep their own order.
            if (!me || me->itemViewArray_.empty() || me->itemViewArray_.front() != outgoing) return;
            me->itemViewArray_.erase(me->itemViewArray_.begin());
            me->itemViewArray_.push_back(outgoing);
        });
}

void TavRollingNoticeView::btnAction(ui::Control& sender) {
    const int64_t index = sender.tag();
    if (index < 0 || size_t(index) >= itemViewArray_.size()) return;
    // Keeps this view alive until the method ends, even if the delegate lets go of it during the
    // call.
    auto keep = shared_from_this();
    auto d = delegate.lock();
    if (!d) return;
    if (currentType_ == kTypeBulletins || currentType_ == kTypeNewShareBulletins) {
        // Both bulletin types share this path, but each reads its own source list, the one its
        // strips were built from.
        const auto& list = currentType_ == kTypeBulletins ? messageSource : bulletinIPODataSource;
        if (size_t(index) >= list.size()) return;
        d->tavRollingNoticeViewSelectActionAtIndex(index, list[size_t(index)], currentType_);
    } else if (currentType_ == kTypeIndices) {
        // An index tap is dropped when no record stands at that position, because the dictionary
        // for the delegate is made from the record.
        if (size_t(index) >= dataSource_.size() || !dataSource_[size_t(index)]) return;
        const auto& record = *dataSource_[size_t(index)];
        d->tavRollingNoticeViewSelectActionAtIndex(index,
                                                   platform::Value::dictionary({{"marketID", record.marketid()},
                                                                                {"stockName", record.stock_name()},
                                                                                {"stockCode", record.stock_code()},
                                                                                {"stockType", record.wtype()}}),
                                                   kTypeIndices);
    }
}

#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
struct Transform3D;
} // namespace platform
namespace platform::ui {
class Control;
}
namespace protobuf {
class stock_details_data;
}
class TavIndicatorStripView;
class TavRollingStripBaseView;

class TavRollingNoticeViewDelegate {
public:
    virtual ~TavRollingNoticeViewDelegate() = default;
    virtual void tavRollingNoticeViewSelectActionAtIndex(int64_t index, const platform::Value& dic, int64_t type) = 0;
};

// The one-line band under the home page's shortcut grid, rolling through its strips like the faces of a turning
// drum: the three main indices (type 1), or bulletins (type 2, or 4 with the day's new-share line). A turn every
// `interval` seconds, animated for half of it; a single bulletin does not roll but scrolls its text sideways. Whoever
// discards the view stops it first (`stopTimer`); the timer holds only a weak reference all the same. Main thread
// only.
class TavRollingNoticeView : public platform::ui::View {
    APP_OBJECT(TavRollingNoticeView, platform::ui::View)
public:
    static constexpr int64_t kTypeIndices = 1;
    static constexpr int64_t kTypeBulletins = 2;
    static constexpr int64_t kTypeNewShareBulletins = 4;
    static constexpr int64_t kDefaultInterval = 2;

    using Record = std::shared_ptr<const protobuf::stock_details_data>;

    ~TavRollingNoticeView() override;

    // With a dictionary or a non-empty list the strips of the type are built at once (type 1: the first three
    // entries); the roll does not start here.
    void initWithFrame(const platform::Rect& frame, const platform::Value& dic, const platform::ValueArray& list,
                       int64_t type);
    using platform::ui::View::initWithFrame;

    void setMarketIndexDataSource(const platform::ValueArray& list);
    void setMessageSource(const platform::ValueArray& list);
    void setBulletinIPODataSource(const platform::ValueArray& list);
    // Rebuilds the strips when the type or the list differs from what is shown, and rolls a non-empty list.
    void updateTavRollingNoticeView(int64_t type, const platform::ValueArray& list);
    // Index quote records: each fills the strip of its stock code while indices are shown.
    void setDataSource(std::vector<Record> records);
    const std::vector<Record>& dataSource() const { return dataSource_; }

    void startTimer();
    void stopTimer();
    bool isRolling() const;
    void timerRun();
    void btnAction(platform::ui::Control& sender);
    void refreshMarketNoticeView(const platform::Value&) {}

    // The layer transforms of the drum: the strip in view, a waiting one, and the outgoing one at the turn's end.
    static platform::Transform3D facingTransform(double height);
    static platform::Transform3D waitingTransform(double height);
    static platform::Transform3D leavingTransform(double height);

    int64_t currentType() const { return currentType_; }
    const std::vector<std::shared_ptr<TavRollingStripBaseView>>& itemViewArray() const { return itemViewArray_; }
    const std::map<std::string, std::shared_ptr<TavIndicatorStripView>>& indexMarketViewDic() const {
        return indexMarketViewDic_;
    }

    int64_t interval = 0;
    std::weak_ptr<TavRollingNoticeViewDelegate> delegate;
    platform::ValueArray messageSource;
    platform::ValueArray bulletinIPODataSource;
    platform::ValueArray marketIndexDataSource;

protected:
    TavRollingNoticeView() = default;
    using platform::ui::View::init;
    void init(const platform::Rect& frame, const platform::Value& dic, const platform::ValueArray& list, int64_t type) {
        initWithFrame(frame, dic, list, type);
    }

private:
    void buildStrips(int64_t type, const platform::ValueArray& list);
    void addStrip(const std::shared_ptr<TavRollingStripBaseView>& strip, platform::ui::Control& button, size_t index);
    void refreshViewAndData();

    std::shared_ptr<platform::Timer> timer_;
    int64_t currentType_ = 0;
    platform::ValueArray shownList_;
    std::vector<Record> dataSource_;
    std::vector<std::shared_ptr<TavRollingStripBaseView>> itemViewArray_;
    std::map<std::string, std::shared_ptr<TavIndicatorStripView>> indexMarketViewDic_;
};

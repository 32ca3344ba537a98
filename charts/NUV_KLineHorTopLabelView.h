#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace protobuf {
class stock_united_rep;
class stock_kline_data;
} // namespace protobuf
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class NUV_KLineHorTopLabelViewDelegate;

// A two-line header for the K-line mode of the landscape chart screen: the stock's name, latest price, the day's
// volume and the time of the data with a close button above; one bar's date, high, open, low, close and change
// percentage below. The screen keeps it fed but off screen.
class NUV_KLineHorTopLabelView : public platform::ui::View {
    APP_OBJECT(NUV_KLineHorTopLabelView, platform::ui::View)

public:
    static constexpr int64_t kCloseButtonTag = 10001;

    std::weak_ptr<NUV_KLineHorTopLabelViewDelegate> delegate;
    std::shared_ptr<protobuf::stock_united_rep> data;
    int64_t KLineType = 0;
    std::vector<protobuf::stock_kline_data> kLineDataArr; // oldest first

    void initWithFrame(const platform::Rect& frame) override;
    void createInforLabel(const platform::Rect& frame);
    void reSetSubViewFrame(const platform::Rect& frame);
    // The upper line from a reply.
    void setData(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    // The lower line from the bar at the index, or the newest bar for an index outside the list.
    void setCurrSelectIndex(int64_t index);
    // Minute periods show the bars' times.
    bool showTime() const;
    void closeButtonClick();

    // The labels, for the host's tests.
    std::shared_ptr<platform::ui::Label> maxCJTitle_, topTimeTitle_, highTitle_, openTitle_, closeTitle_, lowTitle_,
        zdfTitle_;
    std::shared_ptr<platform::ui::Label> nameLabel_, zxjLabel_, maxCJLabel_, topTimeLabel_, botTimeLabel_,
        botHightLabel_, botOpenLabel_, botCloseLabel_, botLowLabel_, botZDFLabel_;
    std::shared_ptr<platform::ui::Button> closeButton_; // kCloseButtonTag

protected:
    NUV_KLineHorTopLabelView() = default;
};

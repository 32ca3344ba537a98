#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace protobuf {
class stock_united_rep;
class stock_timeDivision_data;
} // namespace protobuf
namespace platform {
class Color;
class GraphicsContext;
class Timer;
} // namespace platform
namespace platform::ui {
class GestureRecognizer;
class Label;
class Layer;
} // namespace platform::ui
class NFloat;
class NUV_FSViewDelegate;

// The intraday (time-sharing) chart of one stock: a price grid with the previous close as its dashed middle line,
// the latest-price line over a shaded area, the average-price line, price and percentage labels, the trading hours
// under the grid, a volume panel and a pulsing marker on the last point. Type 1 is the portrait chart (any
// finished touch asks the host for the landscape screen); type 0 the landscape chart, where a long press shows a
// cross line with its labels and an average-price read-out and a double tap asks to go back. The view never
// requests data: the host sets each reply and asks for a redraw. The labels are subviews, placed in the layout pass
// that a new reply or a move of the cross line asks for.
//
// Drawing and the scale's labels are in NUV_FSView+Drawing.cpp, the cross line and touches in
// NUV_FSView+CrossLine.cpp.
class NUV_FSView : public platform::ui::View {
    APP_OBJECT(NUV_FSView, platform::ui::View)

public:
    ~NUV_FSView() override;
    void initWithFrame(const platform::Rect& frame) override;

    int fsViewType() const { return fsViewType_; }
    // Set once by the host right after creation; the landscape type adds the double tap and the long press.
    void setFsViewType(int type);
    std::weak_ptr<NUV_FSViewDelegate> fsViewDelegate;
    const std::shared_ptr<protobuf::stock_united_rep>& basefsData() const { return basefsData_; }
    // The host calls setNeedsDisplay after it; the labels follow in the next layout pass. A reply whose points no
    // longer reach the point the cross line holds hides the cross line.
    void setBasefsData(const std::shared_ptr<protobuf::stock_united_rep>& data);
    std::shared_ptr<const protobuf::stock_timeDivision_data> touchFSData; // the point under the cross line
    int64_t nTouchFSIndext = -1;
    // The pulsing marker on the last point, made on first use.
    const std::shared_ptr<platform::ui::Layer>& flashPointLayer();
    std::shared_ptr<platform::ui::Label> label_jj_; // the average-price read-out while the cross line is held

    void setCrossLineHiddenFromCurrentView();

    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void handleTapFromRecognizer(platform::ui::GestureRecognizer& recognizer);
    void longPress(platform::ui::GestureRecognizer& recognizer);

    // The trading hours under the grid, by market id and stock type.
    static std::vector<std::string> getTimeWithMarketId(int64_t marketId, int64_t goodCode);
    // Points per trading day (the x-axis capacity).
    static int64_t getMaxDataLength(int64_t marketId, int64_t goodCode);
    static int64_t getMaxDataLength(int64_t marketId);
    // The x of the reply's quote time on a line of the width (a suspended stock's flat line).
    static double getFenShiLineLengthWithTime(const protobuf::stock_united_rep& data, double width);

    // What layout and drawing worked out, for the host and for tests.
    bool crossLineShown() const { return bShowCrossLine_; }
    int64_t maxDataLength() const { return nMaxDataLength_; }
    const platform::Rect& fsChartRect() const { return fsChartRect_; }
    const platform::Rect& volChartRect() const { return volChartRect_; }
    double padWidth() const { return fPadWidth_; }
    double leftTextWidth() const { return fLeftWZWidth_; }
    double middleHeight() const { return fMiddHigth_; }
    bool hideCountdownRunning() const;

protected:
    NUV_FSView() = default;

private:
    // The price grid's scale: the previous close u in the middle, top = u + C and bottom = u - C.
    struct Scale {
        std::shared_ptr<NFloat> u, C, top, bottom;
    };
    struct Extremes {
        const protobuf::stock_timeDivision_data* zgcj = nullptr;
        const protobuf::stock_timeDivision_data* zdcj = nullptr;
        bool empty() const { return !zgcj && !zdcj; }
    };
    Extremes getZGCJAndZDCJ() const;
    std::shared_ptr<NFloat> getMaxPrice() const;
    std::shared_ptr<NFloat> getMinPrice() const;
    // Nothing when the points give only one extreme.
    std::optional<Scale> verticalScale() const;

    // The price grid: four rows of the grid's height and one column (portrait) or four.
    struct PriceGrid {
        int columns;
        double height, rowHeight, columnWidth;
    };
    PriceGrid priceGrid() const;
    void drawFenShiView();
    void drawTables(int rows, int columns, double rowHeight, double columnWidth, platform::Point start);
    void drawFenShiLines(double height, double width, platform::Point start);
    void drawTradingVolumeView();
    void drawTradingVolumeColumn(double height, double width, platform::Point start);
    void drawCrossLine(double height, double width, platform::Point start);
    void setupAnimationInLayer(platform::ui::Layer& layer, platform::Size size, const platform::Color& tint);
    // The labels: the prices and percentages beside the grid and the trading hours under it, the volume scale, and
    // the cross line's price, percentage and time.
    void placeFenShiDataLabels();
    void placeTradingVolumeLabels();
    void placeCrossLineLabels();
    // The label in the slot, made by `make`, tagged and added on first use.
    const std::shared_ptr<platform::ui::Label>&
    labelIn(std::shared_ptr<platform::ui::Label>& slot, int64_t tag,
            const std::function<std::shared_ptr<platform::ui::Label>()>& make);
    // After a press found a point (or kept one): show the cross line at that point of the current reply, or hide
    // it when the reply no longer has the point.
    void showCrossLineAtTouchedPoint();
    void addTimerToCrosssLine();
    std::shared_ptr<NUV_FSViewDelegate> delegate() const;

    int fsViewType_ = 0;
    std::shared_ptr<protobuf::stock_united_rep> basefsData_;
    std::shared_ptr<platform::ui::Layer> flashPointLayer_;
    platform::GraphicsContext* contextRef_ = nullptr;
    double fPadWidth_ = 0;
    double fLeftWZWidth_ = 0;
    double fMiddHigth_ = 0;
    platform::Rect fsChartRect_;
    platform::Rect volChartRect_;
    std::array<std::shared_ptr<platform::ui::Label>, 5> priceLabels_;   // top to bottom
    std::array<std::shared_ptr<platform::ui::Label>, 2> percentLabels_; // the top and the bottom row's
    std::vector<std::shared_ptr<platform::ui::Label>> timeLabels_;
    std::array<std::shared_ptr<platform::ui::Label>, 3> volumeLabels_;
    std::array<std::shared_ptr<platform::ui::Label>, 3> crossLabels_; // price, percentage, time
    int64_t nMaxDataLength_ = 242;
    bool bShowCrossLine_ = false;
    double currentXCordinate_ = 0;
    double currentYCordinate_ = 0;
    bool isTouching_ = false;
    // The hide countdown: one main-loop timer, started when the finger lifts and stopped on hiding.
    std::shared_ptr<platform::Timer> hideTimer_;
};

#pragma once

#include "charts/CandleColors.h"
#include "charts/KLineIndicators.h"
#include "charts/NUV_CALayer.h"
#include "charts/NUV_KLineViewDelegate.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"
#include "quote_protocol/NFloatValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace protobuf {
class stock_kline_rep;
class stock_kline_data;
} // namespace protobuf

namespace platform {
class GraphicsContext;
class Timer;
namespace ui {
class Button;
class GestureRecognizer;
class Label;
} // namespace ui
} // namespace platform

// The candlestick chart of one stock: candles with moving-average lines and their value row, price (and in
// landscape percentage) axis values, a date row and one indicator panel below. It draws in six layers so that a
// change redraws only what it affects; in landscape it zooms with two fingers, scrolls into history with one and
// shows a cross line on a long press. It never asks for data: the host hands it every reply with setKlineRep.
//
// Split by concern: this file's .cpp holds state, layout, ranges and gestures; +Drawing the main chart's painting;
// +Indicators the bars' indicator slots and the moving-average lists (the arithmetic is in charts/KLineIndicators);
// +Panels the indicator panel's painting.
class NUV_KLineView : public platform::ui::View, public NUV_CALayerDelegate {
    APP_OBJECT(NUV_KLineView, platform::ui::View)
public:
    ~NUV_KLineView() override;

    // Indicator numbers of the bottom panel.
    enum ZhiBiao : int {
        VOL = 0,
        MACD = 1,
        DMI = 2,
        WR = 3,
        BOLL = 4,
        KDJ = 5,
        OBV = 6,
        RSI = 7,
        SAR = 8,
        DMA = 9,
        VR = 10,
        CR = 11
    };

    // ---- configuration ----
    int KLineDirect() const { return KLineDirect_; } // 1 portrait, 0 landscape
    // Landscape adds the pinch, long-press and pan recognisers (once), then lays out again.
    void setKLineDirect(int direct);
    int zhiBiaoType() const { return zhiBiaoType_; }
    void setZhiBiaoType(int type);
    std::vector<int> zhiBiaoTypeArray; // what a tap on the indicator panel cycles through
    std::weak_ptr<NUV_KLineViewDelegate> delegate;
    const std::shared_ptr<protobuf::stock_kline_rep>& klineRep() const { return klineRep_; }
    void setKlineRep(const std::shared_ptr<protobuf::stock_kline_rep>& rep);
    std::shared_ptr<protobuf::stock_kline_rep> volKlineRep; // the reply as handed over: the volume panel reads it
    int64_t KLineType = 0;                                  // period code of the bars
    bool bIsHK = false;
    bool bClickOtherSeg = false;
    std::string historyToDate, historyTime;
    std::vector<std::shared_ptr<platform::Object>> arrKXDatas; // kept for the landscape host; never read here
    std::function<void(bool)> block;
    const std::shared_ptr<platform::ui::Button>& FQButton();
    const std::shared_ptr<platform::ui::Button>& JXSeletcButton();

    void fqButtonClick();     // runs block with YES
    void pushToSettingPage(); // tells the delegate SetButtonClick
    void setDefaultScaleHor();
    void setDefaultScaleVer();
    void setDefaultSwiped();
    void KLineViewFuQuanButtonSelectIndex(int64_t index);
    void setCrossLineHiddenFromCurrentView();

    // ---- queries ----
    double getItemWidth() const { return itemWidth_; }
    int64_t numberOfShowing() const;
    // The bar under the cross line while it shows, else the newest bar; null without bars.
    const protobuf::stock_kline_data* getShowCrossLineKLineData() const;
    double recalculateFloat(double x) const;

    // ---- ranges ----
    void calculateParam();
    void calculateDateLine();

    // ---- indicators (+Indicators) ----
    void calculateTechValueFromIndex(int64_t from, int64_t to);
    void calculateCustomMA();
    // A bar's indicator slots: what the indicators wrote into it, else the reply's own words (not kept). Empty for
    // an index outside the bars.
    std::vector<NFloatValue> fTechArray(int64_t bar) const;
    // The moving-average lists of the five settings (closes of 1, 5, 10 and 30 from the reply) and their colours.
    std::vector<std::vector<NFloatValue>> array_MALines;
    std::vector<std::optional<platform::Color>> array_colors;

    // ---- layer drawing ----
    void NUV_CALayerDrawLayer(NUV_CALayer& layer, platform::GraphicsContext& context) override;

    // ---- state read by the drawing and by tests ----
    int64_t pos_ = -1;
    int64_t nKLineCount_ = 0;
    int64_t lastDataNum = 0;
    int64_t historyDatatrigger = 0;
    bool bSwiped = false;
    NFloatValue maxPrice_, minPrice_, maxZDF_, minZDF_, maxCJL_, maxTech_, minTech_;
    std::vector<int64_t> array_DateLineArr_;
    bool bShowCrossLine_ = false;
    int64_t nCrossIndex_ = 0;
    double fCrossIndexXPos_ = 0, fCrossIndexYPos_ = 0;
    bool isTouching_ = false;
    int64_t timerNum_ = 5;
    platform::Rect kLineChartRect_, kLineMARect_, fuQuanButtonRect_, volChartRect_, maTextRect_, jxButtomRect_;
    std::shared_ptr<NUV_CALayer> gridLayer_, zbLayer_, kLineLayer_, KLineMALayer_, crossLayer_, fuQuanLayer_;
    std::shared_ptr<platform::ui::View> changeZBlayerView_;
    std::array<std::shared_ptr<platform::ui::Label>, 5> label_KLineValue_;      // label_KLineValue1_ … 5_
    std::array<std::shared_ptr<platform::ui::Label>, 5> rightlabel_KLineValue_; // rightlabel_KLineValue1_ … 5_
    std::shared_ptr<platform::ui::Label> label_VOLValue1_, label_VOLValue2_, label_ZbLabel_;
    std::shared_ptr<platform::ui::Label> label_CrossLineLeft, label_CrossLineRight, label_CrossLineBottom;

    // ---- gestures (landscape) ----
    void tap(platform::ui::GestureRecognizer& recognizer);
    void scale(platform::ui::GestureRecognizer& recognizer);
    void pan(platform::ui::GestureRecognizer& recognizer);
    void longPress(platform::ui::GestureRecognizer& recognizer);
    void changeZbType();
    void addTimerToCrosssLine();
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    void layoutSubviews() override;

    // ---- drawing (+Drawing, +Panels) ----
    void drawGrid(platform::GraphicsContext& context);
    void drawKLine(platform::GraphicsContext& context);
    void drawKLineMA(platform::GraphicsContext& context);
    void drawCrossLine(platform::GraphicsContext& context);
    void drawFuQuan(platform::GraphicsContext& context);
    void drawVol(platform::GraphicsContext& context);
    void drawMACD(platform::GraphicsContext& context);
    void drawDMI(platform::GraphicsContext& context);
    void drawWR(platform::GraphicsContext& context);
    void drawBOLL(platform::GraphicsContext& context);
    void drawKDJ(platform::GraphicsContext& context);
    void drawOBV(platform::GraphicsContext& context);
    void drawRSI(platform::GraphicsContext& context);
    void drawSAR(platform::GraphicsContext& context);
    void drawDMA(platform::GraphicsContext& context);
    void drawVR(platform::GraphicsContext& context);
    void drawCR(platform::GraphicsContext& context);
    // A polyline (mode 0) or bars from the zero line (mode 1) of values placed one per visible bar.
    void drawChartLine(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                       const std::optional<platform::Color>& color, const platform::Rect& rect, NFloatValue max,
                       NFloatValue min, int64_t showing, int64_t mode, platform::GraphicsContext& context);
    // The same with bars and lines allowed above and below the area (only x is tested).
    void drawMACDLine(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                      const std::optional<platform::Color>& color, const platform::Rect& rect, NFloatValue max,
                      NFloatValue min, int64_t showing, int64_t mode, platform::GraphicsContext& context);
    platform::Size sizeWithText(const std::string& text, const platform::Font& font) const;

protected:
    NUV_KLineView() = default;
    void init(const platform::Rect& frame = {}) { initWithFrame(frame); }
    void initWithFrame(const platform::Rect& frame) override;

private:
    // What both series drawings share; `xOnly` tests only x for the point drawn (the MACD panel's rule).
    void drawSeries(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                    const std::optional<platform::Color>& color, const platform::Rect& rect, NFloatValue max,
                    NFloatValue min, int64_t showing, int64_t mode, bool xOnly, platform::GraphicsContext& context);
    // One bar's indicator slots, kept beside the reply (a reply's messages cannot carry them): the values the
    // indicators wrote, or none yet (the reply's words are read then).
    struct TechSlots {
        std::array<NFloatValue, 3> value{};
        uint8_t count = 0;
        bool attached = false;
    };
    // The store: slots 0-2 of bar i take the values given; the panel's range follows bars from `start` on.
    void setTech(const NFloatValue* v0, const NFloatValue* v1, const NFloatValue* v2, int64_t i, int64_t start);
    TechSlots& slotsOf(int64_t bar);
    // The bars' fields as values.
    NFloatValue highOf(int64_t i) const;
    NFloatValue lowOf(int64_t i) const;
    NFloatValue closeOf(int64_t i) const;
    NFloatValue openOf(int64_t i) const;
    NFloatValue volumeOf(int64_t i) const;
    const protobuf::stock_kline_data* bar(int64_t i) const;
    void decodeBars();
    kline_indicators::Bars fields_;
    // The bar colours of the current skin type, read once rather than on every drawing.
    const CandleColors& candleColors();
    std::optional<CandleColors> candleColors_; // read at the first drawing, not when the view is made

    void createYValueLabels();
    // The axis values inside the candle area and the indicator panel: each as tight as its text, on the chart's
    // own background, so that the candles and bars under it do not run through its figures.
    void backInPlotLabels();
    void markDataLayers();
    void markCrossLayers();
    void hideCrossLineIfShown();
    int64_t crossIndexAt(double x) const;
    void drawPanelTitle(const std::string& title, const std::string& titleWithValues, const std::string& titleKey,
                        const std::vector<std::pair<std::string, std::string>>& values);
    // Runs the batch and gathers the slots of the bars from pos_ into the work arrays; the number of bars walked.
    int64_t panelSeries(bool vrWindow, size_t slots, bool needThree);
    struct PanelLines;
    void drawLinePanel(const PanelLines& panel, platform::GraphicsContext& context);
    void setScaleLabels(bool twoDecimals);

    int KLineDirect_ = 1;
    int zhiBiaoType_ = 0;
    std::shared_ptr<protobuf::stock_kline_rep> klineRep_;
    double itemWidth_ = 5;
    std::optional<platform::Font> fYValueFont_;
    std::vector<TechSlots> techSlots_;
    std::shared_ptr<platform::ui::Button> FQButton_, JXSeletcButton_;
    std::shared_ptr<platform::Timer> crossTimer_;
    bool gesturesAdded_ = false;
    bool layersCreated_ = false;
    double pinchStartScale_ = 0;
    std::vector<NFloatValue> array_MA1, array_MA2, array_MA3;
};

#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

namespace protobuf {
class stock_united_rep;
class stock_kline_rep;
} // namespace protobuf
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class NUV_FSHorTopLabelViewDelegate;
class UQ_SkinCollector;

// The header of the landscape chart screen in both modes: name and code, latest price with its change, and open,
// volume, high, previous close, amount and low in two rows of three columns, with a close button. While a cross
// line is held it shows the touched time-sharing point or bar instead; replies arriving then are kept, not shown.
// Main thread only.
class NUV_FSHorTopLabelView : public platform::ui::View {
    APP_OBJECT(NUV_FSHorTopLabelView, platform::ui::View)

public:
    static constexpr int64_t kCloseButtonTag = 10001;

    std::weak_ptr<NUV_FSHorTopLabelViewDelegate> fsHorInforDelegate;

    void initWithFrame(const platform::Rect& frame) override;
    void reSetSubViewFrame(const platform::Rect& frame);

    const std::shared_ptr<protobuf::stock_united_rep>& basefsData() const { return basefsData_; }
    void setBasefsData(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    const std::shared_ptr<protobuf::stock_united_rep>& kLinedata() const { return kLinedata_; }
    void setKLinedata(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    // The screen's merged bars, oldest first.
    void setKLineData(const std::shared_ptr<protobuf::stock_kline_rep>& bars) { kLineData_ = bars; }
    bool isCorss() const { return isCorss_; }
    void setIsCorss(bool cross) { isCorss_ = cross; }
    // The touched point (K-line NO) or bar (YES) at the index, the newest one for an index past the end; the
    // latest quote while no cross line is held.
    void setCurrSelectIndex(int64_t index, bool kLine);
    void makeValue(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    static std::shared_ptr<UQ_SkinCollector> getColorWithValueString(const std::string& text);
    void closeButtonClick();

    std::shared_ptr<platform::ui::Label> nameLabel_, codeLabel_, zxjLabel_, zdLabel_, zdfLabel_;
    std::shared_ptr<platform::ui::Label> JKTitle_, JKLabel_, CJTitle_, CJLabel_, ZGTitle_, ZGLabel_;
    std::shared_ptr<platform::ui::Label> ZSTitle_, ZSLabel_, CJETitle_, CJELabel_, ZDTitle_, ZDLabel_;
    std::shared_ptr<platform::ui::Button> closeButton_;

protected:
    NUV_FSHorTopLabelView() = default;

private:
    void showVolume(const std::string& volume, const std::string& mark);
    std::shared_ptr<protobuf::stock_united_rep> basefsData_, kLinedata_;
    std::shared_ptr<protobuf::stock_kline_rep> kLineData_;
    bool isCorss_ = false;
};

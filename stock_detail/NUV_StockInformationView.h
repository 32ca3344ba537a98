#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace protobuf {
class stock_united_rep;
} // namespace protobuf
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class NUV_StockInformationViewDelegate;
class UQ_SkinCollector;

// The quote fields at the top of the portrait stock detail screen: the latest price with its change, open and
// previous close beside it, and a three-column grid of fields chosen by the kind of security (index; bond, Hong
// Kong and connect stocks, NEEQ stocks and funds; every other stock). Collapsed it shows the first two grid rows;
// a tap on the card expands it to `expandHeight`. Every data, frame or style change rebuilds all subviews.
// Main thread only.
class NUV_StockInformationView : public platform::ui::View {
    APP_OBJECT(NUV_StockInformationView, platform::ui::View)

public:
    static constexpr int64_t kMoreButtonTag = 1000;

    // Kind flags; they accumulate over the panel's life (one panel shows one stock).
    bool bIndexType_ = false;
    bool bIndexType_ZQ_ = false;
    bool bIndexType_GG_ = false;
    bool bIsRongDuan = false;
    bool bIndexType_HGT_ = false;
    bool bIndexType_SGT_ = false;
    bool bSuspended_ = false;
    bool bIndexType_SANBAN = false;
    bool bIndexType_JJ = false;
    bool bIndexType_GZNHG = false;

    std::weak_ptr<NUV_StockInformationViewDelegate> delegate;

    // The last data given: a combined quote reply, or another object (which gives titles but no values).
    const std::shared_ptr<protobuf::stock_united_rep>& inforData() const { return inforData_; }
    void setInforData(const std::shared_ptr<protobuf::stock_united_rep>& data);
    void setInforData(const std::shared_ptr<platform::Object>& data);
    void referUI();

    void setFrame(const platform::Rect& frame) override;
    double normalHeight() const { return normalHeight_; }
    void setNormalHeight(double height);
    double expandHeight() const { return expandHeight_; }
    void setExpandHeight(double height) { expandHeight_ = height; }
    bool isExpand() const { return isExpand_; }

    // Style; each setter except otherColor's and the line colour's rebuilds the panel.
    void setView_topBakcgroundView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setView_BottomBakcgroundView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setView_ContentBakcgroundView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setView_BottonmUpLine_Color(const std::shared_ptr<UQ_SkinCollector>& color) { bottomUpLineColor_ = color; }
    void setNormalMoreImageName(const std::string& name);
    void setSelectMoreImageName(const std::string& name);
    void setTitleFont(const platform::Font& font);
    void setXjFont(const platform::Font& font);
    void setZdFont(const platform::Font& font);
    void setOtherFont(const platform::Font& font);
    void setTitleColor(const std::shared_ptr<UQ_SkinCollector>& color);
    void setOtherColor(const std::shared_ptr<UQ_SkinCollector>& color) { otherColor_ = color; }

    // The tap on the card, and the host's way to toggle from its own dimming view.
    void contentViewClick();
    void changeMoreStatus();

    // The NEEQ type text of the reply's type group, parts joined by "-".
    std::string setSanBanLeiXingValue(const std::shared_ptr<protobuf::stock_united_rep>& data) const;
    // 12.500 gives 12.5.
    static std::string removeFloatAllZero(const std::string& text);
    // HHMMSS gives HH:MM:SS and HMMSS H:MM:SS; other lengths come back unchanged.
    static std::string changeTimeStr(const std::string& text);

    // What the last rebuild produced, by field index.
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    const std::vector<std::string>& valueArray() const { return valueArray_; }
    const std::vector<std::optional<platform::Font>>& fontArray() const { return FontArray_; }
    const std::vector<std::shared_ptr<UQ_SkinCollector>>& titColorArray() const { return titColorArray_; }
    // Labels of the last rebuild: titles from index 3, values from index 0.
    const std::vector<std::shared_ptr<platform::ui::Label>>& titleLabels() const { return titleLabels_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& valueLabels() const { return valueLabels_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return view_contentView_; }
    const std::shared_ptr<platform::ui::Button>& moreButton() const { return btn_moreButton; }
    const std::shared_ptr<platform::ui::View>& mengbanView() const { return mengbanView_; }
    const std::shared_ptr<platform::ui::View>& shadowStrip() const { return shadowView; }
    const std::shared_ptr<platform::ui::View>& bottomLineView() const { return viewBottomLineView; }

protected:
    NUV_StockInformationView() = default;
    void initWithFrame(const platform::Rect& frame) override;
    void init(const platform::Rect& frame, const std::shared_ptr<protobuf::stock_united_rep>& data, bool indexType);
    using View::init;

private:
    void rebuild();
    void setKindFlags(const protobuf::stock_united_rep& reply);
    void setTitleArray();
    void setValueArray();
    void setFontArray();
    void setFontColorArray();
    void buildBackground();
    void createStockInforLabelTitle();
    void createStockInforLabelValue();
    void toggle();
    // The label as tall as one line of its font at least, around the same middle, and the rows' foot moved below it.
    void fitToLine(platform::ui::Label& label);
    bool shortList() const;
    bool hongKongKind() const { return bIndexType_GG_ || bIndexType_HGT_ || bIndexType_SGT_; }

    std::shared_ptr<protobuf::stock_united_rep> inforData_;
    std::shared_ptr<platform::Object> otherData_;
    bool building_ = false;
    bool isExpand_ = false;
    double normalHeight_ = 0, expandHeight_ = 0;
    double rowsBottom_ = 0; // the foot of the lowest label in the card, from the last build
    std::vector<std::string> valueArray_, titleArray_;
    std::vector<std::optional<platform::Font>> FontArray_;
    std::vector<std::shared_ptr<UQ_SkinCollector>> titColorArray_;
    std::vector<std::shared_ptr<platform::ui::Label>> titleLabels_, valueLabels_;
    std::shared_ptr<platform::ui::View> view_contentView_, mengbanView_, shadowView, viewBottomLineView;
    std::shared_ptr<platform::ui::Button> btn_moreButton;
    std::shared_ptr<UQ_SkinCollector> topColor_, bottomColor_, contentColor_, bottomUpLineColor_, titleColor_,
        otherColor_;
    std::optional<platform::Font> titleFont_, xjFont_, zdFont_, otherFont_;
    std::string normalMoreImageName_, selectMoreImageName_;
};

#include "stock_detail/NUV_FSHorTopLabelView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_FSHorTopLabelViewDelegate.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cstdlib>

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr uint64_t kImageResolver = 1;
constexpr const char* kCloseImage = "hangqing_detailHor_back";

std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Lengths of the 375-point-high landscape design, grown with the short side only; R with the long side.
double S(double x) { return x * design_scale::widthFactor(); }
double R(double x) { return x * design_scale::screenWidthRatio(); }

std::string text(int32_t word) { return NFloat::initWithValue(word)->toString(); }

struct Layout {
    Rect name, price, code, change, percent;
    Rect titles[6], values[6];
    Rect button;
};

Layout layoutFor(const Rect& r) {
    const double w = r.size.width, h = r.size.height;
    const double F = h / 2, E = R(2), P = S(110);
    const double X0 = S(100) + P + S(33);
    const double C = (w - S(100) - P - S(20) - S(40)) / 3;
    Layout l;
    l.name = Rect{S(13), F - 24 + E, S(100), 24};
    l.price = Rect{S(100), F - 24 + E, P, 24};
    l.code = Rect{S(13), F + E, S(100), 14};
    l.change = Rect{S(100), F + E + 3, P / 2, 14};
    l.percent = Rect{S(100) + P / 2, F + E + 3, P / 2, 14};
    for (int i = 0; i < 6; ++i) {
        const double x = X0 + (i % 3) * C, y = i < 3 ? F - 14 : F + E;
        l.titles[i] = Rect{x, y, S(30), 14};
        l.values[i] = Rect{x + S(30), y, S(60), 14};
    }
    platform::Size image;
    // A skin image: the skin's folder holds it, not the bundle's root.
    if (auto picture = UQ_SkinCollector::skinCollectorWithCollectorKey(kCloseImage, kImageResolver)->uq_image())
        image = picture->size();
    l.button = Rect{w - S(10) - image.width, (h - image.height) / 2, image.width, image.height};
    return l;
}

} // namespace

void NUV_FSHorTopLabelView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    UQ_Skin::setUq_backgroundColorCollector(*this, colorOf("FSKLine_FontColor_TopViewBackgroundColor"));
    using platform::TextAlignment;
    auto make = [&](const std::string& title, TextAlignment alignment, const char* font, double size,
                    const char* colorKey) {
        auto label = NUV_PublicMethod::createLable({}, title, alignment, NUV_FontHandle::nuv_fontWithName(font, size),
                                                   std::nullopt, std::nullopt);
        UQ_Skin::setUq_textColorCollector(*label, colorOf(colorKey));
        addSubview(label);
        return label;
    };
    const char* kName = "FSKLine_FontColor_HorTitleName";
    const char* kValue = "FSKLine_FontColor_HorGPName";
    nameLabel_ = make("", TextAlignment::Left, "PingFangSC-Medium", 17, kName);
    zxjLabel_ = make("", TextAlignment::Center, "PingFangSC-Semibold", 24, kValue);
    codeLabel_ = make("", TextAlignment::Left, "PingFangSC-Regular", 15, kName);
    zdLabel_ = make("", TextAlignment::Center, "PingFangSC-Semibold", 13, kValue);
    zdfLabel_ = make("", TextAlignment::Center, "PingFangSC-Semibold", 13, kValue);

    const char* titleKeys[6] = {"HQ_List_Title_JK", "HQ_KLineHor_Title_Liang", "HQ_List_Title_ZG",
                                "HQ_List_Title_ZS", "HQ_KLineHor_Title_E",     "HQ_List_Title_ZuiDi"};
    std::shared_ptr<ui::Label>* titles[6] = {&JKTitle_, &CJTitle_, &ZGTitle_, &ZSTitle_, &CJETitle_, &ZDTitle_};
    std::shared_ptr<ui::Label>* values[6] = {&JKLabel_, &CJLabel_, &ZGLabel_, &ZSLabel_, &CJELabel_, &ZDLabel_};
    for (int i = 0; i < 6; ++i) {
        // The middle column's short titles are centred over their values.
        *titles[i] = make(NUV_LocalizedText(titleKeys[i]), i % 3 == 1 ? TextAlignment::Center : TextAlignment::Left,
                          "PingFangSC-Regular", 14, "FSKLine_Detail_topViewTitleColor");
        *values[i] = make("", TextAlignment::Left, "PingFangSC-Semibold", 14, kValue);
    }

    closeButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    closeButton_->setTag(kCloseButtonTag);
    UQ_Skin::uq_setImageCollector(*closeButton_,
                                  UQ_SkinCollector::skinCollectorWithCollectorKey(kCloseImage, kImageResolver),
                                  ui::ControlStateNormal);
    closeButton_->addTarget(sharedAs<NUV_FSHorTopLabelView>(), &NUV_FSHorTopLabelView::closeButtonClick,
                            ui::ControlEventTouchUpInside);
    addSubview(closeButton_);
    reSetSubViewFrame(frame);
}

void NUV_FSHorTopLabelView::reSetSubViewFrame(const Rect& frame) {
    const Layout l = layoutFor(frame);
    nameLabel_->setFrame(l.name);
    zxjLabel_->setFrame(l.price);
    codeLabel_->setFrame(l.code);
    zdLabel_->setFrame(l.change);
    zdfLabel_->setFrame(l.percent);
    const std::shared_ptr<ui::Label> titles[6] = {JKTitle_, CJTitle_, ZGTitle_, ZSTitle_, CJETitle_, ZDTitle_};
    const std::shared_ptr<ui::Label> values[6] = {JKLabel_, CJLabel_, ZGLabel_, ZSLabel_, CJELabel_, ZDLabel_};
    for (int i = 0; i < 6; ++i) {
        titles[i]->setFrame(l.titles[i]);
        values[i]->setFrame(l.values[i]);
    }
    closeButton_->setFrame(l.button);
    // A value the design makes lower than a line of its font (the larger screens' bold values) grows around its
    // middle, so its text is not cut.
    for (const auto& label : values) {
        Rect r = label->frame();
        const double line = label->font().lineHeight();
        if (line <= r.size.height) continue;
        r.origin.y -= (line - r.size.height) / 2;
        r.size.height = line;
        label->setFrame(r);
    }
}

void NUV_FSHorTopLabelView::setBasefsData(const std::shared_ptr<protobuf::stock_united_rep>& reply) {
    basefsData_ = reply;
    if (!isCorss_) makeValue(reply);
}

void NUV_FSHorTopLabelView::setKLinedata(const std::shared_ptr<protobuf::stock_united_rep>& reply) {
    kLinedata_ = reply;
    if (!isCorss_) makeValue(reply);
}

std::shared_ptr<UQ_SkinCollector> NUV_FSHorTopLabelView::getColorWithValueString(const std::string& value) {
    // "--" and other texts that are no number read as 0.
    const double v = std::strtod(value.c_str(), nullptr);
    return colorOf(v > 0 ? "HangQing_Color_ZDZUp" : v < 0 ? "HangQing_Color_ZDZDown" : "HangQing_Color_ZDZNormal");
}

void NUV_FSHorTopLabelView::showVolume(const std::string& volume, const std::string& mark) {
    const bool shares = mark == "HGT" || mark == "SGT" || mark == "HK";
    CJLabel_->setText(volume + NUV_LocalizedText(shares ? "HQ_GGXQ_Unit_gu" : "HQ_GGXQ_Unit_Shou"));
}

void NUV_FSHorTopLabelView::makeValue(const std::shared_ptr<protobuf::stock_united_rep>& reply) {
    if (!reply) return;
    const auto& d = reply->details_data();
    nameLabel_->setText(d.stock_name());
    codeLabel_->setText(d.stock_code());
    zxjLabel_->setText(text(d.nzjcj()));
    zdLabel_->setText(NUV_PublicMethod::stringFormatPrefix(text(d.nzd())));
    const std::string percent = NUV_PublicMethod::stringFormatPrefixAndPercent(text(d.nzdf()));
    zdfLabel_->setText(percent);
    const auto color = getColorWithValueString(text(d.nzdf()));
    for (auto* label : {&zdLabel_, &zdfLabel_, &zxjLabel_}) UQ_Skin::setUq_textColorCollector(**label, color);

    const std::string base = text(d.nzrsp());
    JKLabel_->setText(text(d.njrkp()));
    UQ_Skin::setUq_textColorCollector(*JKLabel_, NUV_PublicMethod::getColorWithValueString(text(d.njrkp()), base));
    ZSLabel_->setText(base);
    UQ_Skin::setUq_textColorCollector(*ZSLabel_, NUV_PublicMethod::getColorWithValueString(base, base));
    CJELabel_->setText(text(d.ncjje()));
    ZGLabel_->setText(text(d.nzgcj()));
    UQ_Skin::setUq_textColorCollector(*ZGLabel_, NUV_PublicMethod::getColorWithValueString(text(d.nzgcj()), base));
    ZDLabel_->setText(text(d.nzdcj()));
    UQ_Skin::setUq_textColorCollector(*ZDLabel_, NUV_PublicMethod::getColorWithValueString(text(d.nzdcj()), base));
    showVolume(text(d.ncjss()), d.pszmark());
}

void NUV_FSHorTopLabelView::setCurrSelectIndex(int64_t index, bool kLine) {
    if (!isCorss_) {
        makeValue(basefsData_);
        return;
    }
    if (kLine) {
        if (!kLineData_ || kLineData_->kline_data_arr_size() == 0) return;
        const auto& bars = kLineData_->kline_data_arr();
        const auto& bar = index >= 0 && index < bars.size() ? bars.Get(int(index)) : bars.Get(bars.size() - 1);
        zxjLabel_->setText(text(bar.nclose()));
        zdLabel_->setText(NUV_PublicMethod::stringFormatPrefix(text(bar.nzd())));
        zdfLabel_->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(text(bar.nzdf())));
        const auto color = getColorWithValueString(text(bar.nzdf()));
        for (auto* label : {&zdLabel_, &zdfLabel_, &zxjLabel_}) UQ_Skin::setUq_textColorCollector(**label, color);
        const std::string base = text(bar.nyclose());
        JKLabel_->setText(text(bar.nopen()));
        UQ_Skin::setUq_textColorCollector(*JKLabel_,
                                          NUV_PublicMethod::getColorWithValueString(text(bar.nopen()), base));
        ZSLabel_->setText(base);
        UQ_Skin::setUq_textColorCollector(*ZSLabel_, NUV_PublicMethod::getColorWithValueString(base, base));
        CJELabel_->setText(text(bar.ncjje()));
        ZGLabel_->setText(text(bar.nzgcj()));
        UQ_Skin::setUq_textColorCollector(*ZGLabel_,
                                          NUV_PublicMethod::getColorWithValueString(text(bar.nzgcj()), base));
        ZDLabel_->setText(text(bar.nzdcj()));
        UQ_Skin::setUq_textColorCollector(*ZDLabel_,
                                          NUV_PublicMethod::getColorWithValueString(text(bar.nzdcj()), base));
        showVolume(text(bar.ncjss()), kLinedata_ ? kLinedata_->details_data().pszmark() : std::string());
        return;
    }
    if (!basefsData_ || basefsData_->timedivision_data().data_arr_size() == 0) return;
    const auto& points = basefsData_->timedivision_data().data_arr();
    const auto& point = index >= 0 && index < points.size() ? points.Get(int(index)) : points.Get(points.size() - 1);
    zxjLabel_->setText(text(point.nzjcj()));
    zdfLabel_->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(text(point.nzdf())));
    zdLabel_->setText(NUV_PublicMethod::stringFormatPrefix(text(point.nzd())));
    const auto color = getColorWithValueString(text(point.nzdf()));
    for (auto* label : {&zdLabel_, &zdfLabel_, &zxjLabel_}) UQ_Skin::setUq_textColorCollector(**label, color);
    CJELabel_->setText(text(point.ncjje()));
    const std::string volume = text(point.ncjss());
    if (volume != "--") showVolume(volume, basefsData_->details_data().pszmark());
}

void NUV_FSHorTopLabelView::closeButtonClick() {
    if (auto d = fsHorInforDelegate.lock()) d->clickCloseView();
}

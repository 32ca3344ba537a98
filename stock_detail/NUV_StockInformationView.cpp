#include "stock_detail/NUV_StockInformationView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIView+UQ_AddVisuals.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_StockInformationViewDelegate.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <initializer_list>

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr uint64_t kColorResolver = 2;
// Below the lowest row of the expanded card: 14 points of card, then the card's 10-point foot.
constexpr double kRowsFoot = 24;

std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, kColorResolver);
}

std::string L(const char* key) { return NUV_LocalizedText(key); }

std::string text(int32_t word) { return NFloat::initWithValue(word)->toString(); }

// "--" reads as 0 and so stays unsigned.
std::string signedText(const std::string& t) { return std::strtod(t.c_str(), nullptr) > 0 ? "+" + t : t; }

std::string percent(const std::string& t) { return t == "--" ? t : t + "%"; }

std::string integer(int32_t v) { return std::to_string(v); }

bool among(int64_t i, std::initializer_list<int64_t> set) {
    for (auto v : set)
        if (v == i) return true;
    return false;
}

} // namespace

void NUV_StockInformationView::initWithFrame(const Rect& frame) { View::initWithFrame(frame); }

void NUV_StockInformationView::init(const Rect& frame, const std::shared_ptr<protobuf::stock_united_rep>& data,
                                    bool indexType) {
    initWithFrame(frame);
    setInforData(data);
    bIndexType_ = indexType;
}

void NUV_StockInformationView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    referUI();
}

void NUV_StockInformationView::setNormalHeight(double height) {
    normalHeight_ = height;
    Rect f = frame();
    f.size.height = height;
    setFrame(f);
}

void NUV_StockInformationView::referUI() {
    if (inforData_)
        setInforData(inforData_);
    else if (otherData_)
        setInforData(otherData_);
}

void NUV_StockInformationView::setInforData(const std::shared_ptr<protobuf::stock_united_rep>& data) {
    if (!data) return;
    inforData_ = data;
    otherData_.reset();
    setKindFlags(*data);
    rebuild();
}

void NUV_StockInformationView::setInforData(const std::shared_ptr<platform::Object>& data) {
    if (!data) return;
    otherData_ = data;
    inforData_.reset();
    rebuild();
}

void NUV_StockInformationView::setKindFlags(const protobuf::stock_united_rep& reply) {
    const auto& d = reply.details_data();
    bSuspended_ = d.bsuspended();
    const int codeType = d.wtype();
    if (codeType == 16) {
        bIndexType_ = true;
    } else if (codeType == 32) {
        bIndexType_ZQ_ = true;
        if (d.ad().zkts() != 0) bIndexType_GZNHG = true;
    } else if (codeType == 257) {
        bIndexType_ = false;
        bIndexType_HGT_ = false;
        bIndexType_GG_ = true;
        bIndexType_SGT_ = true;
    } else if (codeType == 517) {
        bIndexType_ = false;
        bIndexType_HGT_ = true;
    } else if (codeType == 529) {
        bIndexType_ = false;
        bIndexType_SGT_ = true;
    } else if (codeType == 4 || codeType == 1028 || codeType == 1029) {
        bIndexType_JJ = true;
    } else {
        bIndexType_ = false;
    }
    if (d.hcd().has_starttime()) bIsRongDuan = true;
    if (d.marketid() == 5 && codeType == 16) bIndexType_ = true;
    if (d.marketid() == 4) bIndexType_SANBAN = true;
}

bool NUV_StockInformationView::shortList() const {
    return bIndexType_ZQ_ || hongKongKind() || bIndexType_SANBAN || bIndexType_JJ;
}

void NUV_StockInformationView::rebuild() {
    // The frame changes of a build must not start another one.
    if (building_) return;
    building_ = true;
    for (const auto& view : std::vector<std::shared_ptr<View>>(subviews())) view->removeFromSuperview();
    rowsBottom_ = 0;
    setTitleArray();
    buildBackground();
    createStockInforLabelTitle();
    setValueArray();
    setFontArray();
    setFontColorArray();
    createStockInforLabelValue();
    building_ = false;
}

void NUV_StockInformationView::setTitleArray() {
    titleArray_ = {"最新价", "涨跌", "涨幅"};
    auto add = [&](std::initializer_list<const char*> keys) {
        for (auto key : keys) titleArray_.push_back(L(key));
    };
    if (bIndexType_) {
        add({"HQ_List_Title_JK", "HQ_List_Title_ZS", "HQ_GGXQ_Title_CJE", "HQ_GGXQ_Title_ZG", "HQ_GGXQ_Title_ZD",
             "HQ_GGXQ_Title_ZJS", "HQ_GGXQ_Title_PJS", "HQ_GGXQ_Title_DJS", "HQ_GGXQ_Title_CJL", "HQ_GGXQ_Title_ZF"});
        return;
    }
    if (!shortList()) {
        add({"HQ_List_Title_JK",    "HQ_List_Title_ZS",    "HQ_GGXQ_Title_CJE",  "HQ_GGXQ_Title_NP",
             "HQ_GGXQ_Title_ZG",    "HQ_GGXQ_Title_HSL",   "HQ_GGXQ_Title_WP",   "HQ_GGXQ_Title_ZD",
             "HQ_List_Title_SYL_D", "HQ_List_Title_XS",    "HQ_Status_Ceiling",  "HQ_List_Title_SYL_J",
             "HQ_List_Title_ZS_",   "HQ_Status_Limitdown", "HQ_List_Title_ZGB",  "HQ_GGXQ_Title_ZSZ",
             "HQ_List_Title_LB",    "HQ_List_Title_LTGB",  "HQ_List_Title_LTSZ", "HQ_List_Title_WB",
             "HQ_GGXQ_Title_CJL",   "HQ_GGXQ_Title_ZF",    "HQ_FSKLineHor_JJ"});
        return;
    }
    add({"HQ_List_Title_JK", "HQ_List_Title_ZS", "HQ_GGXQ_Title_CJE", "HQ_GGXQ_Title_NP", "HQ_GGXQ_Title_ZG",
         "HQ_GGXQ_Title_ZF", "HQ_GGXQ_Title_WP", "HQ_GGXQ_Title_ZD", "HQ_List_Title_SYL", "HQ_GGXQ_Title_HSL",
         "HQ_List_Title_LTSZ", "HQ_GGXQ_Title_ZSZ", "HQ_GGXQ_Title_CJL"});
    if (!inforData_) return;
    const auto& d = inforData_->details_data();
    if ((bIndexType_ZQ_ || bIndexType_JJ) && d.ad().zkts() != 0) add({"HQ_GGXQ_Title_SJZKTS"});
    if (hongKongKind()) {
        if (d.has_hcd() && d.hcd().has_cas_refprice()) add({"HQ_GGXQ_Title_SSJJCKJ"});
        if (!bIndexType_SGT_ && d.hcd().has_qty()) add({"HQ_GGXQ_Title_WPPL"});
        if (!bIndexType_SGT_ && d.hcd().has_direction()) add({"HQ_GGXQ_Title_FX"});
        if (bIsRongDuan) add({"HQ_GGXQ_Title_LJQJ", "HQ_GGXQ_Title_LJQJCKJ"});
    }
    if (bIndexType_SANBAN) add({"HQ_GGXQ_Title_LX", "HQ_GGXQ_Title_ZT"});
}

void NUV_StockInformationView::setValueArray() {
    valueArray_.clear();
    if (!inforData_) return;
    const auto& r = *inforData_;
    const auto& d = r.details_data();
    const auto& e = d.ext_d();
    const bool suspended = d.bsuspended();
    auto textS = [&](int32_t word) {
        auto f = NFloat::initWithValue(word);
        return suspended ? f->toStringFormat() : f->toString();
    };
    auto volume = [&](bool index) {
        const int codeType = d.wtype();
        if (codeType == 529 || codeType == 517 || codeType == 257 || d.marketid() == 5)
            return text(d.ncjss()) + L("HQ_GGXQ_Unit_gu");
        const std::string t = index ? text(d.ncjss()) : textS(d.ncjss());
        return t == "--" ? t : t + L("HQ_GGXQ_Unit_Shou");
    };
    auto& v = valueArray_;
    if (bIndexType_) {
        v = {text(d.nzjcj()),       signedText(text(d.nzd())), percent(signedText(text(d.nzdf()))),
             text(d.njrkp()),       text(d.nzrsp()),           text(d.ncjje()),
             text(d.nzgcj()),       text(d.nzdcj()),           integer(d.wzjs()),
             integer(d.wpjs()),     integer(d.wdjs()),         volume(true),
             percent(text(d.nzf()))};
        return;
    }
    v = {suspended ? L("HQ_Status_Suspension") : text(d.nzjcj()), signedText(textS(d.nzd())),
         percent(signedText(textS(d.nzdf())))};
    const auto& t = r.tradedetail_data();
    if (!shortList()) {
        for (const auto& s : {textS(d.njrkp()), textS(d.nzrsp()),         textS(d.ncjje()),   textS(t.nselp()),
                              textS(d.nzgcj()), percent(textS(d.nhsl())), textS(t.nbuyp()),   textS(d.nzdcj()),
                              textS(d.nsyl()),  textS(e.new_vol()),       textS(d.nlimup()),  textS(e.sylj()),
                              volume(false),    textS(d.nlimdown()),      textS(e.zgb()),     textS(d.nzsz()),
                              textS(d.nlb()),   textS(e.ltg()),           textS(d.nltp()),    textS(e.wb()),
                              volume(false),    percent(textS(d.nzf())),  textS(e.ma_price())})
            v.push_back(s);
        return;
    }
    for (const auto& s : {textS(d.njrkp()), textS(d.nzrsp()), textS(d.ncjje()), textS(t.nselp()), textS(d.nzgcj()),
                          percent(textS(d.nzf())), textS(t.nbuyp()), textS(d.nzdcj()), textS(d.nsyl()),
                          percent(textS(d.nhsl())), textS(d.nltp()), textS(d.nzsz()), volume(false)})
        v.push_back(s);
    if (bIndexType_ZQ_) {
        // A repo has no turnover; other bonds have no earnings ratio or market values.
        if (bIndexType_GZNHG)
            v[12] = "--";
        else
            v[11] = v[13] = v[14] = "--";
    }
    if ((bIndexType_ZQ_ || bIndexType_JJ) && d.ad().zkts() != 0) v.push_back(integer(d.ad().zkts()) + "天");
    if (bIndexType_SANBAN) {
        v.push_back(setSanBanLeiXingValue(inforData_));
        const std::string& status = d.gz_types().zrzt();
        if (!status.empty())
            v.push_back(status == "N"   ? "正常转让"
                        : status == "Y" ? "首日挂牌"
                        : status == "D" ? "新增股票挂牌转让"
                                        : "--");
    }
    if (hongKongKind()) {
        const auto& h = d.hcd();
        if (d.has_hcd() && h.has_cas_refprice())
            v.push_back(textS(h.cas_refprice()) + " (" + textS(h.cas_lowprice()) + "-" + textS(h.cas_upprice()) + ")");
        if (!bIndexType_SGT_ && h.has_qty()) v.push_back(textS(h.qty()));
        if (!bIndexType_SGT_ && h.has_direction()) {
            const std::string& dir = h.direction();
            v.push_back(dir == "B" ? "买盘" : dir == "S" ? "卖盘" : dir == "N" ? "平衡" : "");
        }
    }
}

std::string
NUV_StockInformationView::setSanBanLeiXingValue(const std::shared_ptr<protobuf::stock_united_rep>& data) const {
    if (!data) return "";
    const auto& g = data->details_data().gz_types();
    std::vector<std::string> parts;
    if (g.has_gzfc_type() && g.gzfc_type() == 526) parts.push_back(L("HQ_GGXQ_Value_GZFC_JCC"));
    if (g.has_gzfc_type() && g.gzfc_type() == 527) parts.push_back(L("HQ_GGXQ_Value_GZFC_CXC"));
    if (g.has_lwts_type() && g.lwts_type() == 513) parts.push_back(L("HQ_GGXQ_Value_LWTS"));
    if (g.has_gqzr_type() && g.gqzr_type() == 514) parts.push_back(L("HQ_GGXQ_Value_GQZR_XYZR"));
    if (g.has_gqzr_type() && g.gqzr_type() == 515) parts.push_back(L("HQ_GGXQ_Value_GQZR_ZSZR"));
    if (g.has_gqzr_type() && g.gqzr_type() == 516) parts.push_back(L("HQ_GGXQ_Value_GQZR_JJZR"));
    if (g.has_yxg_type() && g.yxg_type() == 528) parts.push_back(L("HQ_GGXQ_Value_YXG"));
    std::string out;
    for (const auto& part : parts) out = out.empty() ? part : out + "-" + part;
    return out;
}

void NUV_StockInformationView::setFontArray() {
    size_t count = 26;
    if (bIndexType_)
        count = 13;
    else if (hongKongKind())
        count = 17;
    else if (bIndexType_ZQ_ || bIndexType_JJ)
        count = 16;
    FontArray_.assign(count, otherFont_);
    FontArray_[0] = xjFont_;
    FontArray_[1] = FontArray_[2] = zdFont_;
}

void NUV_StockInformationView::setFontColorArray() {
    if (!inforData_) return;
    const auto& d = inforData_->details_data();
    titColorArray_.assign(FontArray_.size(), otherColor_);
    const auto change = NUV_PublicMethod::getColorWithValueString(text(d.nzdf()));
    for (size_t i = 0; i < 3; ++i) titColorArray_[i] = change;
    titColorArray_[3] = NUV_PublicMethod::getColorWithValueString(text(d.njrkp()), text(d.nzrsp()));
    if (bIndexType_) return;
    titColorArray_[6] = colorOf("Hangqing_StockInfo_NP_color");
    titColorArray_[9] = colorOf("Hangqing_StockInfo_WP_color");
}

void NUV_StockInformationView::buildBackground() {
    const double PW = bounds().size.width, PH = bounds().size.height;

    auto top = View::create(Rect{0, 0, PW, 46});
    UQ_Skin::setUq_backgroundColorCollector(*top, topColor_);
    addSubview(top);
    auto bottom = View::create(Rect{0, 46, PW, PH - 46});
    UQ_Skin::setUq_backgroundColorCollector(*bottom, bottomColor_);
    addSubview(bottom);

    mengbanView_ = View::create(bottom->frame());
    mengbanView_->setBackgroundColor(platform::Color::blackColor());
    mengbanView_->setAlpha(0.5);
    mengbanView_->setHidden(!isExpand_);
    addSubview(mengbanView_);

    shadowView = View::create(Rect{13, 46, PW - 22, PH - 55});
    UQ_Skin::setUq_backgroundColorCollector(*shadowView, contentColor_);
    UQ_AddVisuals::uq_setRadius(*shadowView, 5, platform::RectCornerBottomRight);
    shadowView->layer()->setBorderWidth(3);
    UQ_Skin::setUq_borderColorCollector(*shadowView->layer(), colorOf("HangQing_InfoBottomLine_Color"));
    shadowView->setHidden(isExpand_);
    addSubview(shadowView);

    view_contentView_ = View::create(Rect{0, 0, PW, PH - 10});
    UQ_Skin::setUq_backgroundColorCollector(*view_contentView_, contentColor_);
    NUV_PublicMethod::setCornerRadius(5, platform::Color::clearColor(), view_contentView_);
    view_contentView_->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    std::weak_ptr<NUV_StockInformationView> weak = sharedAs<NUV_StockInformationView>();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->contentViewClick();
    });
    view_contentView_->addGestureRecognizer(tap);
    addSubview(view_contentView_);

    btn_moreButton = NUV_Category::nuv_createButtonNamed(Rect{}, normalMoreImageName_, selectMoreImageName_,
                                                         kMoreButtonTag, std::nullopt, std::nullopt, std::nullopt);
    btn_moreButton->sizeToFit();
    const auto size = btn_moreButton->frame().size;
    const double CW = view_contentView_->bounds().size.width;
    btn_moreButton->setFrame(
        isExpand_ ? Rect{} : Rect{CW - 10 - size.width, (normalHeight_ - size.height) / 2, size.width, size.height});
    // Taps reach the card.
    btn_moreButton->setUserInteractionEnabled(false);
    btn_moreButton->setSelected(isExpand_);
    view_contentView_->addSubview(btn_moreButton);

    viewBottomLineView = View::create(Rect{0, 113 * design_scale::heightFactor(), PW, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*viewBottomLineView, colorOf("FSKLine_FontColor_LineViewColor"));
    viewBottomLineView->setHidden(!isExpand_);
    view_contentView_->addSubview(viewBottomLineView);
}

void NUV_StockInformationView::createStockInforLabelTitle() {
    titleLabels_.clear();
    if (titleArray_.size() <= 3) return;
    const double W = design_scale::screenWidth(), k = design_scale::heightFactor(),
                 CW = view_contentView_->bounds().size.width;
    const int m = design_scale::ratioScaled(25), g = design_scale::ratioScaled(10);
    const int col = int(W - 2 * (g + m)) / 3;
    const double c1 = m, c2 = m + g + col, c3 = m + 2 * (g + col);
    const bool zkts = inforData_ && inforData_->details_data().ad().zkts() != 0;
    double x = CW - m - col, y = 16, w = 25;
    for (size_t n = 3; n < titleArray_.size(); ++n) {
        const auto i = int64_t(n);
        auto label = NUV_PublicMethod::createLable(Rect{x, y, w, 11}, titleArray_[n], platform::TextAlignment::Left,
                                                   titleFont_, std::nullopt, platform::Color::clearColor());
        label->setNumberOfLines(1);
        fitToLine(*label);
        UQ_Skin::setUq_textColorCollector(*label, titleColor_);
        view_contentView_->addSubview(label);
        titleLabels_.push_back(label);

        if (i == 3) {
            y += 11 + 15 * k;
        } else if (i == 4) {
            y = 60 * k;
            x = c1;
            w = design_scale::ratioScaled(52);
        } else if (among(i, {5, 8, 11, 14, 17, 20, 23})) {
            x = c2;
        } else if (among(i, {6, 9, 12, 15, 18, 21, 24})) {
            x = c3;
        } else if (i == 7) {
            y += 11 + 12 * k;
            x = c1;
        } else if (i == 10) {
            y += 11 + 28 * k;
            x = c1;
        } else if (among(i, {13, 16, 19, 22, 25})) {
            y += 11 + 15 * k;
            x = c1;
        }
        // The optional rows of Hong Kong and connect stocks are wide ones on their own rows; a NEEQ stock's two
        // share one row.
        if (i == 15 && hongKongKind()) {
            y += 11 + 15 * k;
            x = c1;
            w = design_scale::ratioScaled(84);
        }
        if (bIndexType_SANBAN && i == 15) {
            y += 11 + 15 * k;
            x = c1;
        } else if (bIndexType_SANBAN && i == 16) {
            x = CW / 2;
            y -= 11 + 15 * k;
        }
        if (i >= 17 && zkts) w += 50 * k;
    }
}

void NUV_StockInformationView::createStockInforLabelValue() {
    valueLabels_.clear();
    const double W = design_scale::screenWidth(), k = design_scale::heightFactor(),
                 CW = view_contentView_->bounds().size.width;
    const int m = design_scale::ratioScaled(25), g = design_scale::ratioScaled(10), s52 = design_scale::ratioScaled(52);
    const int col = int(W - 2 * (g + m)) / 3;
    const double c1 = m, c2 = m + g + col, c3 = m + 2 * (g + col);
    const bool suspended = inforData_ && inforData_->details_data().bsuspended();
    using Align = platform::TextAlignment;
    double x = m, y = 16, w = design_scale::ratioScaled(140) - 2, h = 30;
    Align a = Align::Right;
    for (size_t n = 0; n < valueArray_.size(); ++n) {
        const auto i = int64_t(n);
        const Align alignment = i == 0 ? Align::Right : i < 3 ? Align::Left : a;
        // Rows past the ends of the font and colour lists take the plain value style.
        const auto font = n < FontArray_.size() ? FontArray_[n] : otherFont_;
        const auto color = n < titColorArray_.size() ? titColorArray_[n] : otherColor_;
        const std::string value = suspended && (i == 1 || i == 2) ? "" : valueArray_[n];
        auto label = NUV_PublicMethod::createLable(Rect{x, y, w, h}, value, alignment, font, std::nullopt,
                                                   platform::Color::clearColor());
        label->setNumberOfLines(1);
        fitToLine(*label);
        UQ_Skin::setUq_textColorCollector(*label, color);
        view_contentView_->addSubview(label);
        valueLabels_.push_back(label);

        if (i == 0) {
            x += w + 10;
            w = design_scale::ratioScaled(100);
            h = 12;
        } else if (i == 1) {
            y += h + 2 * k;
        } else if (i == 2) {
            x = CW - m - col + s52;
            w = col - s52;
            y = 14.5;
            h = 13;
            a = Align::Right;
        } else if (i == 3) {
            y += h + 12 * k;
            a = Align::Right;
        } else if (i == 4) {
            x = c1 + s52;
            y = 60 * k;
            w = col - s52;
            h = 12.5;
            a = Align::Right;
        } else if (among(i, {5, 8, 11, 14, 17, 20, 23})) {
            x = c2 + s52;
            a = Align::Right;
        } else if (among(i, {6, 9, 12, 15, 18, 21, 24})) {
            x = c3 + s52;
            a = Align::Right;
        } else if (i == 7) {
            y += h + 9.5 * k;
            x = c1 + s52;
            a = Align::Right;
        } else if (i == 10) {
            y += h + 27 * k;
            x = c1 + s52;
            a = Align::Right;
        } else if (among(i, {13, 16, 19, 22, 25})) {
            y += h + 13.4 * k;
            x = c1 + s52;
            a = Align::Right;
        }
        // The row after the wide one takes the columns' width again.
        if (i == 16 && hongKongKind()) w = col - s52;
        if (i == 15 && hongKongKind()) {
            x = design_scale::ratioScaled(119);
            w = CW - design_scale::ratioScaled(119) - m;
            // On the titles' line, as every other row (the design's 9 points left it 4 points high).
            y += h + 13.4 * k;
            a = Align::Left;
            if (W == 414 && design_scale::screenHeight() == 736) y += 5;
        }
        if (bIndexType_SANBAN && i == 15) {
            x = c1 + s52;
            w = CW / 2 - x;
            y += h + 12 * k;
            a = Align::Left;
        } else if (bIndexType_SANBAN && i == 16) {
            x = CW / 2 + s52;
            y -= h + 12 * k;
            a = Align::Left;
        }
    }
}

void NUV_StockInformationView::fitToLine(ui::Label& label) {
    Rect r = label.frame();
    const double line = label.font().lineHeight();
    if (line > r.size.height) {
        r.origin.y -= (line - r.size.height) / 2;
        r.size.height = line;
        label.setFrame(r);
    }
    rowsBottom_ = std::max(rowsBottom_, r.maxY());
}

void NUV_StockInformationView::toggle() {
    isExpand_ = !isExpand_;
    if (btn_moreButton) btn_moreButton->setSelected(isExpand_);
    Rect f = frame();
    if (isExpand_ && expandHeight_ != 0) {
        if (expandHeight_ <= normalHeight_) expandHeight_ = normalHeight_;
        // The kind's height leaves out the optional rows of a Hong Kong or connect stock (order imbalance,
        // direction, the volatility interrupt): the card grows to its lowest row, with the margin the rows keep
        // at the normal height (the card's 10-point foot and 14 points under the last row).
        expandHeight_ = std::max(expandHeight_, rowsBottom_ + kRowsFoot);
        f.size.height = expandHeight_;
    } else {
        f.size.height = normalHeight_;
    }
    // The strips, the separator and the indicator follow isExpand_ in the rebuild.
    setFrame(f);
    if (auto d = delegate.lock()) d->NUV_StockInformationViewDidClick(isExpand_);
    referUI();
}

void NUV_StockInformationView::contentViewClick() { toggle(); }

void NUV_StockInformationView::changeMoreStatus() { toggle(); }

std::string NUV_StockInformationView::removeFloatAllZero(const std::string& t) {
    // The shortest text that reads back as the same single-precision number.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::strtof(t.c_str(), nullptr));
    return std::string(buffer, result.ptr);
}

std::string NUV_StockInformationView::changeTimeStr(const std::string& t) {
    if (t.size() == 6) return t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
    if (t.size() == 5) return t.substr(0, 1) + ":" + t.substr(1, 2) + ":" + t.substr(3, 2);
    return t;
}

#define STYLE_SETTER(name, member, type)                                                                               \
    void NUV_StockInformationView::name(const type& value) {                                                           \
        member = value;                                                                                                \
        referUI();                                                                                                     \
    }
STYLE_SETTER(setView_topBakcgroundView_Color, topColor_, std::shared_ptr<UQ_SkinCollector>)
STYLE_SETTER(setView_BottomBakcgroundView_Color, bottomColor_, std::shared_ptr<UQ_SkinCollector>)
STYLE_SETTER(setView_ContentBakcgroundView_Color, contentColor_, std::shared_ptr<UQ_SkinCollector>)
STYLE_SETTER(setNormalMoreImageName, normalMoreImageName_, std::string)
STYLE_SETTER(setSelectMoreImageName, selectMoreImageName_, std::string)
STYLE_SETTER(setTitleFont, titleFont_, platform::Font)
STYLE_SETTER(setXjFont, xjFont_, platform::Font)
STYLE_SETTER(setZdFont, zdFont_, platform::Font)
STYLE_SETTER(setOtherFont, otherFont_, platform::Font)
STYLE_SETTER(setTitleColor, titleColor_, std::shared_ptr<UQ_SkinCollector>)
#undef STYLE_SETTER

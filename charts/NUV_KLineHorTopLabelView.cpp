/*
 * Builds the labels of a two-line chart header and fills them from two independent sources.
 * Creation lays out and adds the labels and the close button once; a later frame change moves
 * those same views through the same geometry routine, with other units. A reply feeds the upper
 * line, while a bar picked by index from the host's list feeds the lower one. The host sets the
 * period code and the bar list before it selects a bar, because the selection reads both. Price
 * text and its up or down colour come from the same decoded word.
 */
#include "charts/NUV_KLineHorTopLabelView.h"

#include "charts/NUV_KLineHorTopLabelViewDelegate.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/NUV_editButton.h"

#include <cstdio>

using platform::Rect;
namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Turns a packed price word into its display text. The callers compare and colour by this text, so
// "0" and "--" carry meaning in setData().
std::string text(int32_t word) { return NFloat::initWithValue(word)->toString(); }

// The value is narrowed to int, so it has to fit one; a date such as 20240115 does.
std::string number(int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d", int(value));
    return buffer;
}

// The "HH:MM" of a time given as HHMM, HMM or HHMMSS digits.
std::string clockText(std::string t) {
    // The seconds go first: "093015" becomes "0930" and then "09:30".
    if (t.size() == 6) t = t.substr(0, 4);
    // A morning time sent as a number has lost its leading zero: "930" becomes "0930", then
    // "09:30".
    if (t.size() <= 3) t = "0" + t;
    // The colon goes in before the last two digits. The size test keeps a two-character text from
    // starting with a colon, so "0", padded to "00", stays "00".
    if (t.size() > 2) t.insert(t.size() - 2, ":");
    return t;
}

// The upper line's six labels and the lower line's twelve, at the unit of each line.
struct Layout {
    Rect upper[6];
    Rect lower[12];
    Rect button;
};

// Both lines take half the frame's height. The two units are separate because creation and
// re-layout scale the lines differently. The twelfth lower rectangle stays empty, since the date
// and five pairs fill eleven.
Layout layoutFor(const Rect& frame, double upperUnit, double lowerStep) {
    const double w = frame.size.width, h = frame.size.height / 2;
    const double u = upperUnit, f = lowerStep;
    Layout l;
    const double upperX[6] = {0, 65 * u, 155 * u, 245 * u + 2, 335 * u + 2, 425 * u + 4};
    for (int i = 0; i < 6; ++i) l.upper[i] = Rect{upperX[i], 0, i == 0 ? 65 * u : 90 * u, h};
    // Date, then title and value pairs for high, open, low, close and change percentage.
    l.lower[0] = Rect{0, h, f, h};
    // A pair takes one and a half steps plus a 2-point gap between title and value, so the next
    // pair starts where this one ends. With a step of 68, the first title is at 68, its value runs
    // from 104 to 172, and the second title starts at 172.
    for (int i = 0; i < 5; ++i) {
        const double titleX = f * (1 + 1.5 * i) + 2 * i;
        l.lower[1 + 2 * i] = Rect{titleX, h, f / 2, h};
        l.lower[2 + 2 * i] = Rect{titleX + f / 2 + 2, h, f, h};
    }
    // The button is a square sized from the width alone, 23 points on a 567-point frame, and sits
    // in the top right corner.
    const double side = 23 * w / 567;
    l.button = Rect{w - side, 0, side, side};
    return l;
}

} // namespace

void NUV_KLineHorTopLabelView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    createInforLabel(frame);
}

// Each call adds a fresh set of subviews, so it belongs to creation; reSetSubViewFrame() is the
// way to change the geometry afterwards.
void NUV_KLineHorTopLabelView::createInforLabel(const Rect& frame) {
    const double u = frame.size.width / 567;
    const Layout l = layoutFor(frame, u, 68 * u);
    const auto topFont = platform::Font::systemFont(NUV_Skin::FontSize("FSKLine_FontSize_FSHorViewTop"));
    const auto botFont = platform::Font::systemFont(NUV_Skin::FontSize("FSKLine_FontSize_FSHorViewTopBot"));
    const auto normal = NUV_PublicMethod::getColorWithValueString(std::string("0"));
    const auto title = colorOf("FSKLine_FontColor_ZiDuanTitle");
    // A null collector leaves the label's colour unbound. That suits the price and bar values,
    // whose colour depends on data and is bound when the data arrives.
    auto make = [&](const Rect& r, const std::string& text, platform::TextAlignment alignment,
                    const platform::Font& font, const std::shared_ptr<UQ_SkinCollector>& color) {
        auto label = NUV_PublicMethod::createLable(r, text, alignment, font, std::nullopt, std::nullopt);
        if (color) UQ_Skin::setUq_textColorCollector(*label, color);
        addSubview(label);
        return label;
    };
    using platform::TextAlignment;
    nameLabel_ = make(l.upper[0], "", TextAlignment::Center, topFont, normal);
    zxjLabel_ = make(l.upper[1], "", TextAlignment::Right, topFont, nullptr);
    maxCJTitle_ = make(l.upper[2], NUV_LocalizedText("HQ_FSKLineHor_CJ"), TextAlignment::Right, topFont, title);
    maxCJLabel_ = make(l.upper[3], "", TextAlignment::Left, topFont, normal);
    topTimeTitle_ = make(l.upper[4], NUV_LocalizedText("HQ_GGXQ_FSMX_Time"), TextAlignment::Right, topFont, title);
    topTimeLabel_ = make(l.upper[5], "", TextAlignment::Left, topFont, normal);

    auto button = NUV_editButton::create();
    button->setFrame(l.button);
    button->editType = 2;
    button->editTitColor = NUV_Skin::color("FSKLine_Color_FSHorViewColseButt");
    button->fLineWidth = 2;
    button->fJDSJBLToWidth = 0.4 * l.button.size.width;
    button->setTag(kCloseButtonTag);
    button->addTarget(sharedAs<NUV_KLineHorTopLabelView>(), &NUV_KLineHorTopLabelView::closeButtonClick,
                      ui::ControlEventTouchUpInside);
    addSubview(button);
    closeButton_ = button;

    botTimeLabel_ = make(l.lower[0], "", TextAlignment::Center, botFont, normal);
    // A minute bar's text holds a time as well as the date and can be wider than one step; without
    // clipping it may run past the label's frame.
    botTimeLabel_->setClipsToBounds(false);
    const char* titles[5] = {"HQ_KLineHor_Title_High", "HQ_KLineHor_Title_Open", "HQ_KLineHor_Title_Low",
                             "HQ_KLineHor_Title_Close", "HQ_KLineHor_Title_ZDF"};
    std::shared_ptr<ui::Label>* titleLabels[5] = {&highTitle_, &openTitle_, &lowTitle_, &closeTitle_, &zdfTitle_};
    std::shared_ptr<ui::Label>* values[5] = {&botHightLabel_, &botOpenLabel_, &botLowLabel_, &botCloseLabel_,
                                             &botZDFLabel_};
    for (int i = 0; i < 5; ++i) {
        *titleLabels[i] = make(l.lower[1 + 2 * i], NUV_LocalizedText(titles[i]), TextAlignment::Right, botFont, title);
        *values[i] = make(l.lower[2 + 2 * i], "", TextAlignment::Left, botFont, nullptr);
    }
}

void NUV_KLineHorTopLabelView::reSetSubViewFrame(const Rect& frame) {
    // The upper line keeps the 568-point unit and the lower line the narrower step of later layouts.
    const Layout l = layoutFor(frame, frame.size.width / 568, 55 * frame.size.width / 567);
    const std::shared_ptr<ui::Label> upper[6] = {nameLabel_,  zxjLabel_,     maxCJTitle_,
                                                 maxCJLabel_, topTimeTitle_, topTimeLabel_};
    for (int i = 0; i < 6; ++i) upper[i]->setFrame(l.upper[i]);
    const std::shared_ptr<ui::Label> lower[12] = {botTimeLabel_,  highTitle_, botHightLabel_, openTitle_,
                                                  botOpenLabel_,  lowTitle_,  botLowLabel_,   closeTitle_,
                                                  botCloseLabel_, zdfTitle_,  botZDFLabel_,   nullptr};
    // Stops at eleven because the last entry is a null filler that must not be dereferenced.
    for (int i = 0; i < 11; ++i) lower[i]->setFrame(l.lower[i]);
    closeButton_->setFrame(l.button);
    closeButton_->setNeedsDisplay();
}

void NUV_KLineHorTopLabelView::setData(const std::shared_ptr<protobuf::stock_united_rep>& reply) {
    data = reply;
    // A null reply is read as an empty message, so the code below needs no null checks. The
    // references taken here point into the reply or into this local, and are used only within the
    // call.
    const protobuf::stock_united_rep empty;
    const auto& r = reply ? *reply : empty;
    const auto& d = r.details_data();
    nameLabel_->setText(d.stock_name());
    zxjLabel_->setText(text(d.nzjcj()));
    // The price is coloured by the sign of the day's change, not by the price itself.
    UQ_Skin::setUq_textColorCollector(*zxjLabel_, NUV_PublicMethod::getColorWithValueString(text(d.nzdf())));

    // A volume of nothing yet leaves the last one shown.
    const std::string volume = text(d.ncjss());
    if (volume != "0" && volume != "--") {
        const std::string& mark = d.pszmark();
        // These three markets count volume in shares; other marks get the unit for lots.
        const bool shares = mark == "HGT" || mark == "HK" || mark == "SGT";
        maxCJLabel_->setText(volume + NUV_LocalizedText(shares ? "HQ_GGXQ_Unit_gu" : "HQ_GGXQ_Unit_Shou"));
    }

    std::string t;
    if (d.has_nrqsj()) {
        t = number(d.nrqsj());
        // Keeps the trailing HHMM and drops the date digits ahead of it: "1151030" gives "1030",
        // shown as "10:30".
        if (t.size() > 4) t = t.substr(t.size() - 4);
    } else {
        // Without a time in the details, the newest bar's time stands in, and 0 when there are no
        // bars.
        const auto& bars = r.kline_data().kline_data_arr();
        t = number(bars.empty() ? 0 : bars.Get(bars.size() - 1).ntime());
    }
    topTimeLabel_->setText(clockText(t));
}

void NUV_KLineHorTopLabelView::setCurrSelectIndex(int64_t index) {
    protobuf::stock_kline_data bar;
    // The cast turns a negative index into a huge one, so a single comparison sends both kinds of
    // bad index to the newest bar. With an empty list the default bar remains and the line shows
    // its default values.
    if (uint64_t(index) < kLineDataArr.size())
        bar = kLineDataArr[size_t(index)];
    else if (!kLineDataArr.empty())
        bar = kLineDataArr.back();

    botTimeLabel_->setText(showTime() ? NUV_PublicMethod::timeFormatWithDate(bar.ndate(), bar.ntime())
                                      : number(bar.ndate()));
    // The four prices are coloured against the previous close, so an open above it shows as a rise
    // even if the bar then fell.
    const std::string base = text(bar.nyclose());
    const std::pair<const std::shared_ptr<ui::Label>*, int32_t> prices[4] = {{&botHightLabel_, bar.nzgcj()},
                                                                             {&botOpenLabel_, bar.nopen()},
                                                                             {&botLowLabel_, bar.nzdcj()},
                                                                             {&botCloseLabel_, bar.nclose()}};
    for (const auto& [label, word] : prices) {
        const std::string value = text(word);
        (*label)->setText(value);
        UQ_Skin::setUq_textColorCollector(**label, NUV_PublicMethod::getColorWithValueString(value, base));
    }
    const auto zdf = NFloat::initWithValue(bar.nzdf());
    botZDFLabel_->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(zdf));
    // The change already carries its sign, so it is coloured without a base price.
    UQ_Skin::setUq_textColorCollector(*botZDFLabel_, NUV_PublicMethod::getColorWithValueString(zdf->toString()));
}

bool NUV_KLineHorTopLabelView::showTime() const {
    // 256 is listed with the minute periods, though no period has that code.
    return KLineType == 256 || KLineType == 257 || KLineType == 259 || KLineType == 262 || KLineType == 268;
}

void NUV_KLineHorTopLabelView::closeButtonClick() {
    // The delegate is held weakly; once the host is gone, a tap does nothing.
    if (auto d = delegate.lock()) d->NUV_KLineHorTopLabelViewDidClickCloseBtn();
}

// The indicator arithmetic of the K-line chart: each indicator written into the bars' three slots with the panel's
// range, and the moving-average lists of the five settings. Every step keeps the quote number's single-precision
// arithmetic, digits and units, evaluated on values.
#include "charts/NUV_KLineView.h"

#include "me/NUV_MALineSetModel.h"
#include "me/NUV_SystemSetManager.h"
#include "platform/core/Text.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_KUtils.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>

namespace {
// The zero every step starts from: 0, no digits, no unit.
constexpr NFloatValue kZero{};
// The smallest divisor VR and CR divide by: 0.0001.
const NFloatValue kMinDivisor = NFloatValue::make(1, 4, 0);

// The means CalculateMA gives over the n values ending at each bar from `first` to `last` (first >= n - 1), each
// summed newest first from 0 in single precision with the largest digits and unit. The sums are built one window
// position at a time across all bars, so many bars' sums advance side by side, each in its own order.
std::vector<NFloatValue> windowMeans(const std::vector<NFloatValue>& values, int64_t n, int64_t first, int64_t last) {
    std::vector<NFloatValue> means(values.size(), kZero);
    if (first > last || first < n - 1 || last >= int64_t(values.size())) return means;
    const size_t count = size_t(last - first + 1);
    std::vector<float> plain(values.size());
    std::vector<uint8_t> valueDigits(values.size()), valueUnits(values.size());
    for (size_t j = 0; j < values.size(); ++j) {
        plain[j] = values[j].fValue;
        valueDigits[j] = values[j].nDigit;
        valueUnits[j] = values[j].nUnit;
    }
    std::vector<float> sums(count, 0.0f);
    std::vector<uint8_t> digits(count, 0), units(count, 0);
    for (int64_t k = 0; k < n; ++k) {
        const size_t from = size_t(first - k);
        for (size_t t = 0; t < count; ++t) sums[t] = sums[t] + plain[from + t];
        for (size_t t = 0; t < count; ++t) digits[t] = std::max(digits[t], valueDigits[from + t]);
        for (size_t t = 0; t < count; ++t) units[t] = std::max(units[t], valueUnits[from + t]);
    }
    for (size_t t = 0; t < count; ++t) means[size_t(first) + t] = NFloatValue{sums[t], digits[t], units[t]}.divInt(n);
    return means;
}
} // namespace

const protobuf::stock_kline_data* NUV_KLineView::bar(int64_t i) const {
    if (!klineRep_ || i < 0 || i >= klineRep_->kline_data_arr_size()) return nullptr;
    return &klineRep_->kline_data_arr(int(i));
}

// The bars' fields, decoded once per reply: the window sums read each bar many times.
void NUV_KLineView::decodeBars() {
    const size_t n = size_t(nKLineCount_);
    fields_.assign(n, BarFields{});
    highs_.assign(n, 0);
    lows_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto& b = klineRep_->kline_data_arr(int(i));
        fields_[i] = {NFloatValue::word(b.nopen()), NFloatValue::word(b.nzgcj()), NFloatValue::word(b.nzdcj()),
                      NFloatValue::word(b.nclose()), NFloatValue::word(b.ncjss())};
        highs_[i] = fields_[i].high.fValue;
        lows_[i] = fields_[i].low.fValue;
    }
}

NFloatValue NUV_KLineView::highOf(int64_t i) const {
    return i >= 0 && size_t(i) < fields_.size() ? fields_[size_t(i)].high : kZero;
}
NFloatValue NUV_KLineView::lowOf(int64_t i) const {
    return i >= 0 && size_t(i) < fields_.size() ? fields_[size_t(i)].low : kZero;
}
NFloatValue NUV_KLineView::closeOf(int64_t i) const {
    return i >= 0 && size_t(i) < fields_.size() ? fields_[size_t(i)].close : kZero;
}
NFloatValue NUV_KLineView::openOf(int64_t i) const {
    return i >= 0 && size_t(i) < fields_.size() ? fields_[size_t(i)].open : kZero;
}
NFloatValue NUV_KLineView::volumeOf(int64_t i) const {
    return i >= 0 && size_t(i) < fields_.size() ? fields_[size_t(i)].volume : kZero;
}

// ---- the bars' slots ----

NUV_KLineView::TechSlots& NUV_KLineView::slotsOf(int64_t i) {
    TechSlots& slots = techSlots_[size_t(i)];
    if (!slots.attached) {
        const auto* b = bar(i);
        slots.count = uint8_t(std::min(b ? b->ntech_size() : 0, 3));
        for (int k = 0; k < slots.count; ++k) slots.value[size_t(k)] = NFloatValue::word(b->ntech(k));
    }
    return slots;
}

std::vector<NFloatValue> NUV_KLineView::fTechArray(int64_t i) const {
    const auto* b = bar(i);
    if (!b || size_t(i) >= techSlots_.size()) return {};
    const TechSlots& slots = techSlots_[size_t(i)];
    if (slots.attached && slots.count > 0) return {slots.value.begin(), slots.value.begin() + slots.count};
    std::vector<NFloatValue> words;
    for (int k = 0; k < std::min(b->ntech_size(), 3); ++k) words.push_back(NFloatValue::word(b->ntech(k)));
    return words;
}

std::optional<NFloatValue> NUV_KLineView::slotValue(int64_t i, int slot) const {
    if (i < 0 || size_t(i) >= techSlots_.size()) return std::nullopt;
    const TechSlots& slots = techSlots_[size_t(i)];
    if (slots.attached) {
        if (slot < slots.count) return slots.value[size_t(slot)];
        return std::nullopt;
    }
    const auto* b = bar(i);
    if (!b || slot >= std::min(b->ntech_size(), 3)) return std::nullopt;
    return NFloatValue::word(b->ntech(slot));
}

void NUV_KLineView::setTech(const NFloatValue* v0, const NFloatValue* v1, const NFloatValue* v2, int64_t i,
                            int64_t start) {
    if (start == 0) start = pos_;
    if (i < 0 || i >= nKLineCount_ || size_t(i) >= techSlots_.size()) return;
    TechSlots& slots = slotsOf(i);
    const NFloatValue* given[3] = {v0, v1, v2};
    for (int k = 0; k < slots.count; ++k)
        if (given[k]) slots.value[size_t(k)] = *given[k];
    slots.attached = true;

    if (i < start) return;
    // The filler third value of these indicators is 0 and would pull the scale down to it.
    const bool fillerThird = zhiBiaoType_ == WR || zhiBiaoType_ == OBV || zhiBiaoType_ == DMA || zhiBiaoType_ == VR;
    int first = 0;
    if (i == start && v0) {
        minTech_ = maxTech_ = *v0;
        first = 1;
    }
    for (int k = first; k < 3; ++k) {
        if (!given[k]) continue;
        const bool mayLower = !(k == 2 && fillerThird);
        if (mayLower && NFloatValue::compare(minTech_, *given[k]) == 1) minTech_ = *given[k];
        if (NFloatValue::compare(maxTech_, *given[k]) == -1) maxTech_ = *given[k];
    }
}

// ---- one step of each indicator ----

std::optional<NFloatValue> NUV_KLineView::CalculateMA(int64_t i, int64_t n, bool fromSlots, int64_t slot) const {
    if (i < 0 || i + 1 < n || i >= nKLineCount_ || n <= 0) return std::nullopt;
    const int which = slot == 1 ? 1 : slot == 2 ? 2 : 0;
    // The sum of NFloat additions in the same order: the float steps are the same, digits and unit the largest.
    float sum = 0;
    uint8_t digit = 0, unit = 0;
    auto add = [&](const NFloatValue& v) {
        sum = sum + v.fValue;
        digit = std::max(digit, v.nDigit);
        unit = std::max(unit, v.nUnit);
    };
    for (int64_t j = i; j > i - n; --j) {
        if (!fromSlots) {
            add(fields_[size_t(j)].close);
            continue;
        }
        const TechSlots& slots = techSlots_[size_t(j)];
        if (slots.attached) {
            if (which < slots.count) add(slots.value[size_t(which)]);
        } else if (auto v = slotValue(j, which)) {
            add(*v);
        }
    }
    return NFloatValue{sum, digit, unit}.divInt(n);
}

// Walks bar i and the bars before it, at most n in all, keeping which bar holds the highest high and which the
// lowest low: a later bar takes over only when higher (or lower) beyond compare's tolerance, as compare(v, high) ==
// 1 and compare(v, low) == -1 decide. `at` runs after each bar with the count walked so far. Branch-free: which bar
// holds a window's extreme is unpredictable, and this runs for every bar of every window.
template <class At>
void NUV_KLineView::walkExtremes(int64_t i, int64_t n, size_t& high, size_t& low, At&& at) const {
    high = low = size_t(i);
    float h = highs_[size_t(i)], l = lows_[size_t(i)];
    at(1);
    for (int64_t j = i - 1; j > i - n && j >= 0; --j) {
        const float hj = highs_[size_t(j)], lj = lows_[size_t(j)];
        const bool higher = double(hj - h) > 0.000001;
        const bool lower = !(double(lj - l) >= -0.000001); // compare's -1, not-a-number included
        h = higher ? hj : h;
        high = higher ? size_t(j) : high;
        l = lower ? lj : l;
        low = lower ? size_t(j) : low;
        at(i - j + 1);
    }
}

// WR of bar i over 10 and over 6 bars (fewer at the start) in one walk: the six-bar window is the start of the
// ten-bar one.
void NUV_KLineView::CalculateWR10And6(int64_t i) {
    if (i < 0 || i >= nKLineCount_) return;
    size_t high = 0, low = 0;
    auto wr = [&] {
        const NFloatValue& h = fields_[high].high;
        return NFloatValue::div((h - closeOf(i)).mulInt(100), h - fields_[low].low);
    };
    walkExtremes(i, 10, high, low, [&](int64_t walked) {
        if (walked == 6) fWR6 = wr();
    });
    // Fewer than six bars so far: both windows end at bar 0.
    if (i < 5) fWR6 = wr();
    fWR10 = wr();
}

void NUV_KLineView::calculateMACD(int64_t i) {
    if (!klineRep_ || i >= nKLineCount_) return;
    const NFloatValue close = closeOf(i);
    fEMA12 = fEMA12.mulInt(11).divInt(13) + close.mulInt(2).divInt(13);
    fEMA26 = fEMA26.mulInt(25).divInt(27) + close.mulInt(2).divInt(27);
    fDIF = fEMA12 - fEMA26;
    fDEA = fDEA.mulInt(8).divInt(10) + fDIF.mulInt(2).divInt(10);
}

void NUV_KLineView::calculateKDJ(int64_t i) {
    if (!klineRep_ || i < 0 || i >= nKLineCount_) return;
    size_t highAt = 0, lowAt = 0;
    walkExtremes(i, 9, highAt, lowAt, [](int64_t) {});
    const NFloatValue high = fields_[highAt].high, low = fields_[lowAt].low;
    NFloatValue rsv;
    if (NFloatValue::compare(high, low) != 0) rsv = NFloatValue::div(closeOf(i) - low, high - low).mulInt(100);
    const NFloatValue k = fk.mulInt(2).divInt(3) + rsv.divInt(3);
    const NFloatValue d = fd.mulInt(2).divInt(3) + k.divInt(3);
    const NFloatValue j = k.mulInt(3) - d.mulInt(2);
    fk = k;
    fd = d;
    fj = j;
}

bool NUV_KLineView::CalculateOBV(int64_t i, bool continuing) {
    if (i < 0 || i >= nKLineCount_) return false;
    if (continuing && i > 0) {
        const int64_t c = NFloatValue::compare(closeOf(i), closeOf(i - 1));
        if (c == 1) fOBV_Value1 = fOBV_Value1 + volumeOf(i);
        if (c == -1) fOBV_Value1 = fOBV_Value1 - volumeOf(i);
        return true;
    }
    NFloatValue obv = volumeOf(0);
    for (int64_t j = 1; j <= i; ++j) {
        const int64_t c = NFloatValue::compare(closeOf(j), closeOf(j - 1));
        if (c == 1) obv = obv + volumeOf(j);
        if (c == -1) obv = obv - volumeOf(j);
    }
    fOBV_Value1 = obv;
    return true;
}

void NUV_KLineView::CalculateVR(int64_t n, int64_t i) {
    if (i < 0 || i >= nKLineCount_) return;
    fVR_Value1 = kZero;
    NFloatValue up, down, flat;
    auto take = [&](int64_t j) {
        const NFloatValue volume = volumeOf(j);
        const int64_t c = j == 0 ? 0 : NFloatValue::compare(closeOf(j), closeOf(j - 1));
        if (c == 1)
            up = up + volume;
        else if (c == -1)
            down = down + volume;
        else
            flat = flat + volume;
    };
    if (i < n)
        take(i);
    else
        for (int64_t j = i; j > i - n; --j) take(j);
    const NFloatValue halfFlat = flat.divInt(2);
    const NFloatValue divisor = down + halfFlat;
    if (NFloatValue::compare(divisor, kMinDivisor) == -1) return;
    fVR_Value1 = NFloatValue::div((up + halfFlat).mulInt(100), divisor);
}

bool NUV_KLineView::CalculateCR(int64_t i) {
    if (i < 0 || i >= nKLineCount_) return false;
    NFloatValue p1, p2;
    for (int64_t j = i; j > i - 26 && j >= 0; --j) {
        p1 = p1 + crTerms_[size_t(j)].first;
        p2 = p2 + crTerms_[size_t(j)].second;
    }
    // A zero divisor keeps the previous bar's CR.
    if (NFloatValue::compare(p2, kMinDivisor) == -1) return false;
    fCR_Value1 = NFloatValue::div(p1.mulInt(100), p2);
    return true;
}

// Each bar's two CR terms against the previous bar's middle (its own for bar 0); every window sums the same terms.
void NUV_KLineView::prepareCRTerms() {
    crTerms_.assign(fields_.size(), {});
    for (size_t j = 0; j < fields_.size(); ++j) {
        const size_t m = j == 0 ? 0 : j - 1;
        const NFloatValue mid = (fields_[m].high + fields_[m].low).divInt(2);
        crTerms_[j] = {NFloatValue::max(kZero, fields_[j].high - mid), NFloatValue::max(kZero, mid - fields_[j].low)};
    }
}

// ---- the batch ----

void NUV_KLineView::calculateTechValueFromIndex(int64_t from, int64_t to) {
    maxTech_ = minTech_ = kZero;
    const NFloatValue zero = kZero;
    switch (zhiBiaoType_) {
    case MACD:
        if (to < 0) return;
        for (int64_t i = 0; i <= to; ++i) {
            if (i == 0) {
                fEMA12 = fEMA26 = closeOf(0);
                fDIF = fEMA12 - fEMA26;
                fDEA = {0, fDIF.nDigit, fDIF.nUnit};
            } else {
                calculateMACD(i);
            }
            const NFloatValue macd = fDIF.mulInt(2) - fDEA.mulInt(2);
            setTech(&fDIF, &fDEA, &macd, i, 0);
        }
        break;
    case WR:
        if (to < 0) return;
        fWR10 = fWR6 = kZero;
        for (int64_t i = 0; i <= to; ++i) {
            CalculateWR10And6(i);
            setTech(&fWR10, &fWR6, &zero, i, 0);
        }
        break;
    case KDJ:
        if (from > to) return;
        fk = fd = fj = NFloatValue::make(5000, 2, 0);
        for (int64_t i = from; i <= to; ++i) {
            calculateKDJ(i);
            setTech(&fk, &fd, &fj, i, 0);
        }
        break;
    case OBV: {
        if (to < 0) return;
        fOBV_Value1 = fOBV_Value2 = kZero;
        // OBV bar by bar first; the average then reads each bar's slot 0 as the stores leave it.
        const int64_t last = std::min(to, nKLineCount_ - 1);
        std::vector<NFloatValue> obv(size_t(last + 1)), read(size_t(last + 1));
        for (int64_t i = 0; i <= last; ++i) {
            CalculateOBV(i, i > 0);
            obv[size_t(i)] = fOBV_Value1;
            read[size_t(i)] = slotsOf(i).count >= 1 ? fOBV_Value1 : kZero;
        }
        const auto mobv = windowMeans(read, 30, 31, last);
        for (int64_t i = 0; i <= last; ++i) {
            fOBV_Value1 = obv[size_t(i)];
            setTech(&fOBV_Value1, nullptr, nullptr, i, 0);
            fOBV_Value2 = kZero;
            if (i == 30) {
                if (auto v = CalculateMA(i, 31, true, 0)) fOBV_Value2 = *v;
            } else if (i > 30) {
                fOBV_Value2 = mobv[size_t(i)];
            }
            setTech(&fOBV_Value1, &fOBV_Value2, nullptr, i, 0);
        }
        break;
    }
    case DMA: {
        if (to < 0) return;
        const int64_t last = std::min(to, nKLineCount_ - 1);
        std::vector<NFloatValue> closes(size_t(last + 1)), read(size_t(last + 1));
        for (int64_t i = 0; i <= last; ++i) closes[size_t(i)] = fields_[size_t(i)].close;
        const auto ma10 = windowMeans(closes, 10, 49, last), ma50 = windowMeans(closes, 50, 49, last);
        // Slot 0 as the stores leave it: 0 before bar 49, DIF from there.
        for (int64_t i = 0; i <= last; ++i)
            read[size_t(i)] = slotsOf(i).count >= 1 && i >= 49 ? ma10[size_t(i)] - ma50[size_t(i)] : kZero;
        const auto ama = windowMeans(read, 10, 59, last);
        for (int64_t i = 0; i <= last; ++i) {
            if (i < 49) {
                setTech(&zero, &zero, &zero, i, 0);
                continue;
            }
            fMA10 = ma10[size_t(i)];
            fMA50 = ma50[size_t(i)];
            fDMA_Value1 = fMA10 - fMA50;
            setTech(&fDMA_Value1, &zero, &zero, i, 0);
            if (i >= 59) {
                fDMA_Value2 = ama[size_t(i)];
                setTech(&fDMA_Value1, &fDMA_Value2, &zero, i, 0);
            }
        }
        break;
    }
    case VR: {
        if (to < 0) return;
        constexpr int64_t kStart = 26;
        const int64_t end = std::min(from + numberOfShowing(), to);
        // Scrolled back: the newest bar's values, which the title row shows, stay current.
        if (end < nKLineCount_ - 1) {
            for (int64_t i = std::max<int64_t>(nKLineCount_ - 6, 0); i < nKLineCount_; ++i) {
                CalculateVR(kStart, i);
                setTech(&fVR_Value1, &zero, &zero, i, kStart);
                if (i == nKLineCount_ - 1) {
                    fVR_Value2 = CalculateMA(i, 6, true, 0).value_or(kZero);
                    setTech(&fVR_Value1, &fVR_Value2, &zero, i, kStart);
                }
            }
        }
        const int64_t s = std::max<int64_t>(from - 5, 0);
        if (s - 5 <= end) {
            for (int64_t i = std::max<int64_t>(s - 5, 0); i <= end; ++i) {
                CalculateVR(kStart, i);
                setTech(&fVR_Value1, &zero, &zero, i, kStart);
                if (i >= s) {
                    auto mavr = CalculateMA(i, 6, true, 0);
                    setTech(&fVR_Value1, mavr ? &*mavr : nullptr, &zero, i, kStart);
                }
            }
        }
        break;
    }
    case CR: {
        if (to < 0) return;
        fCR_Value1 = kZero;
        prepareCRTerms();
        // CR bar by bar first; its averages end at the bar before and read slot 0 as the stores leave it.
        const int64_t last = std::min(to, nKLineCount_ - 1);
        std::vector<NFloatValue> cr(size_t(last + 1)), read(size_t(last + 1));
        for (int64_t i = 0; i <= last; ++i) {
            CalculateCR(i);
            cr[size_t(i)] = fCR_Value1;
            read[size_t(i)] = slotsOf(i).count >= 1 ? fCR_Value1 : kZero;
        }
        const auto a10s = windowMeans(read, 10, 13, last - 1), a20s = windowMeans(read, 20, 27, last - 1);
        for (int64_t i = 0; i <= last; ++i) {
            fCR_Value1 = cr[size_t(i)];
            NFloatValue a10, a20;
            if (i >= 14) a10 = a10s[size_t(i - 1)];
            if (i >= 28) a20 = a20s[size_t(i - 1)];
            setTech(&fCR_Value1, &a10, &a20, i, 0);
        }
        break;
    }
    default:
        // Volume and the indicators drawn as volume need nothing here.
        break;
    }
}

// ---- moving-average lists ----

void NUV_KLineView::calculateCustomMA() {
    std::vector<NFloatValue> shouPan, customMA1, customMA2, customMA3;
    array_MALines.clear();
    array_colors.clear();
    for (int64_t i = 0; i < nKLineCount_; ++i) {
        const auto* b = bar(i);
        shouPan.push_back(NFloatValue::word(b->nclose()));
        for (int j = 0; j < b->nma_size(); ++j) {
            const NFloatValue v = NFloatValue::word(b->nma(j));
            (j == 0 ? customMA1 : j == 1 ? customMA2 : customMA3).push_back(v);
        }
    }
    const auto settings = NUV_SystemSetManager::getMALineSetArray();
    for (size_t k = 0; k < settings.size(); ++k) {
        const int n = int(platform::text::integerValue(settings[k]->MALineNum));
        array_MALines.push_back(
            NUV_KUtils::getMAValues(n, shouPan, customMA1, customMA2, customMA3, kZero, int(nKLineCount_)));
        const std::string key = "FSKLine_Color_CustomKLine" + std::to_string(k + 1);
        array_colors.push_back(UQ_SkinCollector::colorCollector(key)->uq_color());
    }
}

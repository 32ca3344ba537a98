// The indicators of the K-line chart written into the bars' three slots with the panel's range, and the
// moving-average lists of the five settings. The arithmetic is charts/KLineIndicators'; the chart decodes the bars
// for it and keeps what it gives.
#include "charts/NUV_KLineView.h"

#include "charts/KLineIndicators.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/Text.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_KUtils.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>

namespace {
// The zero every step starts from: 0, no digits, no unit.
constexpr NFloatValue kZero{};
} // namespace

const protobuf::stock_kline_data* NUV_KLineView::bar(int64_t i) const {
    if (!klineRep_ || i < 0 || i >= klineRep_->kline_data_arr_size()) return nullptr;
    return &klineRep_->kline_data_arr(int(i));
}

// The bars' fields, decoded once per reply: the indicators read each bar many times.
void NUV_KLineView::decodeBars() {
    const size_t n = size_t(nKLineCount_);
    fields_.assign(n, kline_indicators::Bar{});
    for (size_t i = 0; i < n; ++i) {
        const auto& b = klineRep_->kline_data_arr(int(i));
        fields_[i] = {NFloatValue::word(b.nopen()), NFloatValue::word(b.nzgcj()),
                      NFloatValue::word(b.nzdcj()), NFloatValue::word(b.nclose()),
                      NFloatValue::word(b.ncjss()), uint8_t(std::min(b.ntech_size(), 3))};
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

// ---- the batch ----

void NUV_KLineView::calculateTechValueFromIndex(int64_t from, int64_t to) {
    namespace indicators = kline_indicators;
    maxTech_ = minTech_ = kZero;
    const NFloatValue zero = kZero;
    // Bars past the reply's take no values.
    const int64_t last = std::min(to, nKLineCount_ - 1);
    switch (zhiBiaoType_) {
    case MACD: {
        if (to < 0) return;
        const auto lines = indicators::macd(fields_, last);
        for (int64_t i = 0; i <= last; ++i) {
            const size_t b = size_t(i);
            setTech(&lines.dif[b], &lines.dea[b], &lines.macd[b], i, 0);
        }
        break;
    }
    case WR: {
        if (to < 0) return;
        const auto lines = indicators::wr(fields_, last);
        for (int64_t i = 0; i <= last; ++i) setTech(&lines.wr10[size_t(i)], &lines.wr6[size_t(i)], &zero, i, 0);
        break;
    }
    case KDJ: {
        if (from > to) return;
        const auto lines = indicators::kdj(fields_, from, last);
        for (int64_t i = std::max<int64_t>(from, 0); i <= last; ++i) {
            const size_t b = size_t(i);
            setTech(&lines.k[b], &lines.d[b], &lines.j[b], i, 0);
        }
        break;
    }
    case OBV: {
        if (to < 0) return;
        const auto lines = indicators::obv(fields_, last);
        for (int64_t i = 0; i <= last; ++i) setTech(&lines.obv[size_t(i)], &lines.mobv[size_t(i)], nullptr, i, 0);
        break;
    }
    case DMA: {
        if (to < 0) return;
        const auto lines = indicators::dma(fields_, last);
        for (int64_t i = 0; i <= last; ++i) {
            const size_t b = size_t(i);
            if (i < 49) {
                setTech(&zero, &zero, &zero, i, 0);
                continue;
            }
            // DIF is stored with a zero first, and that zero counts in the panel's range as well.
            setTech(&lines.dif[b], &zero, &zero, i, 0);
            if (i >= 59) setTech(&lines.dif[b], &lines.ama[b], &zero, i, 0);
        }
        break;
    }
    case VR: {
        if (to < 0) return;
        constexpr int64_t kStart = 26;
        const int64_t end = std::min(from + numberOfShowing(), to);
        // VR is stored with a zero average first, and that zero counts in the panel's range as well.
        auto store = [&](const indicators::VRLines& lines, int64_t first, int64_t through, int64_t averageFrom,
                         bool averageOrZero) {
            for (int64_t i = first; i <= through; ++i) {
                const size_t b = size_t(i);
                setTech(&lines.vr[b], &zero, &zero, i, kStart);
                if (i < averageFrom) continue;
                const NFloatValue orZero = lines.mavr[b].value_or(kZero);
                const NFloatValue* average = averageOrZero ? &orZero : lines.mavr[b] ? &*lines.mavr[b] : nullptr;
                setTech(&lines.vr[b], average, &zero, i, kStart);
            }
        };
        // Scrolled back: the newest bar's values, which the title row shows, stay current.
        if (end < nKLineCount_ - 1) {
            const int64_t first = std::max<int64_t>(nKLineCount_ - 6, 0), newest = nKLineCount_ - 1;
            store(indicators::vr(fields_, first, newest, newest), first, newest, newest, true);
        }
        // The visible bars, from five before them on.
        const int64_t s = std::max<int64_t>(from - 5, 0);
        const int64_t first = std::max<int64_t>(s - 5, 0), through = std::min(end, last);
        if (s - 5 <= end) store(indicators::vr(fields_, first, through, s), first, through, s, false);
        break;
    }
    case CR: {
        if (to < 0) return;
        const auto lines = indicators::cr(fields_, last);
        for (int64_t i = 0; i <= last; ++i) {
            const size_t b = size_t(i);
            setTech(&lines.cr[b], &lines.ma10[b], &lines.ma20[b], i, 0);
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
    const size_t count = size_t(std::max<int64_t>(nKLineCount_, 0));
    shouPan.reserve(count);
    for (auto* list : {&customMA1, &customMA2, &customMA3}) list->reserve(count);
    for (int64_t i = 0; i < nKLineCount_; ++i) {
        const auto* b = bar(i);
        // The closes are decoded with the bars already.
        shouPan.push_back(closeOf(i));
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

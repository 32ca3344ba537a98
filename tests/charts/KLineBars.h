#pragma once

// Bars made by hand for the chart tests: prices with two decimals, volumes as whole numbers.

#include "charts/NUV_KLineView.h"
#include "quote.pb.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace chartsupport {

// The packed quote word of a value with the digits (unit none).
inline int32_t word(double value, int digits = 2) {
    const int64_t mantissa = std::llround(value * std::pow(10, digits));
    return int32_t(uint32_t(uint64_t(mantissa) << 4) | uint32_t(digits << 2));
}

struct Bar {
    Bar(double o, double h, double l, double c, double v = 100) : open(o), high(h), low(l), close(c), volume(v) {}
    double open, high, low, close;
    double volume = 100;
    int32_t date = 20240102;
    int32_t time = 0;
    std::vector<double> ma;   // the reply's 5-, 10-, 30-bar averages
    std::vector<double> tech; // the reply's indicator words (volume averages)
};

inline std::shared_ptr<protobuf::stock_kline_rep> rep(const std::vector<Bar>& bars, int32_t type = 513) {
    auto r = std::make_shared<protobuf::stock_kline_rep>();
    r->set_wkxtype(type);
    for (const Bar& b : bars) {
        auto* d = r->add_kline_data_arr();
        d->set_ndate(b.date);
        d->set_ntime(b.time);
        d->set_nopen(word(b.open));
        d->set_nzgcj(word(b.high));
        d->set_nzdcj(word(b.low));
        d->set_nclose(word(b.close));
        d->set_ncjss(word(b.volume, 0));
        for (double m : b.ma) d->add_nma(word(m));
        for (double t : b.tech) d->add_ntech(word(t, 0));
    }
    return r;
}

// A bar that opens, peaks and closes at one price.
inline Bar flat(double price, double volume = 100) { return {price, price, price, price, volume}; }

// Bars with the closes given, each a little range about its close.
inline std::vector<Bar> closes(const std::vector<double>& values, double volume = 100) {
    std::vector<Bar> bars;
    for (double c : values) bars.push_back({c, c + 0.5, c - 0.5, c, volume});
    return bars;
}

// A portrait chart 375 points wide, laid out (71 bars show).
inline std::shared_ptr<NUV_KLineView> portraitChart(double width = 375, double height = 330) {
    auto view = NUV_KLineView::create(platform::Rect{0, 0, width, height});
    view->setKLineDirect(1);
    return view;
}

} // namespace chartsupport

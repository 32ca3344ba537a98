// The quote reply path. A ranking reply of 5 000 rows as the station sends it (each row with its prices, volumes,
// five-level book and the rest the station fills, about 375 bytes a row) is parsed the way the connection manager
// parses it and turned into the texts a quote list shows, for the rows a screen asks for; beside protobuf's bare
// parse of the same bytes in the same mode (partial, into an arena). BM_ReplyPathRatio reports
// reply_path_over_bare: the goal is at most 1.5.
#include "quote_protocol/NFloat.h"
#include "quote_protocol/UnpackFactory.h"
#include "station/quotes/QuoteMessages.h"
#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <google/protobuf/arena.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 5000;
// The rows of a quote list on one screen.
constexpr int kShownRows = 20;

const std::string& rankingReply() {
    static const std::string bytes = [] {
        station::SampleMarket market(7);
        std::vector<station::QuoteRow> rows;
        const auto& all = market.securities();
        for (size_t i = 0; rows.size() < size_t(kRows); ++i) {
            const auto& s = all[i % all.size()];
            rows.push_back({&s, market.quote(s, 20260302, 103000)});
        }
        protobuf::rank_option option;
        option.set_wtype(0);
        option.set_bsort(19); // by change percent, highest first
        option.set_bdirect(true);
        option.set_wfrom(0);
        option.set_wcount(kRows);
        option.set_fields_bitmap(-1);
        protobuf::multi_stockRank_rep rep;
        station::fillPage(market, std::move(rows), option, rep.add_reps()->mutable_rep());
        return rep.SerializeAsString();
    }();
    return bytes;
}

// What a quote list shows of one row.
struct QuoteListRow {
    std::string name, code, price, change, changePercent, volume, amount;
};

std::vector<QuoteListRow> shownRows(const protobuf::multi_stockRank_rep& rep) {
    std::vector<QuoteListRow> rows;
    rows.reserve(kShownRows);
    for (const auto& r : rep.reps())
        for (const auto& d : r.rep().dataarr()) {
            if (rows.size() == size_t(kShownRows)) return rows;
            rows.push_back({d.stock_name(), d.stock_code(), NFloat::initWithValue(d.nzjcj())->toString(),
                            NFloat::initWithValue(d.nzd())->toString(), NFloat::initWithValue(d.nzdf())->toString(),
                            NFloat::initWithValue(d.ncjss())->toString(),
                            NFloat::initWithValue(d.ncjje())->toString()});
        }
    return rows;
}

int64_t replyPath(const std::string& bytes) {
    // The connection manager's steps: the reply type by its group, a partial parse of the body.
    auto message = UnpackFactory::newGpbMessage(1, 25);
    message->ParsePartialFromArray(bytes.data(), int(bytes.size()));
    const auto& rep = dynamic_cast<const protobuf::multi_stockRank_rep&>(*message);
    return int64_t(shownRows(rep).size()) + rep.reps(0).rep().dataarr_size();
}

// The floor in the reply path's own terms: the same partial parse into a fresh arena of its own, gone at the end.
int64_t bareParse(const std::string& bytes) {
    google::protobuf::Arena arena;
    auto* rep = google::protobuf::Arena::CreateMessage<protobuf::multi_stockRank_rep>(&arena);
    rep->ParsePartialFromArray(bytes.data(), int(bytes.size()));
    return rep->reps(0).rep().dataarr_size();
}

void BM_BareProtobufParse(benchmark::State& state) {
    const std::string& bytes = rankingReply();
    for (auto _ : state) benchmark::DoNotOptimize(bareParse(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["bytes_per_row"] = double(bytes.size()) / kRows;
}
BENCHMARK(BM_BareProtobufParse)->Unit(benchmark::kMillisecond);

void BM_ReplyPath(benchmark::State& state) {
    const std::string& bytes = rankingReply();
    for (auto _ : state) benchmark::DoNotOptimize(replyPath(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReplyPath)->Unit(benchmark::kMillisecond);

// Both in each iteration, timed apart, so that the ratio comes from the same conditions.
void BM_ReplyPathRatio(benchmark::State& state) {
    const std::string& bytes = rankingReply();
    using Clock = std::chrono::steady_clock;
    Clock::duration path{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(replyPath(bytes));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(bareParse(bytes));
        auto t2 = Clock::now();
        path += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["reply_path_over_bare"] =
        std::chrono::duration<double>(path).count() / std::chrono::duration<double>(bare).count();
}
BENCHMARK(BM_ReplyPathRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

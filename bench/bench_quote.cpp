// Parsing a large stock ranking reply the way the connection manager does (reply type by name, partial
// parse) and reading every row, beside protobuf's bare parse of the same bytes.
#include "quote_protocol/UnpackFactory.h"

#include "quote.pb.h"

#include <benchmark/benchmark.h>

namespace {

std::string rankingReply(int rows) {
    protobuf::multi_stockRank_rep rep;
    auto* page = rep.add_reps()->mutable_rep();
    page->mutable_options()->set_wtotalcount(rows);
    for (int i = 0; i < rows; ++i) {
        auto* d = page->add_dataarr();
        d->set_marketid(i % 2 + 1);
        d->set_stock_code(std::to_string(600000 + i));
        d->set_stock_name("浦发银行");
        d->set_nzjcj(16 * (1000 + i) + 8);
        d->set_nzrsp(16 * (990 + i) + 8);
        d->set_nzdf(16 * (i % 1000) + 8);
        d->set_ncjss(16 * 123456 + 1);
        d->set_ncjje(16 * 98765 + 10);
        d->set_nhsl(16 * 321 + 8);
    }
    std::string bytes;
    rep.SerializeToString(&bytes);
    return bytes;
}

int64_t readRows(const protobuf::multi_stockRank_rep& rep) {
    int64_t sum = 0;
    for (const auto& r : rep.reps())
        for (const auto& d : r.rep().dataarr()) sum += d.nzjcj() + d.nzdf() + int64_t(d.stock_code().size());
    return sum;
}

void BM_BareProtobufParse(benchmark::State& state) {
    const std::string bytes = rankingReply(5000);
    for (auto _ : state) {
        protobuf::multi_stockRank_rep rep;
        rep.ParseFromString(bytes);
        benchmark::DoNotOptimize(readRows(rep));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReplyPathParse(benchmark::State& state) {
    const std::string bytes = rankingReply(5000);
    for (auto _ : state) {
        auto message = UnpackFactory::newGpbMessage(1, 25);
        message->ParsePartialFromArray(bytes.data(), int(bytes.size()));
        auto* rep = dynamic_cast<protobuf::multi_stockRank_rep*>(message.get());
        benchmark::DoNotOptimize(readRows(*rep));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(BM_BareProtobufParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyPathParse)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

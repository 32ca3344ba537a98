// Parsing a large stock ranking reply the way the connection manager does (reply type by name, partial
// parse) and reading every row, beside protobuf's bare parse of the same bytes, and beside the older binary
// ranking reply of the same 2 000 stocks unpacked into its rows.
#include "quote_protocol/NFloat.h"
#include "quote_protocol/UnpackFactory.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"
#include "quote_protocol/binary/NUV_PaiXuRes.h"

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

// The binary ranking payload of the same rows (cmdVersion 1): head, rows, total.
std::string binaryRankingReply(int rows) {
    std::string out;
    auto i16 = [&](int v) {
        out += char(v & 0xff);
        out += char((v >> 8) & 0xff);
    };
    auto i32 = [&](int32_t v) {
        for (int k = 0; k < 4; ++k) out += char((uint32_t(v) >> (8 * k)) & 0xff);
    };
    auto z = [&](const std::string& s) { out += s + '\0'; };
    auto fixed = [&](const std::string& s, size_t n) { out += (s + std::string(n, '\0')).substr(0, n); };
    const std::u16string name = u"浦发银行";
    i16(0);
    out += char(8);
    out += char(1);
    i16(rows);
    for (int i = 0; i < rows; ++i) {
        i16(i % 2 + 1);
        i16(1);
        fixed(std::to_string(600000 + i), 9);
        for (size_t k = 0; k < 13; ++k) i16(k < name.size() ? name[k] : 0);
        z("");
        for (int32_t w :
             {16 * (990 + i) + 8, 0, 0, 0, 0, 16 * (1000 + i) + 8, 16 * 123456 + 1, 16 * 98765 + 10, 0, 0, 0, 0})
            i32(w);
        for (int32_t w : {0, 16 * (i % 1000) + 8, 0, 0, 0, 0, 0}) i32(w);
        out += char(0);
        for (int32_t w : {16 * 321 + 8, 0, 0, 0, 0}) i32(w);
        z("");
        i32(0);
        for (int k = 0; k < 4; ++k) i32(0);
        z("");
        z("BK0001");
        fixed(std::string(26, '\0'), 26);
        i32(0);
    }
    i16(rows);
    return out;
}

int64_t readRows(const NUV_PaiXuRes& rep) {
    int64_t sum = 0;
    for (const auto& d : rep.arrPaiXuan)
        sum += int64_t(d->nZjcj->fValue) + int64_t(d->nZdf->fValue) + int64_t(d->sPszCode->size());
    return sum;
}

void BM_ProtobufRanking2000(benchmark::State& state) {
    const std::string bytes = rankingReply(2000);
    for (auto _ : state) {
        auto message = UnpackFactory::newGpbMessage(1, 25);
        message->ParsePartialFromArray(bytes.data(), int(bytes.size()));
        auto* rep = dynamic_cast<protobuf::multi_stockRank_rep*>(message.get());
        benchmark::DoNotOptimize(readRows(*rep));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_BinaryRanking2000(benchmark::State& state) {
    const std::string bytes = binaryRankingReply(2000);
    const std::vector<uint8_t> payload(bytes.begin(), bytes.end());
    for (auto _ : state) {
        auto reply = UnpackFactory::baseRes(1, 2);
        reply->unpack(payload, int32_t(payload.size()), 1);
        benchmark::DoNotOptimize(readRows(dynamic_cast<NUV_PaiXuRes&>(*reply)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(BM_ProtobufRanking2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryRanking2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProtobufParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyPathParse)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

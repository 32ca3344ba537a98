// The older binary stock ranking reply of 2 000 stocks, unpacked through the reply factory into its rows
// (compare with bench_quote's protobuf reply path).
#include "quote_protocol/NFloat.h"
#include "quote_protocol/UnpackFactory.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"
#include "quote_protocol/binary/NUV_PaiXuRes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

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

BENCHMARK(BM_BinaryRanking2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

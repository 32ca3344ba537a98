/*
 * Compresses data at run time and checks how the inflater treats it. One call takes both gzip and
 * zlib streams; empty input gives empty output, while broken input or output above a limit gives
 * no value.
 */
#include "net/NUV_GzipEngine.h"

#include "support/Deflate.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

using platform::Data;

namespace {
// In zlib's terms, windowBits 15 writes a zlib wrapper and 15 + 16 a gzip one.
Data deflateWith(const Data& in, int windowBits) {
    return testsupport::deflateBytes(in, windowBits, Z_BEST_COMPRESSION);
}
} // namespace

TEST(GzipEngineTest, GzipAndZlibGiveTheSameBytesAndLargeExpansionWorks) {
    Data text;
    for (int i = 0; i < 20000; ++i) text.push_back(uint8_t("600000,浦发银行;"[i % 19]));
    Data gz = deflateWith(text, 15 + 16), zl = deflateWith(text, 15);
    ASSERT_GT(text.size(), gz.size() * 10);
    EXPECT_EQ(NUV_GzipEngine::nuv_uncompressZippedData(gz), text);
    EXPECT_EQ(NUV_GzipEngine::nuv_uncompressZippedData(zl), text);
    Data one{'x'};
    EXPECT_EQ(NUV_GzipEngine::nuv_uncompressZippedData(deflateWith(one, 15)), one);
}

TEST(GzipEngineTest, EmptyTruncatedAndDamagedStreams) {
    EXPECT_EQ(NUV_GzipEngine::nuv_uncompressZippedData(Data{}), Data{});
    Data gz = deflateWith(Data(5000, 'a'), 15 + 16);
    // A gzip stream ends in an 8-byte trailer. Cutting 6 bytes leaves the compressed data whole
    // but the trailer unfinished, and that must be refused too.
    Data cut(gz.begin(), gz.end() - 6);
    EXPECT_FALSE(NUV_GzipEngine::nuv_uncompressZippedData(cut).has_value());
    EXPECT_FALSE(NUV_GzipEngine::nuv_uncompressZippedData(Data{1, 2, 3, 4, 5}).has_value());
    Data one{gz[0]};
    EXPECT_FALSE(NUV_GzipEngine::nuv_uncompressZippedData(one).has_value());
}

TEST(GzipEngineTest, AStreamThatInflatesPastTheLimitIsRefused) {
    // Some kilobytes that would become 64 MiB and one byte.
    Data bomb = deflateWith(Data((size_t(64) << 20) + 1, 0), 15 + 16);
    // Keeps the input itself small, so only the inflated size can be the reason for refusal.
    ASSERT_LT(bomb.size(), size_t(1) << 20);
    EXPECT_FALSE(NUV_GzipEngine::nuv_uncompressZippedData(bomb).has_value());

    Data thousand = deflateWith(Data(1000, 'a'), 15);
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_EQ(NUV_GzipEngine::nuv_uncompressZippedData(thousand, 1000), Data(1000, 'a'));
    EXPECT_FALSE(NUV_GzipEngine::nuv_uncompressZippedData(thousand, 999).has_value());
}

TEST(GzipEngineTest, EveryMutationInflatesOrIsRefused) {
    Data text;
    for (int i = 0; i < 3000; ++i) text.push_back(uint8_t("600000,浦发银行;"[i % 19]));
    testsupport::forEachMutation({deflateWith(text, 15 + 16), deflateWith(text, 15)}, 4000, 18, [](const Data& input) {
        auto out = NUV_GzipEngine::nuv_uncompressZippedData(input);
        // Refusal is a valid outcome for damaged input; whatever does inflate must stay within the
        // bound.
        if (!out) return;
        EXPECT_LE(out->size(), NUV_GzipEngine::kMaxInflatedSize);
    });
}

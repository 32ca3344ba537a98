// Binary replies cut short or with counts that do not fit: read within the payload, keeping whole records only.
#include "quote_protocol/binary/NUV_BanKuaiRes.h"
#include "quote_protocol/binary/NUV_CodeListRes.h"
#include "quote_protocol/binary/NUV_PaiXuRes.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/quotes/BinaryPayload.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using station::PayloadWriter;

namespace {

// Each word is 16 * i, so its four low bits are zero and it decodes to plain i without digits or
// unit. The fields must be written in exactly the order in which the ranking reply reads them.
void rankingRow(PayloadWriter& out) {
    out.int16(2);
    out.int16(1);
    out.code9("600000");
    out.name26("浦发银行");
    out.zText("M");
    for (int i = 0; i < 19; ++i) out.word(16 * i);
    out.u8(0);
    for (int i = 0; i < 5; ++i) out.word(16 * i);
    out.zText("F");
    out.int32(1);
    for (int i = 0; i < 4; ++i) out.word(16 * i);
    out.zText("L");
    out.zText("BK0001");
    out.name26("银行");
    out.word(16);
}

// Close to the ranking row, but with 39 words in the first run, no word run between the last
// texts, and the sector name as wText instead of a fixed 26-byte name.
void watchRow(PayloadWriter& out) {
    out.int16(2);
    out.int16(1);
    out.code9("600000");
    out.name26("浦发银行");
    out.zText("M");
    for (int i = 0; i < 39; ++i) out.word(16 * i);
    out.u8(0);
    for (int i = 0; i < 5; ++i) out.word(16 * i);
    out.zText("F");
    out.zText("1.0");
    out.zText("BK0001");
    out.wText("银行");
    out.word(16);
}

void codeEntry(PayloadWriter& out) {
    out.int16(2);
    out.int16(1);
    out.zText("600000");
    out.zText("PFYH");
    out.name26("浦发银行");
}

void sectorRow(PayloadWriter& out) {
    out.int16(0);
    out.int16(1);
    out.word(16);
    out.zText("BK0001");
    out.name26("银行");
    out.zText("600000");
    out.name26("浦发银行");
    out.word(16);
    out.word(16);
}

// One reply type under test: how to build its bytes and how to count the rows its parser kept, so
// that both tests can loop over all four replies alike.
struct Case {
    const char* name;
    std::function<std::string(int count)> payload; // two rows, claiming `count`
    std::function<size_t(const std::string&)> rowsRead;
};

template <class Reply>
std::shared_ptr<Reply> unpack(const std::string& bytes, int16_t version = 1) {
    auto reply = Reply::create();
    // A copy of exactly the cut length, so that the sanitizer sees any read past it.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    // An empty cut gives a span of size 0, which the first step of the cut loop passes in.
    reply->unpack(std::span<const uint8_t>(exact.data(), exact.size()), int32_t(exact.size()), version);
    return reply;
}

std::vector<Case> cases() {
    return {
        {"ranking",
         [](int count) {
             PayloadWriter out;
             out.int16(0);
             out.u8(8);
             out.u8(1);
             out.int16(count);
             rankingRow(out);
             rankingRow(out);
             out.int16(2);
             return out.bytes();
         },
         [](const std::string& b) { return unpack<NUV_PaiXuRes>(b)->arrPaiXuan.size(); }},
        {"watch list",
         [](int count) {
             PayloadWriter out;
             out.int16(0);
             out.int16(count);
             watchRow(out);
             watchRow(out);
             return out.bytes();
         },
         [](const std::string& b) { return unpack<NUV_ZiXuanRes>(b)->arrZiXuan.size(); }},
        {"code list",
         [](int count) {
             // The added entries and the deleted ones each carry their own count, and both get the
             // same value, so a claim of 2 gives 2 + 2 = 4 rows.
             PayloadWriter out;
             out.int32(1);
             out.int16(count);
             codeEntry(out);
             codeEntry(out);
             out.int16(count);
             out.zText("600087");
             out.int16(2);
             out.zText("000033");
             out.int16(1);
             return out.bytes();
         },
         [](const std::string& b) {
             auto r = unpack<NUV_CodeListRes>(b);
             return r->arrAddCode.size() + r->arrDelCode.size();
         }},
        {"sectors",
         [](int count) {
             PayloadWriter out;
             out.int16(0);
             out.int16(count);
             sectorRow(out);
             sectorRow(out);
             out.int16(2);
             return out.bytes();
         },
         [](const std::string& b) { return unpack<NUV_BanKuaiRes>(b)->arrBanKuai.size(); }},
    };
}

} // namespace

// Cuts each reply at every length from 0 up to one byte short of the whole, and checks that the
// row count never falls as the cut grows and never passes that of the whole reply.
TEST(BinaryRepliesBadInputTest, EveryCutKeepsOnlyWholeRows) {
    // The setting sits in a shared instance, so each test sets it for itself and does not depend
    // on the other having run.
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = 20;
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string whole = c.payload(2);
        const size_t all = c.rowsRead(whole);
        // The name is a char pointer, so it is wrapped in a string to compare the text rather than
        // the address.
        EXPECT_EQ(all, std::string(c.name) == "code list" ? 4u : 2u);
        size_t previous = 0;
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            size_t rows = c.rowsRead(whole.substr(0, cut));
            EXPECT_LE(rows, all) << cut;
            EXPECT_GE(rows, previous) << "a longer payload never gives fewer rows, at " << cut;
            previous = rows;
        }
    }
}

TEST(BinaryRepliesBadInputTest, CountsThatDoNotFit) {
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = 20;
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        // A negative count, the largest 16-bit value, a large count and one row more than the
        // payload holds.
        for (int count : {-1, 32767, 2001, 3}) {
            const std::string bytes = c.payload(count);
            // Besides the whole reply, 12 bytes end inside the first row. With 5 bytes the ranking
            // and code list replies stop in the middle of their six-byte header, and the other two
            // are one byte into their first row.
            for (size_t cut : {bytes.size(), size_t(12), size_t(5)}) {
                size_t rows = c.rowsRead(bytes.substr(0, std::min(cut, bytes.size())));
                // The bound of 4 comes from the code list with its two added and two deleted
                // entries; the other replies hold two rows at most.
                EXPECT_LE(rows, 4u) << count;
                // (A negative add count reads the deletion count where the entries start.)
                if (count < 0 && std::string(c.name) != "code list") {
                    EXPECT_EQ(rows, 0u);
                }
            }
        }
    }
    // A negative count reads nothing and keeps the value read.
    PayloadWriter out;
    out.int16(0);
    out.u8(8);
    out.u8(1);
    out.int16(-1);
    // With no rows to read, the total follows the row count directly, so 55 has to come out as the
    // total even after a count of -1.
    out.int16(55);
    auto reply = unpack<NUV_PaiXuRes>(out.bytes());
    EXPECT_EQ(reply->nPXCount, -1);
    EXPECT_EQ(reply->nTotalCount, 55);
}

/*
 * Decodes the code-list reply with one reader: the list date, a counted block of added entries,
 * then a counted block of deleted ones. The binary body is first unwrapped by NUVPackage, and the
 * resulting payload goes through the same unpack.
 */
#include "quote_protocol/binary/NUV_CodeListRes.h"

#include "quote_protocol/NUVPackage.h"
#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_DelCodeListData.h"

APP_REGISTER_CLASS(NUV_CodeListRes);

void NUV_CodeListRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) {
    BinaryReader r(payload, length);
    nCodeListDate = r.int32();
    nAddCount = r.int16();
    for (int i = 0; i < nAddCount; ++i) {
        auto entry = NUV_CodeListData::create();
        entry->read(r, cmdVersion);
        // Checked after the whole entry is read, so a half-read one is not added; nAddCount can
        // then exceed the size of arrAddCode.
        if (!r.ok()) return;
        arrAddCode.push_back(std::move(entry));
    }
    // This count sits right behind the last added entry, so it can be found only once all of those
    // were read.
    nDelCount = r.int16();
    for (int i = 0; i < nDelCount; ++i) {
        auto entry = NUV_DelCodeListData::create();
        entry->sPszCode = r.zText();
        entry->nMarketID = r.int16();
        if (!r.ok()) return;
        arrDelCode.push_back(std::move(entry));
    }
}

void NUV_CodeListRes::unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) {
    // A damaged or error packet gives no payload: the reply is read from no bytes.
    const auto payload = NUVPackage::unpackData(body).value_or(platform::Data{});
    unpack(payload, int32_t(payload.size()), cmdVersion);
}

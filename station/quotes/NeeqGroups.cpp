#include "station/quotes/NeeqGroups.h"

#include "station/quotes/SampleMarket.h"

#include "quote.pb.h"

#include <cstdlib>

namespace station {

namespace {

int codeNumber(const Security& s) { return std::atoi(s.code.c_str()); }

} // namespace

int neeqGroup(const Security& s) { return 513 + codeNumber(s) % 4; }

bool inNeeqRanking(const Security& s, int productType) {
    if (s.marketId != 4 || productType <= kNeeqAll || productType > 516) return true;
    return neeqGroup(s) == productType;
}

void fillNeeqTypes(const Security& s, protobuf::stock_details_data* d) {
    const int code = codeNumber(s);
    const int group = neeqGroup(s);
    auto* types = d->mutable_gz_types();
    // A stock of the two networks still trades by agreement.
    types->set_gqzr_type(group == 513 ? 514 : group);
    if (group == 513) types->set_lwts_type(513);
    types->set_gzfc_type(code % 3 == 0 ? 527 : 526);
    if (code % 5 == 0) types->set_yxg_type(528);
    const int status = code % 7;
    types->set_zrzt(status == 0 ? "Y" : status == 1 ? "D" : "N");
}

} // namespace station

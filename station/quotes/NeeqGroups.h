#pragma once

namespace protobuf {
class stock_details_data;
}

namespace station {

struct Security;

// The NEEQ market's groups as the rankings know them: product type 512 holds every NEEQ stock, and each stock
// belongs to exactly one of 513 (two networks and delisted), 514 (agreement), 515 (market making) and 516 (call
// auction), fixed by its code.
constexpr int kNeeqAll = 512;
int neeqGroup(const Security& s);
// Whether a stock belongs to the ranking of a product type; types other than the NEEQ groups take every stock.
bool inNeeqRanking(const Security& s, int productType);
// The layer, transfer and status fields of a NEEQ stock's details.
void fillNeeqTypes(const Security& s, protobuf::stock_details_data* d);

} // namespace station

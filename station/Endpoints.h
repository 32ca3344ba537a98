#pragma once

#include "station/Station.h"

namespace station {

// Installs every endpoint the app calls, with the sample data of the station's seed. Each client call
// added to the app adds what the station serves for it here.
void installEndpoints(Station& station);

} // namespace station

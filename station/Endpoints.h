#pragma once

#include "station/Station.h"

namespace station {

// Installs every endpoint the app calls, with the sample data of the station's seed: the station's own and
// each service's route table (see station/Routes.h for adding one).
void installEndpoints(Station& station);

} // namespace station

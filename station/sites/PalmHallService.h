#pragma once

namespace station {

class Station;

// The mobile business hall's pages under "palmhall/" on the https port: a page naming the page asked, the client
// it was opened for and whether its token decrypts with the business hall's private key (the station's option);
// over plain http the hall answers 403.
void installPalmHallService(Station& station);

} // namespace station

#pragma once

namespace station {

class Station;

// Pages under "h5/" (http and https) for the app's web screens: the bridge page with a button per base page
// command that shows each answer, a page that never finishes loading (its image never arrives) and one whose script
// loops for ever once it has loaded.
void installH5PagesService(Station& station);

} // namespace station

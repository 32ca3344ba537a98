#pragma once

#include <string>

namespace station {

class Station;

// What one station serves of the app's configuration and pictures:
// - POST "/api/config/app/ui/otherpage/{mode}/{softType}/{appId}/": the page configuration when its "version" is
//   above the request's "if-modified-since" (dotted versions, segment by segment), else an empty body;
// - GET "/api/home/card": the home-card configuration ("HomePageList", "MineList");
// - GET "/config/icons/*": the configuration's icons (the configuration's "downloadUrl" is "/config/icons/");
// - GET "/api/image/*": advert and activity pictures; a name holding "<width>x<height>" ("init_1242x2208.png")
//   gets that size (at most 2048 x 4096), any other 480 x 960.
// Pictures are PNGs drawn for their name, the same bytes for the same name.
struct ConfigServiceOptions {
    std::string configVersion = "2";
    enum class Body { Json, NotJson, Empty };
    Body homeCards = Body::Json;
    Body configuration = Body::Json; // the form of a newer configuration's answer
};

void installConfigService(Station& station, const ConfigServiceOptions& options = {});

} // namespace station

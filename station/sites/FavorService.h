#pragma once

namespace station {

class Station;

// The watch-list cloud: POST "/api/system/favor/{select,update,add,del}/{appId}/" keep one list per "user_id"
// login cookie ("market:code" items joined by ","); without the cookie every call answers errCode "1".
void installFavorService(Station& station);

} // namespace station

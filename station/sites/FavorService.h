#pragma once

namespace station {

class Station;

// The watch-list cloud: POST "/api/system/favor/{select,update,add,del}/{appId}/" keep one list per "user_id"
// login cookie ("market:code" items joined by ","); without the cookie every call answers errCode "1". POST
// "/api/system/favor/upload/v1.0/{appId}/" keeps the body's "portfolio" for its "userId", and
// ".../download/v1.0/{appId}/" answers it.
void installFavorService(Station& station);

} // namespace station

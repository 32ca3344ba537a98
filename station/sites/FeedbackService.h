#pragma once

namespace station {

class Station;

// The feedback calls of the user and system station, one history per "device_id": POST
// "/api/system/feedback/add/{appId}/" keeps a piece of feedback and answers the operators' "reply_content" (a text
// of blanks only is refused with "-1");
// POST "/api/system/feedback/select/{appId}/" answers the device's history under "feedback", oldest first, each
// item with its reply. Both answer "errCode" ("0" on success) and "errMsg".
void installFeedbackService(Station& station);

} // namespace station

#pragma once

namespace station {

class Station;

// Pages for the app's web screens, on http and https alike:
// - "/h5/provider.html": an outside provider's page that styles the app's bar ("setActionBarStyle"), names the pages
//   that leave the screen on back ("setWebPageBackType") and closes the screen ("closeCurrentWindow");
// - "/h5/generic.html": a page of the generic web screen with a button per native action (login state, stock detail,
//   registration, trade login, share, toast, picture, new window); each answer shows in the page's "answer" box
//   and is kept, in order, in window.answers;
// - "/h5/plain.html" (also answered for "/news/{file}"): a titled page with pictures, for the plain web screen.
void installScreenPages(Station& station);

} // namespace station

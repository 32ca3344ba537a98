#pragma once

#include <string>

// What both generations of the Me tab share: sending the app's download page to WeChat. Main thread only.

// The WeChat scenes the download page goes to.
enum class DownloadPageScene { Session = 0, Timeline = 1 };
// Sends the download page's address with the app's invitation through the application delegate's messaging.
void shareDownloadPage(DownloadPageScene scene);

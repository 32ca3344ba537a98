#pragma once

#include <string>

namespace platform::ui {
class ViewController;
}

// What both generations of the Me tab do the same way for two of their services: starting the account-opening kit
// and sending the app's download page to WeChat. Main thread only.

// Presents the account-opening kit over the screen for the app's environment, its access key and the extra
// parameters ("&open_type=1" opens an account, "&open_type=3" transfers one); the kit's quit closes it.
void presentAccountOpeningKit(platform::ui::ViewController& presenter, const std::string& extraParameters);

// The WeChat scenes the download page goes to.
enum class DownloadPageScene { Session = 0, Timeline = 1 };
// Sends the download page's address with the app's invitation through the application delegate's messaging.
void shareDownloadPage(DownloadPageScene scene);

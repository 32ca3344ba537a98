#pragma once

#include "shell/NUV_BaseViewController.h"

#include <string>

// The generic H5 page screen. It holds the address of its page in urlPath; until the web container lands it shows
// no page, only the framework screen around it. Main thread only.
class NUV_WebViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_WebViewController, NUV_BaseViewController)

public:
    // The page's address, loaded when the screen is shown.
    std::string urlPath;

protected:
    NUV_WebViewController() = default;
};

#pragma once

#include "shell/NUV_BaseViewController.h"

// The Me panel's pocket office ("NUV_PocketOffice"): a framework screen with no content of its own yet. Leaving
// runs the sideways transition in the platform's default direction instead of the usual pop. Main thread only.
class NUV_MePocketOfficeViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_MePocketOfficeViewController, NUV_BaseViewController)

public:
    void navItemClickBack(platform::Object* sender) override;

protected:
    NUV_MePocketOfficeViewController() = default;
};

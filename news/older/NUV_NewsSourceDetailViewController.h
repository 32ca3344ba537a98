#pragma once

#include "news/older/NUV_BaseNewsSourceDetailViewController.h"

// The older news item as the news source page opens it: its own text sizes, filled from the item the base found.
class NUV_NewsSourceDetailViewController : public NUV_BaseNewsSourceDetailViewController {
    APP_OBJECT(NUV_NewsSourceDetailViewController, NUV_BaseNewsSourceDetailViewController)

public:
    void viewDidLoad() override;

protected:
    NUV_NewsSourceDetailViewController();

    void setSizes() override;
};

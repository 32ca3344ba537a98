#pragma once

#include "news/lists/NewsColumnScreen.h"

// The news tab's sector-headline columns ("N5", "N12"): plain rows, paged by pull and load-more. It loads on
// appearance only while it is empty and the tab's headline column has fetched its first page.
class UQ_NewsBKTTListViewController : public NewsColumnScreen {
    APP_OBJECT(UQ_NewsBKTTListViewController, NewsColumnScreen)

public:
    ~UQ_NewsBKTTListViewController() override;

    void viewWillAppear(bool animated) override;

protected:
    UQ_NewsBKTTListViewController();
};

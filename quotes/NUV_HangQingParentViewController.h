#pragma once

#include "shell/NUV_BaseViewController.h"

// The common base of the quote screens (the quotes tab root, the market container, the ranking lists and the stock
// detail screens): a back button of their own above a tab root, and the quotes colour on the navigation bar.
// Main thread only.
class NUV_HangQingParentViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_HangQingParentViewController, NUV_BaseViewController)

public:
    // The bar painted in "NavigationBar_Color_HQBackground", then the base screen's items and the back button
    // (30 x 30, the quotes' bar's back icon) when there is a screen to go back to.
    void viewWillAppear(bool animated) override;
    // The bar painted in the quotes colour again.
    void viewWillDisappear(bool animated) override;

    // Paints the navigation bar's background from "NavigationBar_Color_HQBackground".
    void paintQuotesNavigationBar();

protected:
    NUV_HangQingParentViewController() = default;
};

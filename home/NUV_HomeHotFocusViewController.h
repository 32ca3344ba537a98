#pragma once

#include "news/lists/NUV_NewsListCommonViewController.h"

#include <string>

// The whole column behind the home page's bottom news block, titled after it, its rows without their source.
class NUV_HomeHotFocusViewController : public NUV_NewsListCommonViewController {
    APP_OBJECT(NUV_HomeHotFocusViewController, NUV_NewsListCommonViewController)

public:
    // The list stands in for the tab bar the screen hides.
    static constexpr double kTableExtraHeight = 49;

    ~NUV_HomeHotFocusViewController() override;

    // The column and the title for a function type ("R1" asks for "R0").
    void setUpHomeNewsDifferectUIWithFunctionType(const std::string& functionType);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    NUV_HomeHotFocusViewController();
};

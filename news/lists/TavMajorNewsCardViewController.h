#pragma once

#include "news/lists/NewsColumnScreen.h"

// The body of the home page's headline card: the three newest headlines ("N1"), stored ones first, asked again on
// every appearance. Three rows fill the card's 280 points, so it neither pulls nor pages.
class TavMajorNewsCardViewController : public NewsColumnScreen {
    APP_OBJECT(TavMajorNewsCardViewController, NewsColumnScreen)

public:
    static constexpr const char* kFunType = "N1";

    ~TavMajorNewsCardViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    TavMajorNewsCardViewController();
    void init() override;
    std::optional<std::string> pageSize() const override { return "3"; }
};

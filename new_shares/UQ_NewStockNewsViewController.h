#pragma once

#include "shell/NUV_BaseViewController.h"

#include <string>

// The new-share calendar: for now a screen with its title.
class UQ_NewStockNewsViewController : public NUV_BaseViewController {
    APP_OBJECT(UQ_NewStockNewsViewController, NUV_BaseViewController)

public:
    void setTitleName(const std::string& title);
    const std::string& titleName() const { return titleName_; }

protected:
    UQ_NewStockNewsViewController() = default;

private:
    std::string titleName_;
};

#pragma once

#include "web/NUV_BaseWebViewController.h"

// A full-height H5 news page loaded from an address. Its pages may only switch to another news page.
class NUV_NewsMoreWebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_NewsMoreWebViewController, NUV_BaseWebViewController)

public:
    void viewDidLoad() override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    NUV_NewsMoreWebViewController() = default;
};

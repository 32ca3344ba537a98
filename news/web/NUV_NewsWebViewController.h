#pragma once

#include "web/NUV_BaseWebViewController.h"

// A news column, or the whole news area, as one H5 page of the bundle. Its pages may only switch to another news
// page; every other command is ignored.
class NUV_NewsWebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_NewsWebViewController, NUV_BaseWebViewController)

public:
    void viewDidLoad() override;
    // Places the screen inside a host: the view at (x, 0) with the rectangle's size, the web view filling it.
    void setFrame(const platform::Rect& frame);
    void handMovementRefresh() override;
    void loadDocumentHtmlFile(const std::string& relativePath) override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

protected:
    NUV_NewsWebViewController() = default;
};

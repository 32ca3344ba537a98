#pragma once

#include "web/NUV_BaseWebViewController.h"

#include <string>

// The "more" page of a news column: the column's configured address, with the watch-list's codes put in for its
// "%@", or the bundle's industry headlines when the column has no address. It loads at every appearance.
class NUV_NewsMoreViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_NewsMoreViewController, NUV_BaseWebViewController)

public:
    // A dictionary (the column's function entry) gives the column's address, its "webUrl".
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void viewWillAppear(bool animated) override;
    void handMovementRefresh() override;
    void loadDocumentHtmlFile(const std::string& relativePath) override;
    void JSCallNativeMethod(const std::string& name, std::vector<std::string>& parameters) override;
    bool isScreenCommand(const std::string& name) const override;

    const std::string& newsMoreUrlPath() const { return newsMoreUrlPath_; }

protected:
    NUV_NewsMoreViewController() = default;

private:
    std::string newsMoreUrlPath_;
};

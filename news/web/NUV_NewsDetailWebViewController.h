#pragma once

#include "web/NUV_BaseWebViewController.h"

namespace platform::ui {
class Button;
}

// An H5 news page opened from another news page, titled "news detail", with a share button that sends the page's
// own link and title ("getURL();", "getTitle();") to the messaging app. It keeps the base screen's commands.
class NUV_NewsDetailWebViewController : public NUV_BaseWebViewController {
    APP_OBJECT(NUV_NewsDetailWebViewController, NUV_BaseWebViewController)

public:
    void viewDidLoad() override;
    void loadDocumentHtmlFile(const std::string& relativePath) override;
    std::shared_ptr<platform::ui::Button> createShareBtn();
    void shareAction();
    // 0 a chat, 1 the moments; nothing when the page gives no link.
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& actionSheet, int64_t buttonIndex) override;

protected:
    NUV_NewsDetailWebViewController() = default;
};

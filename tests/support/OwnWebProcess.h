#pragma once

#include "platform/ui/WebView.h"

namespace testsupport {

// The test programs' web views share one web process (one process start instead of one per view). A test whose
// subject is a page's process ending or being held up (a page ended for not answering, a script looping for ever, a
// page cut off by its view's trust check) makes its views while one of these lives: they get processes of their own,
// so that the ending reaches no other view and a looping page holds up no other page.
class OwnWebProcess {
public:
    OwnWebProcess() : shared_(platform::ui::WebView::sharesWebProcess()) {
        platform::ui::WebView::setSharesWebProcess(false);
    }
    ~OwnWebProcess() { platform::ui::WebView::setSharesWebProcess(shared_); }
    OwnWebProcess(const OwnWebProcess&) = delete;
    OwnWebProcess& operator=(const OwnWebProcess&) = delete;

private:
    bool shared_;
};

} // namespace testsupport

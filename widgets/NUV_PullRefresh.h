#pragma once

#include "platform/ui/RefreshAutoFooter.h"
#include "platform/ui/RefreshBackFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <memory>

// The app's pull-down refresh header and load-more footers, each bound to a target and its action; the caller
// attaches the result to its scroll view (RefreshHeader::attach, RefreshFooter::attach).
class NUV_PullRefresh {
public:
    // Animates the app's 24 refresh images in every state, with no state or time text.
    template <class T>
    static std::shared_ptr<platform::ui::RefreshHeader> headerWithRefreshingTarget(const std::shared_ptr<T>& target,
                                                                                   void (T::*action)()) {
        auto header = makeHeader();
        header->setRefreshingTarget(target, action);
        return header;
    }
    // Revealed by pulling past the end of the content.
    template <class T>
    static std::shared_ptr<platform::ui::RefreshBackFooter> footerWithRefreshingTarget(const std::shared_ptr<T>& target,
                                                                                       void (T::*action)()) {
        auto footer = makeBackFooter();
        footer->setRefreshingTarget(target, action);
        return footer;
    }
    // Loads by itself when the end of the content comes into view.
    template <class T>
    static std::shared_ptr<platform::ui::RefreshAutoFooter>
    footerWithRefreshingAutoNormalTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
        auto footer = makeAutoFooter();
        footer->setRefreshingTarget(target, action);
        return footer;
    }

private:
    static std::shared_ptr<platform::ui::RefreshHeader> makeHeader();
    static std::shared_ptr<platform::ui::RefreshBackFooter> makeBackFooter();
    static std::shared_ptr<platform::ui::RefreshAutoFooter> makeAutoFooter();
};

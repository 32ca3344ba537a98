#pragma once

#include <memory>
#include <string>

class NUV_NewsDetailWebViewController;
class NUV_NewsMoreWebViewController;

// What the list factory needs of the news subsystem: the H5 news screens it hands out are the news subsystem's own.
// The app's assembly installs the news subsystem's maker at the start of every launch; until then the factory makes
// no news screen (null). What is installed lasts the launch. Main thread only.
class NewsWebScreenSeam {
public:
    virtual ~NewsWebScreenSeam() = default;
    // A screen of the page at fileName (relative to the bundle), ready to be pushed.
    virtual std::shared_ptr<NUV_NewsDetailWebViewController>
    newsDetailScreen(const std::string& fileName, bool showRefreshItem, bool hiddenBottomBar) = 0;
    // A screen of the page at urlPath (relative to the bundle), ready to be pushed.
    virtual std::shared_ptr<NUV_NewsMoreWebViewController>
    newsMoreScreen(const std::string& urlPath, bool showRefreshItem, bool hiddenBottomBar) = 0;
};

namespace NewsWebScreenSeams {

// Installing nothing (a null pointer) leaves the factory without news screens.
void install(std::shared_ptr<NewsWebScreenSeam> maker);
std::shared_ptr<NewsWebScreenSeam> installed();

} // namespace NewsWebScreenSeams

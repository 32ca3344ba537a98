/*
 * Fetches the shared cache settings from LaunchScope, keeping no static here.
 */
#include "platform/network/URLCache.h"

#include "platform/core/LaunchScope.h"

namespace platform {

URLCache& URLCache::shared() { return *LaunchScope::shared<URLCache>(); }

} // namespace platform

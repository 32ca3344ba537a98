#pragma once

#include <cstdint>
#include <memory>

class NUV_NewsListBaseViewController;
class NUV_NewsListRequestParam;

// One page of a list's column, the way the column lists load it: page 0 may show the stored rows first; then the
// network's page, whose items replace the rows on a first page that has any and are appended otherwise. Every load
// ends once: with no more data on a failure or an empty later page.
class NewsListPages {
public:
    static void load(NUV_NewsListBaseViewController& list, const std::shared_ptr<NUV_NewsListRequestParam>& param,
                     int64_t page, bool storedFirst);
};

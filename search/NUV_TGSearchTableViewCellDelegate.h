#pragma once

#include "platform/graphics/IndexPath.h"

// The owner of the quote-list rows: told when a row was added to its list.
class NUV_TGSearchTableViewCellDelegate {
public:
    virtual ~NUV_TGSearchTableViewCellDelegate() = default;
    virtual void TGSearchTabelViewCellClickAdd(const platform::IndexPath& indexPath) = 0;
};

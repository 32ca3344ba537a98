/*
 * Sets the flag first, then cancels and drops the connection, if any.
 */
#include "platform/network/ImageLoadOperation.h"

#include "platform/network/URLConnection.h"

namespace platform {

void ImageLoadOperation::cancel() {
    cancelled_ = true;
    if (connection_) connection_->cancel();
    connection_.reset();
}

} // namespace platform

#pragma once

#include <memory>
#include <utility>

namespace platform {

class URLConnection;

// One image load; cancelling it means its completion never comes.
class ImageLoadOperation {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

    // Passkey (see Clock.h): the loader hands the operation the connection that fetches its image.
    class ImageLoaderKey {
        friend class ImageLoader;
        ImageLoaderKey() = default;
    };
    void setConnection(ImageLoaderKey, std::shared_ptr<URLConnection> connection) {
        connection_ = std::move(connection);
    }

private:
    bool cancelled_ = false;
    std::shared_ptr<URLConnection> connection_;
};

} // namespace platform

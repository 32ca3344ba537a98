#pragma once

#include <memory>

class NUV_BaseRequest;

// The older family's one observer of a request (each stage optional).
class NUVRequestAccessoryDelegate {
public:
    virtual ~NUVRequestAccessoryDelegate() = default;
    virtual void requestWillStart(const std::shared_ptr<NUV_BaseRequest>&) {}
    virtual void requestWillStop(const std::shared_ptr<NUV_BaseRequest>&) {}
    virtual void requestDidStop(const std::shared_ptr<NUV_BaseRequest>&) {}
};

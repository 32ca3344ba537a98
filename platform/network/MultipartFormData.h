#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPHeaderFields.h"

#include <string>

namespace platform {

// The body of a multipart/form-data POST, built part by part by the caller's callback.
class MultipartFormData {
public:
    // A fresh random boundary.
    MultipartFormData();
    explicit MultipartFormData(std::string boundary);

    void appendPartWithFormData(const Data& data, const std::string& name);
    void appendPartWithFileData(const Data& data, const std::string& name, const std::string& fileName,
                                const std::string& mimeType);
    // Reads the file now; an error when it cannot be read (nothing is appended then).
    Status appendPartWithFileURL(const std::string& path, const std::string& name, const std::string& fileName,
                                 const std::string& mimeType);
    void appendPartWithHeaders(const HTTPHeaderFields& headers, const Data& body);

    const std::string& boundary() const { return boundary_; }
    std::string contentType() const { return "multipart/form-data; boundary=" + boundary_; }
    // The parts and the closing boundary.
    Data body() const;
    bool empty() const { return parts_.empty(); }

private:
    std::string boundary_;
    std::vector<std::pair<HTTPHeaderFields, Data>> parts_;
};

} // namespace platform

#pragma once

#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/DownloadFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class URLConnection;
}

// What a download reports: progress after each chunk written, then its end.
class NUV_FileDownloadDelegate {
public:
    virtual ~NUV_FileDownloadDelegate() = default;
    virtual void fileDownloadingWithFileSize(int64_t fileSize, int64_t totalSize) = 0;
    virtual void fileDownResult(const std::optional<platform::Error>& error, int64_t fileSize) = 0;
};

// Fetches one zip package from a URL into a file. The file is replaced only by a complete package: until then the
// bytes go to a partial file beside it, which a failure, a cancel or a package past LoadLimits::kPackage removes (the
// failure reports how many bytes had arrived). An answer that is not "application/zip" writes nothing and ends the
// download with an error. Its owner keeps it until the end is reported.
class NUV_FileDownload : public platform::Object {
    APP_OBJECT(NUV_FileDownload, platform::Object)
public:
    static constexpr const char* kZipMimeType = "application/zip";
    static constexpr double kTimeout = 60.0;

    std::string urlAddress;
    std::string filePath;
    std::weak_ptr<NUV_FileDownloadDelegate> delegate;
    uint64_t totalSize = 0; // the announced length; all bits set when none was announced

    ~NUV_FileDownload() override;

    // Starts the download (again from the beginning when called twice).
    void startDownload();
    // Stops the download; nothing is reported afterwards.
    void cancelDownload();

protected:
    NUV_FileDownload() = default;

private:
    class Sink;
    friend class Sink;
    void didReceiveResponse(const std::string& mimeType, int64_t expectedLength);
    void didReceiveData(const platform::Data& bytes);
    void didFail(const platform::Error& error);
    void didFinish();
    void finish(const std::optional<platform::Error>& error);

    std::shared_ptr<platform::URLConnection> connection_;
    std::unique_ptr<platform::DownloadFile> outHandle_;
    bool bError_ = false;
};

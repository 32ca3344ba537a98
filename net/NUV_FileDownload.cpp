/*
 * Runs one download over a URLConnection. startDownload opens the partial file and the connection,
 * Sink passes the connection's reports on to the private handlers, and finish tells the delegate
 * how it ended. The response is checked for its type before the chunks are written, and only a
 * file that closes and moves into place ends without an error. The handlers share outHandle_ and
 * bError_: a missing file or a set flag makes late data and a late end fall through silently.
 */
#include "net/NUV_FileDownload.h"

#include "net/UQ_HttpsCAManager.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLError.h"

// Carries the connection's reports to the download while it exists, without keeping it alive.
class NUV_FileDownload::Sink : public platform::URLConnectionDelegate {
public:
    explicit Sink(std::weak_ptr<NUV_FileDownload> owner) : owner_(std::move(owner)) {}
    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>&,
                                      const platform::HTTPURLResponse& response) override {
        // The locked pointer also keeps the download alive for the length of the call, even if its
        // owner lets go of it inside a delegate method.
        if (auto o = owner_.lock()) o->didReceiveResponse(response.mimeType(), response.expectedContentLength());
    }
    void connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>&,
                                  const platform::Data& data) override {
        if (auto o = owner_.lock()) o->didReceiveData(data);
    }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>&,
                                    const platform::Error& e) override {
        if (auto o = owner_.lock()) o->didFail(e);
    }
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>&) override {
        if (auto o = owner_.lock()) o->didFinish();
    }

private:
    std::weak_ptr<NUV_FileDownload> owner_;
};

NUV_FileDownload::~NUV_FileDownload() {
    // The Sink's weak pointer has expired by now, so this stops the transfer without a report.
    if (connection_) connection_->cancel();
}

void NUV_FileDownload::startDownload() {
    // A second start must not leave two connections feeding one download, so the earlier one goes
    // first.
    cancelDownload();
    bError_ = false;
    outHandle_ = std::make_unique<platform::DownloadFile>(filePath);
    platform::URLRequest request(urlAddress, kTimeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    request.maximumBodyLength = platform::LoadLimits::kPackage;
    // Packages are code for the trade pages: an https address is judged by the app's pinned certificate.
    request.tlsPolicy = UQ_HttpsCAManager::shareInstance()->uq_cerTrust();
    connection_ = platform::URLConnection::connectionWithRequest(
        std::move(request), std::make_shared<Sink>(sharedAs<NUV_FileDownload>()), false);
    // Started only once connection_ is set, so that a handler refusing the answer has a connection
    // to cancel.
    connection_->start();
}

void NUV_FileDownload::cancelDownload() {
    if (connection_) connection_->cancel();
    connection_.reset();
    outHandle_.reset();
}

void NUV_FileDownload::didReceiveResponse(const std::string& mimeType, int64_t expectedLength) {
    if (mimeType != kZipMimeType) {
        // Not a package (an error page, say): nothing is written and the owner hears of it at once, so that
        // no progress display waits for an end that would never come.
        bError_ = true;
        if (connection_) connection_->cancel();
        finish(platform::makeURLError(platform::URLErrorCode::BadServerResponse, urlAddress,
                                      "the answer is not a zip package (" + mimeType + ")"));
        return;
    }
    bError_ = false;
    // A response begins a body; should another follow, the bytes of the earlier one must not stay
    // in front of it.
    if (outHandle_) outHandle_->restart();
    // An unannounced length of -1 is stored as 2^64 - 1, and the cast in didReceiveData hands it
    // to the delegate as -1 again.
    totalSize = uint64_t(expectedLength);
}

void NUV_FileDownload::didReceiveData(const platform::Data& bytes) {
    if (bError_ || !outHandle_) return;
    if (!outHandle_->write(bytes)) {
        bError_ = true;
        if (connection_) connection_->cancel();
        finish(platform::makeURLError(platform::URLErrorCode::CannotWriteToFile, urlAddress));
        return;
    }
    if (auto d = delegate.lock()) d->fileDownloadingWithFileSize(outHandle_->size(), int64_t(totalSize));
}

void NUV_FileDownload::didFail(const platform::Error& error) { finish(error); }

void NUV_FileDownload::didFinish() {
    if (bError_ || !outHandle_) return;
    // Closing comes first because a write failure may show only then, and an incomplete file must
    // not replace the one at filePath.
    if (!outHandle_->close())
        finish(platform::makeURLError(platform::URLErrorCode::CannotWriteToFile, urlAddress));
    else if (!outHandle_->moveIntoPlace())
        finish(platform::makeURLError(platform::URLErrorCode::CannotCreateFile, urlAddress));
    else
        finish(std::nullopt);
}

void NUV_FileDownload::finish(const std::optional<platform::Error>& error) {
    // What was written goes unless it was moved into place.
    const int64_t written = outHandle_ ? outHandle_->size() : 0;
    // Both members are cleared before the delegate is called, so it can start the download again
    // from fileDownResult without losing the new file and connection.
    outHandle_.reset();
    connection_.reset();
    if (auto d = delegate.lock()) d->fileDownResult(error, written);
}

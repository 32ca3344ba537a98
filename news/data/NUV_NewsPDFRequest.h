#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"

#include <optional>
#include <string>

// A news PDF at its absolute address, its bytes handed over unparsed; the download progress goes to
// progressBlock, whatever is given to setDownloadProgressCallback.
class NUV_NewsPDFRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_NewsPDFRequest, NUV_NewsBaseRrequest)
public:
    std::string pdfUrl;
    ProgressCallback progressBlock;

    std::string requestURL() const override { return pdfUrl; }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeHTTP; }
    ProgressCallback downloadProgressCallback() const override { return progressBlock; }
    // The file in "NewsCache/NewsPDFCache" named after the address; nothing when the folder cannot be made.
    std::optional<std::string> resumableDownloadPath() const;

protected:
    NUV_NewsPDFRequest() = default;
    void init(std::string url) { pdfUrl = std::move(url); }
};

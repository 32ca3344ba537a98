#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
}

// The PDF of a news article: fetched once into the news PDF cache, then shown from there in a web view, also
// without the network.
class NUV_PDFReaderViewController : public NUV_NewsBaseViewController {
    APP_OBJECT(NUV_PDFReaderViewController, NUV_NewsBaseViewController)

public:
    ~NUV_PDFReaderViewController() override;

    const std::string& pdfUrl() const { return pdfUrl_; }
    void setPdfUrl(const std::string& url) { pdfUrl_ = url; }
    const std::shared_ptr<platform::ui::WebView>& webView();

    void viewDidLoad() override;
    void lodPFDFileWithPath(const std::string& path);
    void startDownloadPdfFileWithURL(const std::string& url);

    // Only a file that is a PDF is kept or shown from the cache: an empty, cut or foreign answer is fetched again.
    static bool isPDF(const std::string& path);

protected:
    NUV_PDFReaderViewController();

private:
    std::string pdfUrl_;
    std::shared_ptr<platform::ui::WebView> webView_;
};

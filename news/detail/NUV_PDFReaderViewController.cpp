#include "news/detail/NUV_PDFReaderViewController.h"

#include "news/data/NUV_NewsPDFRequest.h"
#include "platform/core/Files.h"
#include "platform/graphics/PDFPages.h"
#include "platform/network/FileURL.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/WebView.h"
#include "web/UIWebView+clean.h"

#include <string_view>

APP_REGISTER_CLASS(NUV_PDFReaderViewController);

namespace {
constexpr std::string_view kPDFSignature = "%PDF-";

bool startsAsPDF(const platform::Data& bytes) {
    return bytes.size() >= kPDFSignature.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), kPDFSignature.size()) == kPDFSignature;
}
} // namespace

NUV_PDFReaderViewController::NUV_PDFReaderViewController() = default;

NUV_PDFReaderViewController::~NUV_PDFReaderViewController() {
    if (webView_) clean::cleanForDealloc(*webView_);
}

const std::shared_ptr<platform::ui::WebView>& NUV_PDFReaderViewController::webView() {
    if (!webView_) webView_ = platform::ui::WebView::create(view()->bounds());
    return webView_;
}

bool NUV_PDFReaderViewController::isPDF(const std::string& path) { return platform::isPDFFile(path); }

void NUV_PDFReaderViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(webView());
    auto path = NUV_NewsPDFRequest::create(pdfUrl_)->resumableDownloadPath();
    if (path && isPDF(*path))
        lodPFDFileWithPath(*path);
    else
        startDownloadPdfFileWithURL(pdfUrl_);
}

void NUV_PDFReaderViewController::lodPFDFileWithPath(const std::string& path) {
    webView()->loadRequest(platform::URLRequest(platform::fileURLString(path)));
}

void NUV_PDFReaderViewController::startDownloadPdfFileWithURL(const std::string& url) {
    auto request = NUV_NewsPDFRequest::create(url);
    request->setDownloadProgressCallback([](const platform::Progress&) {});
    auto self = sharedAs<NUV_PDFReaderViewController>();
    // The request library keeps the request while it runs; its own blocks must not keep it too.
    std::weak_ptr<NUV_NewsPDFRequest> weakRequest = request;
    request->startRequestSuccessCallback(
        [self, weakRequest](const UQBaseRequest::Self&, const platform::Value& reply) {
            auto request = weakRequest.lock();
            auto path = request ? request->resumableDownloadPath() : std::nullopt;
            const auto* bytes = reply.dataPtr();
            // What is not a PDF is neither kept nor shown: it would be taken from the cache for ever.
            if (!path || !bytes || !startsAsPDF(*bytes)) return;
            if (!platform::files::writeAtomically(*path, *bytes).ok()) return;
            self->lodPFDFileWithPath(*path);
        },
        [self](const UQBaseRequest::Self&, const platform::Error&) {});
}

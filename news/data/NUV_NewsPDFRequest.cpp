#include "news/data/NUV_NewsPDFRequest.h"

#include "foundation/NUV_FilePathTool.h"

std::optional<std::string> NUV_NewsPDFRequest::resumableDownloadPath() const {
    std::string documents = NUV_FilePathTool::pathOfAppleDocumentDirectory();
    if (!NUV_FilePathTool::createDirectoryAtPath(documents, "NewsCache/NewsPDFCache")) return std::nullopt;
    return documents + "/NewsCache/NewsPDFCache/" + NUV_FilePathTool::MD5StringWithString(pdfUrl);
}

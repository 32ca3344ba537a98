/*
 * Checks PDF files both as rendered page images and as shown by a web view. The first test writes
 * a two-page document with a different colour on each page, so that pixel samples reveal page
 * order and orientation, and then compares the view's page count and scroll height with the
 * rendered images. The second covers files whose name or opening bytes only suggest a PDF.
 */
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PDFPages.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

// A two-page A4 PDF: a blue block on the first page, a green one on the second, each in its lower half (the
// context counts y from the bottom, as PDF pages do).
std::string writePDF(const std::string& name) {
    auto pdf = CairoContext::pdf(Rect(0, 0, 595, 842));
    pdf->setFillColor(Color::rgba(0, 0, 1, 1));
    pdf->fillRect(Rect(0, 0, 595, 421));
    // The first page is open from the start, so this single call makes two pages.
    pdf->beginPdfPage();
    pdf->setFillColor(Color::rgba(0, 1, 0, 1));
    pdf->fillRect(Rect(0, 0, 595, 421));
    auto bytes = pdf->finishPdf();
    const std::string path = AppHome::documents() + "/" + name;
    EXPECT_TRUE(bytes && files::writeAtomically(path, *bytes).ok());
    return path;
}

struct Ends : WebViewDelegate {
    int finished = 0;
    void webViewDidFinishLoad(WebView&) override { ++finished; }
};

TEST(WebViewPDF, APDFFileShowsItsPagesAtTheViewsWidth) {
    const std::string path = writePDF("two.pdf");
    auto pages = renderPDFPages(path, 375, 2);
    ASSERT_EQ(pages.size(), 2u);
    // The height is rounded to half points, whole pixels at scale 2: 842 * 375 / 595 is about
    // 530.67, doubled and rounded 1061, halved 530.5.
    EXPECT_EQ(pages[0]->size(), Size(375, std::round(842 * 375.0 / 595 * 2) / 2));
    // Image y counts from the top: 400 lies below the middle at about 265, inside the block, and
    // 100 lies above it.
    EXPECT_TRUE(testsupport::near(testsupport::at(*pages[0], 100, 400), Color::rgba(0, 0, 1, 1)));
    EXPECT_TRUE(testsupport::near(testsupport::at(*pages[1], 100, 400), Color::rgba(0, 1, 0, 1)));
    EXPECT_TRUE(testsupport::near(testsupport::at(*pages[1], 100, 100), Color::whiteColor()));

    auto view = WebView::create(Rect{0, 0, 375, 600});
    auto ends = std::make_shared<Ends>();
    view->setDelegate(ends);
    view->loadRequest(URLRequest("file://" + path));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ends->finished == 1; }, 5));
    EXPECT_EQ(view->shownPDFPageCount(), 2u);
    EXPECT_EQ(view->request()->url, "file://" + path);
    // The pages are stacked without a gap: 2 * 530.5 = 1061.
    EXPECT_EQ(view->scrollView()->contentSize().height, 2 * pages[0]->size().height);
}

TEST(WebViewPDF, WhatIsNoPDFIsNotDrawn) {
    const std::string fake = AppHome::documents() + "/fake.pdf";
    ASSERT_TRUE(files::writeAtomically(fake, std::string_view("%PDF-1.4 not really")).ok());
    // The opening bytes are enough for this check; rendering then yields no pages.
    EXPECT_TRUE(isPDFFile(fake));
    EXPECT_TRUE(renderPDFPages(fake, 375, 2).empty());
    const std::string html = AppHome::documents() + "/page.pdf";
    ASSERT_TRUE(files::writeAtomically(html, std::string_view("<html>维护中</html>")).ok());
    // The content decides, not the .pdf name.
    EXPECT_FALSE(isPDFFile(html));
    EXPECT_FALSE(isPDFFile(AppHome::documents() + "/missing.pdf"));
}

} // namespace

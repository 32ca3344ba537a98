// Filling the article template with a 200 KB body of 50 pictures and 50 links (escaping, cleaning the body and
// replacing its markers) beside the floor, one libxml2 HTML parse and serialisation of the same body, both in each
// iteration and timed apart. fill_over_floor should stay at most 3.
#include "news/data/NUV_NewsDetailModel.h"
#include "news/detail/NUV_NewsDetailViewController.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/xmlsave.h>

#include <chrono>
#include <string>

namespace {

constexpr int kPictures = 50;
constexpr size_t kBodyBytes = 200 * 1024;

std::shared_ptr<NUV_NewsDetailModel> article() {
    auto model = NUV_NewsDetailModel::create();
    model->title = "浦发银行发布公告：董事会决议 <重要> $1";
    model->time = "2026-03-02 10:30";
    model->source = "证券时报";
    model->functionType = "N1";
    model->news = NUV_NewsDetailModelNews::create();
    std::string body;
    for (int i = 0; body.size() < kBodyBytes; ++i) {
        const int n = i % kPictures;
        body += "<p>第" + std::to_string(i) + "段：公司董事会审议通过了年度报告及摘要，关注<b>风险提示</b>。</p>";
        if (i < kPictures) body += "<!--IMG#" + std::to_string(n) + "--><!--LINK#" + std::to_string(n) + "-->";
    }
    model->news->body = body;
    for (int i = 0; i < kPictures; ++i) {
        auto image = NUV_NewsDetailModelNewsImages::create();
        image->src = "http://127.0.0.1/api/news20img/detail-" + std::to_string(i) + ".png";
        model->news->images.push_back(image);
        auto link = NUV_NewsDetailModelNewsLinks::create();
        link->code = std::to_string(600000 + i);
        link->name = "股票" + std::to_string(i);
        link->type = "1";
        link->linkType = "toStockDetail";
        model->news->links.push_back(link);
    }
    return model;
}

const std::string kTemplate = "<html><body><h1><!--title--></h1><i><!--time--></i><b><!--source--></b>"
                              "<div><!--body--></div></body></html>";

// The fill and the floor in each iteration, timed apart: fill_over_floor is their ratio.
void BM_FillTemplateBesideParseAndSerialise(benchmark::State& state) {
    auto model = article();
    const std::string document =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + *model->news->body + "</body></html>";
    using Clock = std::chrono::steady_clock;
    Clock::duration fillTime{}, floorTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(NUV_NewsDetailViewController::handleHTMLString(kTemplate, *model, false));
        const auto t1 = Clock::now();
        xmlDoc* doc = htmlReadMemory(document.data(), int(document.size()), nullptr, "UTF-8",
                                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        xmlBuffer* buffer = xmlBufferCreate();
        xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_AS_HTML | XML_SAVE_NO_DECL);
        xmlSaveDoc(save, doc);
        xmlSaveClose(save);
        benchmark::DoNotOptimize(xmlBufferLength(buffer));
        xmlBufferFree(buffer);
        xmlFreeDoc(doc);
        const auto t2 = Clock::now();
        fillTime += t1 - t0;
        floorTime += t2 - t1;
    }
    using ms = std::chrono::duration<double, std::milli>;
    const double n = double(state.iterations());
    state.counters["fill_ms"] = ms(fillTime).count() / n;
    state.counters["floor_ms"] = ms(floorTime).count() / n;
    state.counters["fill_over_floor"] = ms(fillTime).count() / ms(floorTime).count();
}
BENCHMARK(BM_FillTemplateBesideParseAndSerialise)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Seeded mutations of every news reply the app reads: the lists, the outside feed, the investment calendar, the
// article, the topic, the channel menu and the two older replies; each reads or refuses what it is given, without a
// crash and without changing what the app keeps.
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/data/NUV_NewsListRequestResultTZRL.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/older/NUV_ZiXunContentRes.h"
#include "platform/core/JsonMapper.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReplyReader;

// A model read from the reply's JSON, as the news tools read it, and written back as the store keeps it.
template <class Model>
ReplyReader model(std::vector<std::string> samples) {
    return {Model::staticClassName(), std::move(samples), [](const platform::Data& bytes) {
                if (auto read = platform::json::toModel<Model>(platform::Value(bytes)))
                    (void)platform::json::toDictionary(*read);
            }};
}

template <class Reply>
ReplyReader body(std::vector<std::string> samples) {
    return {Reply::staticClassName(), std::move(samples), [](const platform::Data& bytes) {
                auto reply = Reply::create();
                reply->unpackBodyWithNSData(bytes, 0);
            }};
}

TEST(NewsReplyMutationTest, EveryNewsReplyReadsOrRefusesItsMutations) {
    const std::vector<ReplyReader> readers = {
        model<NUV_NewsListRequestResult>(
            {R"({"news":[{"funType":"1","newsId":"N1","source":"证券时报","title":"沪指收涨","time":"2026-03-02 09:30",)"
             R"("digest":"摘要","imgsrc1":"http://127.0.0.1/1.png","imgsrc2":"","imgsrc3":"","code":"600000",)"
             R"("name":"浦发银行","topic":"0","descrip":"d","newsType":"0","layout":"1","important":"1",)"
             R"("msgtype":"0","isReaded":false},{"newsId":"N2","title":"t","layout":"3"}]})"}),
        model<NUV_NewsListRequestResultTZRL>(
            {R"({"todayNews":[{"id":"1","date":"2026-03-02","title":"央行公开市场操作","field":"宏观",)"
             R"("stock":"600000,000001"}],"elseNews":[{"id":"2","date":"2026-03-03","title":"t"}]})"}),
        model<TavGAONewsListModel>({R"({"op_code":"0","op_info":{"rows":[{"BT":"标题","ZY":"摘要","ID":"G1",)"
                                    R"("AUDITTYPE":1,"FSRQ":"2026-03-02","ENTRYTIME":"2026-03-02 09:30:00",)"
                                    R"("UPDATETIME":"2026-03-02 09:31:00","XXLB":3,"R":1}]}})"}),
        model<TavGAONewsDetailResponseResult>(
            {R"({"op_code":"0","op_info":{"BT":"标题","ZY":"摘要","ID":"G1","AUDITTYPE":1,"FSRQ":"2026-03-02",)"
             R"("ENTRYTIME":"2026-03-02 09:30:00","UPDATETIME":"2026-03-02 09:31:00","XXLB":3,)"
             R"("WB":"<p>正文<img src=\"http://127.0.0.1/a.png\"></p>","MTLY":"来源","ZZ":"作者",)"
             R"("tradingcodes":"600000"}})"}),
        model<NUV_NewsDetailModel>(
            {R"({"news":{"body":"<p>正文<!--IMG#0--></p>","images":[{"src":"http://127.0.0.1/a.png","alt":"a",)"
             R"("width":"300","height":"200","style":"","border":"0","linkType":"0","imageType":"1"}],)"
             R"("links":[{"code":"600000","name":"浦发银行","type":"1","linkType":"1"}],"contsCode":[{"code":"600000"}],)"
             R"("videos":[{"videoUrl":"http://127.0.0.1/v.mp4","imgUrl":"http://127.0.0.1/v.png"}],"gif":[],)"
             R"("audio":[]},"newsId":"N1","source":"证券时报","time":"2026-03-02 09:30","title":"沪指收涨",)"
             R"("shareUrl":"http://127.0.0.1/s","newsType":"0","pdfUrl":"","digest":"d","functionType":"1"})"}),
        model<NUV_NewsTopic>(
            {R"({"news":{"header":[{"banner":"http://127.0.0.1/b.png","guidance":"导读"}],)"
             R"("sections":[{"section":"要闻","list":[{"newsId":"N1","title":"t","layout":"1"}]}]}})"}),
        model<UQ_NewsEditorModel>({R"({"funName":"要闻","contentStr":"c","funType":"1","funNum":"0",)"
                                   R"("bSelected":"1","isOpen":"1","bDrag":"0","imageName":"news.svg"})"}),
        body<NUV_ZHZiXunRes>({R"({"type":"1","news":[{"time":"2026-03-02 09:30","title":"沪指收涨","titleID":"7"},)"
                              R"({"title":"t"}]})"}),
        body<NUV_ZiXunContentRes>(
            {R"({"time":"2026-03-02 09:30","title":"沪指收涨","titleID":"7","content":"<p>c</p>",)"
             R"("source":"证券时报","categoryCode":"1","categoryName":"要闻","stockCode":"600000"})"}),
    };
    testsupport::readEveryMutation(readers, 400, 82);
}

} // namespace

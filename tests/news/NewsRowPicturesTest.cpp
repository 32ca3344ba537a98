#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

std::string png(Color color) {
    auto bytes = *Image::withColor(color, Size{3, 2})->pngData();
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<NUV_BaseNewsListModel> item(std::optional<std::string> picture) {
    auto model = NUV_BaseNewsListModel::create();
    model->title = "标题";
    model->sTime = "2018-06-12 09:30";
    model->imgsrc1 = std::move(picture);
    return model;
}

// The red of a loaded picture, or a placeholder (which is larger).
bool isPicture(const std::shared_ptr<Image>& image, const Color& color) {
    return image && image->pixelWidth() == 3 && image->pixel(0, 0) == color;
}

class NewsRowPicturesTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        startStations({testsupport::serving({203})});
        at(0).route("GET", "/pictures/{name}", [](const HttpRequest& r) {
            return HttpResponse::bytes(png(r.params.at("name") == "red.png" ? Color::redColor() : Color::blueColor()),
                                       "image/png");
        });
    }
    std::string picture(const std::string& name) { return at(0).baseURL() + "pictures/" + name; }
    bool waitFor(const std::function<bool()>& condition) {
        return RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }

    const std::shared_ptr<Image> sidePlaceholder = Image::named("news_default_img_bg_2");
};

TEST_F(NewsRowPicturesTest, APictureReplacesThePlaceholderAndAFailedOneKeepsIt) {
    auto cell = NUV_NewsRightImageCell::create(TableViewCellStyle::Default, std::string("right"));
    cell->setupWithModel(item(picture("red.png")));
    EXPECT_EQ(cell->rightImageView()->image()->argb32(), sidePlaceholder->argb32()) << "the placeholder at once";
    ASSERT_TRUE(waitFor([&] { return isPicture(cell->rightImageView()->image(), Color::redColor()); }));

    at(0).setFault("/pictures/broken.png", Fault::statusCode(500));
    cell->setupWithModel(item(picture("broken.png")));
    ASSERT_TRUE(waitFor([&] { return !at(0).capturedRequests("/pictures/broken.png").empty(); }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(cell->rightImageView()->image()->argb32(), sidePlaceholder->argb32());

    auto three = NUV_NewsCellThreeImage::create(TableViewCellStyle::Default, std::string("three"));
    auto two = item(picture("red.png"));
    two->imgsrc2 = picture("blue.png");
    three->setupWithModel(two);
    ASSERT_TRUE(waitFor([&] {
        return isPicture(three->imageView1()->image(), Color::redColor()) &&
               isPicture(three->imageView2()->image(), Color::blueColor());
    }));
    EXPECT_EQ(three->imageView3()->image()->argb32(), Image::named("news_default_img_bg_1")->argb32());
}

TEST_F(NewsRowPicturesTest, AReusedRowShowsOnlyItsOwnItemsPicture) {
    auto cell = NUV_NewsRightImageCell::create(TableViewCellStyle::Default, std::string("right"));
    at(0).setFault("/pictures/slow.png", Fault::delay(0.3));
    cell->setupWithModel(item(picture("slow.png")));
    cell->setupWithModel(item(picture("blue.png")));
    ASSERT_TRUE(waitFor([&] { return isPicture(cell->rightImageView()->image(), Color::blueColor()); }));
    cell->setupWithModel(item(picture("slow.png")));
    cell->setupWithModel(item(std::nullopt));
    // Until the slow picture has come: it never reaches the row, which shows its new item's placeholder.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(cell->rightImageView()->image()->argb32(), sidePlaceholder->argb32());
}

TEST_F(NewsRowPicturesTest, TheLeftPictureComesFromTheNewsStationsPictureFolder) {
    auto cell = NUV_NewsCellLeftImage::create(TableViewCellStyle::Default, std::string("left"));
    cell->setupWithModel(item("/a.png"));
    // The station draws its pictures 120 pixels wide; the placeholder has 180.
    ASSERT_TRUE(waitFor([&] {
        auto image = cell->leftImageView()->image();
        return image && image->pixelWidth() == 120;
    }));
    EXPECT_EQ(at(0).capturedRequests("/api/news20img/a.png").size(), 1u);
}

} // namespace

/*
 * Follows pictures from a local station through the image loader, its memory and disk caches, and
 * into views. Each load reports which cache it came from, and the station's count of captured
 * requests shows whether the network was used. Most loader tests use a loader of their own on a
 * temporary folder, while those on the shared loader reach its cache through the app home. The
 * last test exercises the cache alone, with sizes chosen to force one image out.
 */
#include "NetworkTestSupport.h"

#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLError.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace nettest;
using station::Fault;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// Draws a plain picture and encodes it, so the bytes the station serves can really be decoded.
std::string png(Color color, double width, double height) {
    auto bytes = *Image::withColor(color, Size{width, height})->pngData();
    return std::string(bytes.begin(), bytes.end());
}

struct Loaded {
    bool done = false;
    std::shared_ptr<Image> image;
    std::optional<Error> error;
    ImageLoader::CacheType type = ImageLoader::CacheType::None;
};

// Serves one picture under every name below /img/, so a test can ask for as many different URLs,
// and thus cache keys, as it needs.
class ImageLoaderTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        station.route("GET", "/img/{name}", [this](const HttpRequest& r) {
            return HttpResponse::bytes(picture, "image/png").header("X-Name", r.params.at("name"));
        });
    }

    // Blocks until the completion has run, turning the main loop meanwhile. The completion writes
    // to a local, which is why the function returns its value only after the wait.
    Loaded load(ImageLoader& loader, const std::string& path, unsigned options = 0) {
        Loaded result;
        loader.loadImageWithURL(url(path), options,
                                [&](const std::shared_ptr<Image>& image, const std::optional<Error>& error,
                                    ImageLoader::CacheType type, const std::string&) {
                                    result = {true, image, error, type};
                                });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return result.done; }, testsupport::kRealTimeWait));
        return result;
    }

    // The width of 3 pixels is what later checks use to tell a picture from the station from a
    // placeholder.
    std::string picture = png(Color::rgba(1, 0, 0), 3, 2);
};

TEST_F(ImageLoaderTest, AnImageComesFromTheDiskCacheAfterARestartWithoutASecondRequest) {
    // This stands before the first use of the shared loader, so that its disk cache lies inside
    // the temporary home; the path check below confirms it.
    testsupport::TempAppHome home;
    auto first = load(ImageLoader::shared(), "img/a.png");
    ASSERT_TRUE(first.image) << (first.error ? first.error->message : "");
    EXPECT_EQ(first.type, ImageLoader::CacheType::None);
    EXPECT_EQ(first.image->pixelWidth(), 3);
    EXPECT_EQ(load(ImageLoader::shared(), "img/a.png").type, ImageLoader::CacheType::Memory);

    std::string path = ImageLoader::shared().imageCache().defaultCachePathForKey(url("img/a.png"));
    EXPECT_EQ(path.rfind(home.path(), 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    // The disk cache holds the bytes as they were served, not a picture encoded anew.
    auto stored = files::readFile(path);
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(std::string(stored->begin(), stored->end()) == picture);

    // The relaunch drops what was in memory but keeps the files, so the next load has to report
    // Disk instead of Memory.
    home.relaunch();
    auto again = load(ImageLoader::shared(), "img/a.png");
    ASSERT_TRUE(again.image);
    EXPECT_EQ(again.type, ImageLoader::CacheType::Disk);
    EXPECT_EQ(again.image->argb32(), first.image->argb32());
    // Three loads, one each from network, memory and disk, cost a single request.
    EXPECT_EQ(station.capturedRequests("/img/a.png").size(), 1u);
}

namespace {
// Stands for a view: an object that shows the images set on it.
class ShowingObject : public Object {
    APP_OBJECT(ShowingObject, Object)

public:
    std::vector<std::shared_ptr<Image>> shown;

protected:
    ShowingObject() = default;
};
} // namespace

TEST_F(ImageLoaderTest, AViewShowsThePlaceholderFirstAndOnlyItsNewestImage) {
    testsupport::TempFolder folder;
    ImageLoader loader(folder.path());
    station.setFault("/img/slow.png", Fault::stall());
    auto view = ShowingObject::create();
    // The setter receives the view as an argument instead of capturing it, so that it does not
    // keep the view alive by itself.
    auto setter = [](Object& v, const std::shared_ptr<Image>& image) {
        static_cast<ShowingObject&>(v).shown.push_back(image);
    };
    auto placeholder = Image::withColor(Color::rgba(0, 0, 1));
    int completions = 0;
    auto count = [&](const std::shared_ptr<Image>&, const std::optional<Error>&, ImageLoader::CacheType,
                     const std::string&) { ++completions; };

    ImageViewLoading::setImageWithURL(view, url("img/slow.png"), placeholder, setter, count, 0, loader);
    // The placeholder is set before the call returns, without a turn of the loop.
    EXPECT_EQ(view->shown, (std::vector<std::shared_ptr<Image>>{placeholder}));
    // The load reaches the network through the main loop (after the disk cache missed).
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return station.capturedCount() == 1; }, testsupport::kRealTimeWait));
    // A second URL on the same view takes over from the first, whose reply is still stalled. Three
    // images are expected in all: a placeholder for each call and then the fast picture.
    ImageViewLoading::setImageWithURL(view, url("img/fast.png"), placeholder, setter, count, 0, loader);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->shown.size() == 3; }, testsupport::kRealTimeWait));
    // Only now can the older picture arrive. It must neither be shown nor call its completion, so
    // the counts stay at three images and one completion.
    station.releaseStalls();
    load(loader, "img/after.png"); // lets anything the older load could still send arrive
    EXPECT_EQ(view->shown[0], placeholder);
    EXPECT_EQ(view->shown[1], placeholder);
    ASSERT_TRUE(view->shown[2]);
    EXPECT_EQ(view->shown[2]->pixelWidth(), 3);
    EXPECT_EQ(view->shown.size(), 3u);
    EXPECT_EQ(completions, 1);

    // The toolkit's image view, through the shared loader.
    auto imageView = ui::ImageView::create();
    // No setter or loader is passed here, so the defaults apply: the picture goes into the view's
    // own image property.
    ImageViewLoading::setImageWithURL(imageView, url("img/view.png"), placeholder);
    EXPECT_EQ(imageView->image(), placeholder);
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return imageView->image() != placeholder; }, testsupport::kRealTimeWait));
    EXPECT_EQ(imageView->image()->pixelWidth(), 3);

    // A view that went away gets nothing.
    std::weak_ptr<ShowingObject> gone = view;
    // The view is released while its load is still running. The next load asks for the same URL
    // and waits for it, after which the weak pointer shows that the pending load did not hold on
    // to the view.
    ImageViewLoading::setImageWithURL(view, url("img/late.png"), nullptr, setter, nullptr, 0, loader);
    view.reset();
    load(loader, "img/late.png");
    EXPECT_TRUE(gone.expired());
}

TEST_F(ImageLoaderTest, AURLThatGaveNoImageFailsAtOnceUnlessRetried) {
    testsupport::TempFolder folder;
    ImageLoader loader(folder.path());
    // These two exact paths have to win over the {name} route of the fixture, which would answer
    // with a picture.
    station.route("GET", "/img/missing.png", [](const HttpRequest&) { return HttpResponse::text("no", 404); });
    station.route("GET", "/img/text.png", [](const HttpRequest&) { return HttpResponse::text("not a picture"); });

    auto missing = load(loader, "img/missing.png");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->domain, ImageLoader::kErrorDomain);
    // For a refused status, the error code is the HTTP status itself, in the loader's own domain.
    EXPECT_EQ(missing.error->code, 404);
    // A reply with status 200 whose body is no picture counts as a failed URL too.
    EXPECT_TRUE(load(loader, "img/text.png").error);

    // The loader remembers both failures and reports an error without asking again, so the station
    // still has one request for each path.
    EXPECT_TRUE(load(loader, "img/missing.png").error);
    EXPECT_TRUE(load(loader, "img/text.png").error);
    EXPECT_EQ(station.capturedRequests("/img/missing.png").size(), 1u);
    EXPECT_EQ(station.capturedRequests("/img/text.png").size(), 1u);

    // RetryFailed goes past that memory, which brings the count for this path to two.
    EXPECT_TRUE(load(loader, "img/missing.png", ImageLoader::RetryFailed).error);
    EXPECT_EQ(station.capturedRequests("/img/missing.png").size(), 2u);
    EXPECT_FALSE(load(loader, "img/fine.png").error);
    // The space makes the URL unusable, and the error code is that of a bad URL, not an HTTP
    // status.
    EXPECT_EQ(load(loader, "no url").error->code, URLErrorCode::BadURL);
}

TEST_F(ImageLoaderTest, APictureOverTheDecodingBudgetIsAFailedLoadThatSaysWhy) {
    testsupport::TempFolder folder;
    ImageLoader loader(folder.path());
    // A GIF whose screen is 8000 x 6000: a few dozen bytes that would decode to 48 megapixels.
    const std::string huge = {'G',        'I',        'F', '8', '9',        'a',  char(0x40), char(0x1F), char(0x70),
                              char(0x17), char(0x80), 0,   0,   char(0xFF), 0,    0,          0,          0,
                              char(0xFF), 0x2C,       0,   0,   0,          0,    1,          0,          1,
                              0,          0,          2,   2,   0x44,       0x01, 0,          0x3B};
    station.route("GET", "/img/huge.gif", [&](const HttpRequest&) { return HttpResponse::bytes(huge, "image/gif"); });
    auto loaded = load(loader, "img/huge.gif");
    EXPECT_FALSE(loaded.image);
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(loaded.error->domain, ImageLoader::kErrorDomain);
    // The message has to name the size as the reason, so that this can be told apart from a
    // damaged file, and the URL is remembered as failed.
    EXPECT_NE(loaded.error->message.find("too large"), std::string::npos) << loaded.error->message;
    EXPECT_TRUE(loader.hasFailed(url("img/huge.gif")));
}

TEST_F(ImageLoaderTest, APictureWithoutEndStopsAtTheImageBoundAndIsAFailedLoad) {
    testsupport::TempFolder folder;
    ImageLoader loader(folder.path());
    // The peer sends a body that does not end, so only the loader's own limit can finish this
    // load.
    testsupport::EndlessBodyPeer peer("image/png", LoadLimits::kImage);
    Loaded loaded;
    loader.loadImageWithURL(peer.url("/advert.png"), 0,
                            [&](const std::shared_ptr<Image>& image, const std::optional<Error>& error,
                                ImageLoader::CacheType type, const std::string&) {
                                loaded = {true, image, error, type};
                            });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded.done; }, 60));
    EXPECT_FALSE(loaded.image);
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(loaded.error->code, URLErrorCode::DataLengthExceedsMaximum);
    // The peer may have sent a little beyond the limit, as sent bytes can wait in buffers. Nothing
    // of the broken-off picture may reach the disk cache.
    EXPECT_LT(peer.sent(), LoadLimits::kImage + testsupport::EndlessBodyPeer::kBufferSlack);
    EXPECT_FALSE(loader.imageCache().diskImageExistsWithKey(peer.url("/advert.png")));
}

TEST(ImageCacheTest, MemoryKeepsTheMostRecentlyUsedWithinItsBudget) {
    testsupport::TempFolder folder;
    // The budget counts pixels: each image costs 100, so 200 holds two.
    ImageCache cache(folder.path(), 10 * 10 * 2); // two 10x10 images
    auto a = Image::withColor(Color::rgba(1, 0, 0), Size{10, 10});
    auto b = Image::withColor(Color::rgba(0, 1, 0), Size{10, 10});
    auto c = Image::withColor(Color::rgba(0, 0, 1), Size{10, 10});
    cache.storeImageInMemory(a, "a");
    cache.storeImageInMemory(b, "b");
    // Reading counts as use. Storing c raises the total to 300, over the budget of 200, so the
    // least recently used image goes, which is now b and not a.
    EXPECT_EQ(cache.imageFromMemoryCacheForKey("a"), a); // a is now the most recent
    cache.storeImageInMemory(c, "c");
    EXPECT_EQ(cache.imageFromMemoryCacheForKey("a"), a);
    EXPECT_EQ(cache.imageFromMemoryCacheForKey("b"), nullptr);
    EXPECT_EQ(cache.imageFromMemoryCacheForKey("c"), c);

    EXPECT_TRUE(cache.storeImageDataToDisk(*a->pngData(), "http://h/a.png"));
    EXPECT_TRUE(cache.diskImageExistsWithKey("http://h/a.png"));
    // A key with parent-folder steps still gets a file path of its own.
    EXPECT_NE(cache.defaultCachePathForKey("http://h/../../x"), cache.defaultCachePathForKey("http://h/a.png"));
    // The file extension is taken from the last path segment only. For a.b/c, taking everything
    // after the dot would put a slash into the file name.
    EXPECT_EQ(cache.defaultCachePathForKey("http://h/a.b/c").find(".b/c"), std::string::npos);
    // Clearing memory leaves the disk alone, so the picture can still be read from there until its
    // key is removed.
    cache.clearMemory();
    EXPECT_TRUE(cache.imageFromDiskCacheForKey("http://h/a.png"));
    cache.removeImageForKey("http://h/a.png");
    EXPECT_FALSE(cache.diskImageExistsWithKey("http://h/a.png"));
}

} // namespace

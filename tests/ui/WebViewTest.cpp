#include "platform/ui/WebView.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/URL.h"
#include "platform/network/URLCache.h"
#include "platform/network/URLError.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "station/Station.h"
#include "station/TlsIdentity.h"
#include "support/OwnWebProcess.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace platform;
using namespace platform::ui;

namespace {

const std::string kWebFixtures = std::string(testsupport::fixturesPath("")) + "/web/";
std::string fixtureURL(const std::string& name) { return "file://" + kWebFixtures + name; }

// Records what a web view tells its delegate; answers navigations with `answer` (yes unless set).
struct Recorder : WebViewDelegate {
    std::vector<std::string> events; // "ask", "start", "finish", "fail"
    std::vector<URLRequest> asked;
    std::vector<WebViewNavigationType> types;
    std::optional<Error> error;
    std::function<bool(WebView&, const URLRequest&)> answer;

    bool webViewShouldStartLoadWithRequest(WebView& view, const URLRequest& request,
                                           WebViewNavigationType type) override {
        events.push_back("ask");
        asked.push_back(request);
        types.push_back(type);
        return answer ? answer(view, request) : true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const Error& e) override {
        events.push_back("fail");
        error = e;
    }
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
};

class WebViews : public ::testing::Test {
protected:
    void SetUp() override {
        view = WebView::create(Rect{0, 0, 375, 600});
        recorder = std::make_shared<Recorder>();
        view->setDelegate(recorder);
    }
    // Loads and waits for the load's end; true when it finished.
    bool load(const std::string& url, double timeout = 60) {
        view->loadRequest(URLRequest(url, timeout));
        return drive::waitForLoadEnd(*view) && recorder->events.back() == "finish";
    }
    std::string eval(const std::string& script) { return view->stringByEvaluatingJavaScriptFromString(script); }
    // Runs the loop until the condition holds (real time, bounded).
    static bool until(const std::function<bool()>& done, double seconds = testsupport::kRealTimeWait) {
        return RunLoop::main().runUntil(done, seconds);
    }

    std::shared_ptr<WebView> view;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(WebViews, LocalPageIsAskedThenStartsAndFinishes) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ask", "start", "finish"}));
    EXPECT_EQ(recorder->asked[0].url, fixtureURL("recorder.html"));
    EXPECT_EQ(recorder->types[0], WebViewNavigationType::Other);
    EXPECT_EQ(eval("document.title"), "Recorder");
    ASSERT_TRUE(view->request());
    EXPECT_EQ(view->request()->url, fixtureURL("recorder.html"));
    EXPECT_FALSE(view->loading());
}

TEST_F(WebViews, MissingFileFailsWithoutFinishing) {
    EXPECT_FALSE(load(fixtureURL("missing.html")));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->code, URLErrorCode::FileDoesNotExist);
    EXPECT_EQ(failingURLString(*recorder->error), fixtureURL("missing.html"));
    EXPECT_EQ(recorder->count("finish"), 0);
}

TEST_F(WebViews, HTMLStringLoadsWithAndWithoutBase) {
    view->loadHTMLString("<title>Text</title><a href='second.html'>x</a>", fixtureURL(""));
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(eval("document.title"), "Text");
    EXPECT_EQ(eval("document.links[0].href"), fixtureURL("second.html"));
    view->loadHTMLString("", std::nullopt);
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(eval("location.href"), "about:blank");
    EXPECT_EQ(recorder->count("finish"), 2);
}

TEST_F(WebViews, EvaluationAnswersAsStringMakesIt) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    EXPECT_EQ(eval("function twice(x) { return x * 2; } 'defined'"), "defined");
    const std::pair<const char*, const char*> cases[] = {
        {"twice(21)", "42"},
        {"1.5", "1.5"},
        {"true", "true"},
        {"'文字'", "文字"},
        {"[1, 'a']", "1,a"},
        {"undefined", ""},
        {"null", ""},
        {"throw new Error('x')", ""},
        {"missingFunction()", ""},
        {"record('one'); record('two')", "2"},
        {"recorded()", "one,two"},
    };
    for (auto& [script, expected] : cases) EXPECT_EQ(eval(script), expected) << script;
}

TEST_F(WebViews, EvaluationBeforeAnyLoadIsEmpty) { EXPECT_EQ(eval("1 + 1"), ""); }

TEST_F(WebViews, PageLoopingForEverAnswersEmptyWithinTheBound) {
    // The page's process is ended: one of its own.
    testsupport::OwnWebProcess own;
    view = WebView::create(Rect{0, 0, 375, 600});
    view->setDelegate(recorder);
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    bool posted = false;
    RunLoop::main().post([&] { posted = true; });
    // A shorter bound than the app's: the same ending, without waiting out three seconds of real time.
    static constexpr double kBound = 0.3;
    struct Bound {
        Bound() { WebView::setScriptEvaluationTimeoutForTesting(kBound); }
        ~Bound() { WebView::setScriptEvaluationTimeoutForTesting(std::nullopt); }
    };
    double waited = 0;
    {
        Bound bound;
        auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(eval("for (;;) {}"), "");
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    // The bound, then the page ended: a busy machine may take a while over the ending, never less than the bound.
    EXPECT_GE(waited, kBound - 0.05);
    EXPECT_LT(waited, kBound + 20);
    EXPECT_TRUE(until([&] { return posted; }, 1));
    // The page was ended; the view loads again.
    ASSERT_TRUE(load(fixtureURL("second.html")));
    EXPECT_EQ(eval("document.title"), "Second");
}

TEST_F(WebViews, HiddenViewRunsPageTimers) {
    ASSERT_EQ(view->window(), nullptr);
    ASSERT_TRUE(load(fixtureURL("timer.html")));
    EXPECT_TRUE(until([&] { return eval("fired") == "yes"; }));
}

TEST_F(WebViews, RefusedNavigationKeepsThePage) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    recorder->answer = [](WebView&, const URLRequest& r) { return r.url.find("NUV_Native://") == std::string::npos; };
    EXPECT_EQ(eval("window.kept = 'yes'; location.href = 'NUV_Native://log:a'; 'returned'"), "returned");
    // The evaluation returned before the delegate was asked.
    EXPECT_EQ(recorder->count("ask"), 1);
    ASSERT_TRUE(until([&] { return recorder->count("ask") == 2; }));
    const auto& asked = recorder->asked.back();
    EXPECT_NE(asked.url.find("NUV_Native://log:a"), std::string::npos) << asked.url;
    EXPECT_EQ(asked.mainDocumentURL, fixtureURL("recorder.html"));
    until([] { return false; }, 0.3);
    EXPECT_EQ(eval("window.kept"), "yes");
    EXPECT_EQ(recorder->count("fail"), 0);
    EXPECT_EQ(recorder->count("start"), 1);
}

TEST_F(WebViews, EvaluationInsideTheNavigationCallbackAnswers) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    std::string answered;
    recorder->answer = [&](WebView& v, const URLRequest& r) {
        if (r.url.find("NUV_Native://") == std::string::npos) return true;
        answered = v.stringByEvaluatingJavaScriptFromString("answer('from-native')");
        return false;
    };
    eval("location.href = 'NUV_Native://getUserData:cb'");
    ASSERT_TRUE(until([&] { return !answered.empty(); }));
    EXPECT_EQ(answered, "from-native");
    EXPECT_EQ(eval("recorded()"), "answer:from-native");
}

TEST_F(WebViews, NavigationTypesOfLinksFormsHistoryAndReload) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    eval("document.getElementById('next').click()");
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(recorder->types.back(), WebViewNavigationType::LinkClicked);
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(recorder->types.back(), WebViewNavigationType::BackForward);
    EXPECT_EQ(eval("document.title"), "Recorder");
    EXPECT_TRUE(view->canGoForward());
    view->reload();
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(recorder->types.back(), WebViewNavigationType::Reload);
    eval("document.getElementById('form').submit()");
    ASSERT_TRUE(until([&] { return recorder->types.back() == WebViewNavigationType::FormSubmitted; }));
    // The form leads to another page; the preview link is on the recorder page, one step back.
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    ASSERT_TRUE(until([&] { return eval("document.title") != "Recorder"; }));
    view->goBack();
    ASSERT_TRUE(until([&] { return eval("document.getElementById('preview') ? 'y' : ''") == "y"; }));
    eval("document.getElementById('preview').click()");
    ASSERT_TRUE(until([&] { return recorder->asked.back().url == "image-preview:pic.png"; }));
}

TEST_F(WebViews, NewWindowRequestNavigatesTheSameView) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    eval("window.open('second.html')");
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(eval("document.title"), "Second");
    EXPECT_EQ(recorder->count("ask"), 2);
}

TEST_F(WebViews, LocalPageReadsNoFileOutsideItsFolder) {
    const std::string secret = AppHome::documents() + "/secret.txt";
    ASSERT_TRUE(files::writeAtomically(secret, "secret-of-the-app").ok());
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    const std::string read = eval(
        "(function(url) { try { var request = new XMLHttpRequest(); request.open('GET', url, false); request.send();"
        " return 'read:' + request.responseText; } catch (e) { return 'refused'; } })(" +
        scriptLiteral("file://" + secret) + ")");
    EXPECT_EQ(read.find("secret-of-the-app"), std::string::npos) << read;
}

TEST_F(WebViews, DialogsDoNotBlockAndAreRecorded) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    EXPECT_EQ(eval("alert('hello'); String(confirm('sure?')) + ':' + String(prompt('name?'))"), "false:null");
    ASSERT_EQ(view->scriptDialogs().size(), 3u);
    EXPECT_EQ(view->scriptDialogs()[0].kind, WebViewScriptDialog::Kind::Alert);
    EXPECT_EQ(view->scriptDialogs()[0].message, "hello");
    // A page showing dialogs without end leaves the latest few.
    eval("for (var i = 0; i < 500; ++i) alert('flood ' + i)");
    ASSERT_EQ(view->scriptDialogs().size(), WebView::kScriptDialogLimit);
    EXPECT_EQ(view->scriptDialogs().back().message, "flood 499");
    EXPECT_EQ(view->scriptDialogs().front().message, "flood " + std::to_string(500 - WebView::kScriptDialogLimit));
}

TEST_F(WebViews, DestroyedWhileLoadingCallsNothing) {
    view->loadRequest(URLRequest(fixtureURL("recorder.html")));
    view.reset();
    until([] { return false; }, 0.5);
    EXPECT_TRUE(recorder->events.empty() || recorder->events == std::vector<std::string>{"ask"});
}

TEST_F(WebViews, ClearedDelegateHearsNothing) {
    view->loadRequest(URLRequest(fixtureURL("recorder.html")));
    view->setDelegate({});
    until([] { return false; }, 0.5);
    EXPECT_TRUE(recorder->events.empty());
}

struct ScrollCounter : ScrollViewDelegate {
    std::vector<Point> offsets;
    void scrollViewDidScroll(ScrollView& scrollView) override { offsets.push_back(scrollView.contentOffset()); }
};

TEST_F(WebViews, ScrollViewFollowsTheTallPage) {
    auto counter = std::make_shared<ScrollCounter>();
    view->scrollView()->setDelegate(counter);
    ASSERT_TRUE(load(fixtureURL("tall.html")));
    ASSERT_TRUE(until([&] { return view->scrollView()->contentSize().height == 3000; }));
    EXPECT_EQ(view->scrollView()->contentSize().width, 375);
    EXPECT_TRUE(counter->offsets.empty());

    view->scrollView()->setContentOffset(Point{0, 500});
    ASSERT_TRUE(until([&] { return eval("window.scrollY") == "500"; }));
    eval("window.scrollTo(0, 800)");
    ASSERT_TRUE(until([&] { return view->scrollView()->contentOffset().y == 800; }));
    // Each real change once: the one from code and the one from the page, never the page's echo of the first.
    until([] { return false; }, 0.2);
    EXPECT_EQ(counter->offsets, (std::vector<Point>{{0, 500}, {0, 800}}));
}

TEST_F(WebViews, WindowSnapshotShowsThePagesColours) {
    auto window = Window::create(Rect{0, 0, 375, 667});
    window->addSubview(view);
    window->makeKeyAndVisible();
    ASSERT_TRUE(load(fixtureURL("blocks.html")));
    ASSERT_TRUE(drive::waitForDrawn(*view));
    auto image = snapshotImage(*window, 1);
    ASSERT_TRUE(image);
    const std::pair<Point, Color> samples[] = {
        {{300, 50}, Color{1, 0, 0, 1}}, {{300, 150}, Color{0, 1, 0, 1}}, {{300, 250}, Color{0, 0, 1, 1}},
        {{50, 350}, Color{1, 1, 0, 1}}, {{300, 500}, Color{1, 1, 1, 1}},
    };
    for (auto& [point, colour] : samples) {
        auto pixel = image->pixel(int(point.x), int(point.y));
        EXPECT_NEAR(pixel.red, colour.red, 0.02) << point.x << "," << point.y;
        EXPECT_NEAR(pixel.green, colour.green, 0.02) << point.x << "," << point.y;
        EXPECT_NEAR(pixel.blue, colour.blue, 0.02) << point.x << "," << point.y;
    }
}

// A shown web view and where the page's elements are, in window coordinates.
class ShownWebViews : public WebViews {
protected:
    void SetUp() override {
        WebViews::SetUp();
        window = Window::create(Rect{0, 0, 375, 667});
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
    Point centerOf(const std::string& id) {
        auto text = eval("var r = document.getElementById('" + id +
                         "').getBoundingClientRect(); (r.left + r.width / 2) + ',' + (r.top + r.height / 2)");
        double x = 0, y = 0;
        EXPECT_EQ(std::sscanf(text.c_str(), "%lf,%lf", &x, &y), 2) << text;
        return view->convertPointToView(Point{x, y}, nullptr);
    }
    std::shared_ptr<Window> window;
};

TEST_F(ShownWebViews, FingerTapRunsTheOnclickAndTypedKeysReachTheFocusedField) {
    ASSERT_TRUE(load(fixtureURL("recorder.html")));
    drive::tapAt(window, centerOf("button"));
    EXPECT_TRUE(until([&] { return eval("recorded()") == "tapped"; }));
    drive::tapAt(window, centerOf("field"));
    ASSERT_TRUE(until([&] { return eval("document.activeElement.id") == "field"; }));
    EXPECT_TRUE(drive::typeText("ab中"));
    EXPECT_TRUE(until([&] { return eval("document.getElementById('field').value") == "ab中"; }));
    EXPECT_TRUE(drive::deleteBackward());
    EXPECT_TRUE(until([&] { return eval("document.getElementById('field').value") == "ab"; }));
}

TEST_F(ShownWebViews, FingerDragScrollsThePageAndReportsEachChangeOnce) {
    auto counter = std::make_shared<ScrollCounter>();
    view->scrollView()->setDelegate(counter);
    ASSERT_TRUE(load(fixtureURL("tall.html")));
    ASSERT_TRUE(until([&] { return view->scrollView()->contentSize().height == 3000; }));
    ASSERT_TRUE(drive::dragScrollView(*view->scrollView(), Point{0, 300}, false));
    double offset = view->scrollView()->contentOffset().y;
    EXPECT_GT(offset, 0);
    EXPECT_TRUE(until([&] { return eval("window.scrollY") == std::to_string(int(offset)); }))
        << eval("window.scrollY") << " vs " << offset;
    until([] { return false; }, 0.2);
    for (size_t i = 1; i < counter->offsets.size(); ++i) EXPECT_NE(counter->offsets[i], counter->offsets[i - 1]);
    EXPECT_EQ(view->scrollView()->contentOffset().y, offset);
}

TEST_F(WebViews, TransparentPageShowsTheViewsBackground) {
    view->setOpaque(false);
    view->setBackgroundColor(Color{0, 0.5, 1, 1});
    ASSERT_TRUE(load(fixtureURL("transparent.html")));
    ASSERT_TRUE(drive::waitForDrawn(*view));
    auto image = snapshotImage(*view, 1);
    ASSERT_TRUE(image);
    auto pixel = image->pixel(100, 100);
    EXPECT_NEAR(pixel.green, 0.5, 0.02);
    EXPECT_NEAR(pixel.blue, 1, 0.02);
    EXPECT_NEAR(pixel.red, 0, 0.02);
}

// Pages served by the development station: the fixtures below "/web/", faults and TLS as each test needs.
class StationPages : public WebViews {
protected:
    void SetUp() override {
        WebViews::SetUp();
        station.serveFiles("/web/", kWebFixtures);
        ASSERT_TRUE(station.start().ok());
    }
    void TearDown() override { station.stop(); }
    std::string url(const std::string& path) const { return station.baseURL() + path; }
    int64_t failure() const { return recorder->error ? recorder->error->code : 0; }

    station::Station station;
};

TEST_F(StationPages, HttpPageFinishes) {
    ASSERT_TRUE(load(url("web/recorder.html")));
    EXPECT_EQ(eval("document.title"), "Recorder");
    EXPECT_EQ(station.capturedRequests("/web/recorder.html").size(), 1u);
}

TEST_F(StationPages, TheViewListsTheDocumentsOfThePagesFramesButNoneOfItsOtherLoads) {
    // Another server's page in a frame, besides an image, a script and a call of that server, and frames the page
    // makes itself (blank, with written content, refused).
    station::Station other;
    other.serveFiles("/web/", kWebFixtures);
    other.route("GET", "/script.js", [](const station::HttpRequest&) {
        return station::HttpResponse::bytes("window.loaded = 1;", "text/javascript");
    });
    ASSERT_TRUE(other.start().ok());
    recorder->answer = [](WebView&, const URLRequest& request) { return !request.url.starts_with("nuv"); };
    ASSERT_TRUE(load(url("web/recorder.html")));
    EXPECT_TRUE(view->frameDocumentURLs().empty());
    const std::string framed = other.baseURL() + "web/second.html";
    eval("var add = function (html) { document.body.insertAdjacentHTML('beforeend', html); };"
         "add('<img src=\"" +
         other.baseURL() +
         "web/pixel.png\">');"
         "add('<iframe src=\"about:blank\"></iframe><iframe srcdoc=\"<p>here</p>\"></iframe>');"
         "add('<iframe src=\"nuv://refused\"></iframe>');"
         "var s = document.createElement('script'); s.src = " +
         scriptLiteral(other.baseURL() + "script.js") + "; document.body.appendChild(s); fetch(" +
         scriptLiteral(other.baseURL() + "web/tall.html") +
         ");"
         "add('<iframe src=\"" +
         framed + "#part\"></iframe>');");
    ASSERT_TRUE(until([&] { return !view->frameDocumentURLs().empty(); }));
    ASSERT_TRUE(until([&] { return eval("String(window.loaded)") == "1"; }));
    ASSERT_TRUE(other.waitForCaptured(4));
    for (int i = 0; i < 20; ++i) RunLoop::main().runOnce();
    EXPECT_EQ(view->frameDocumentURLs(), std::vector<std::string>{framed});
    EXPECT_FALSE(view->frameDocumentsOverflowed());
    // The next main document starts with no frame.
    ASSERT_TRUE(load(url("web/second.html")));
    EXPECT_TRUE(view->frameDocumentURLs().empty());
    // Going back loads the first page anew: no frame comes back unlisted from a kept copy of the page.
    view->goBack();
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(eval("document.title"), "Recorder");
    EXPECT_EQ(eval("String(document.getElementsByTagName('iframe').length)"), "0");
    EXPECT_TRUE(view->frameDocumentURLs().empty());
    // Past the bound the view says that more came, and keeps no more.
    std::string frames;
    for (size_t i = 0; i <= WebView::kFrameDocumentLimit; ++i)
        frames += "<iframe src=\"" + other.baseURL() + "web/second.html?" + std::to_string(i) + "\"></iframe>";
    eval("document.body.insertAdjacentHTML('beforeend', " + scriptLiteral(frames) + ")");
    ASSERT_TRUE(until([&] { return view->frameDocumentsOverflowed(); }));
    EXPECT_EQ(view->frameDocumentURLs().size(), WebView::kFrameDocumentLimit);
    other.stop();
}

TEST_F(StationPages, ReloadIgnoringCacheAsksTheServerAgain) {
    URLRequest request(url("web/second.html"));
    request.cachePolicy = URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    view->loadRequest(request);
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    auto captured = station.capturedRequests("/web/second.html");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].header("Cache-Control").value_or(""), "no-cache");
}

TEST_F(StationPages, ErrorStatusShowsTheServersPageAndFinishes) {
    station.route("GET", "/gone", [](const station::HttpRequest&) {
        return station::HttpResponse::bytes("<title>Not here</title>", "text/html", 404);
    });
    ASSERT_TRUE(load(url("gone")));
    EXPECT_EQ(eval("document.title"), "Not here");
}

TEST_F(StationPages, DeadPortFailsToConnect) {
    station::Station closed;
    ASSERT_TRUE(closed.start().ok());
    auto deadURL = closed.baseURL() + "page.html";
    closed.stop();
    EXPECT_FALSE(load(deadURL));
    EXPECT_EQ(failure(), URLErrorCode::CannotConnectToHost);
    EXPECT_EQ(failingURLString(*recorder->error), deadURL);
}

TEST_F(StationPages, StalledPageTimesOutAfterTheRequestsTimeout) {
    station.setFault("/stall", station::Fault::stall());
    // The time-out counts from the load's start. A busy machine may end the load late, never early; the upper
    // bound tells the request's time-out from the 60 s a request has by default. The short one runs out before
    // the engine has started the load.
    for (double timeout : {0.01, 2.0}) {
        SCOPED_TRACE(timeout);
        recorder->error.reset();
        auto begin = std::chrono::steady_clock::now();
        EXPECT_FALSE(load(url("stall"), timeout));
        double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_EQ(failure(), URLErrorCode::TimedOut);
        EXPECT_GE(waited, timeout - 0.1);
        EXPECT_LT(waited, 30);
    }
    station.releaseStalls();
}

TEST_F(StationPages, StopLoadingCancels) {
    station.setFault("/stall", station::Fault::stall());
    view->loadRequest(URLRequest(url("stall")));
    ASSERT_TRUE(until([&] { return recorder->count("start") == 1; }));
    view->stopLoading();
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    EXPECT_EQ(failure(), URLErrorCode::Cancelled);
    station.releaseStalls();
}

TEST_F(StationPages, CookiesAreSharedWithTheStore) {
    station.route("GET", "/login", [](const station::HttpRequest&) {
        auto reply = station::HttpResponse::bytes("<title>In</title>", "text/html");
        reply.header("Set-Cookie", "session=abc; Path=/");
        return reply;
    });
    station.route("GET", "/picture", [](const station::HttpRequest&) {
        return station::HttpResponse::bytes("<title>Picture</title><img src='/web/pixel.png'>", "text/html");
    });
    auto& store = HTTPCookieStorage::shared();
    auto stationURL = *URL::parse(url(""));

    ASSERT_TRUE(load(url("login")));
    EXPECT_EQ(HTTPCookie::requestHeaderFields(store.cookiesForURL(stationURL))["Cookie"], "session=abc");

    HTTPCookie theme;
    theme.name = "theme";
    theme.value = "night";
    theme.domain = "127.0.0.1";
    store.setCookie(theme);
    ASSERT_TRUE(load(url("picture")));
    auto pageCookies = eval("document.cookie");
    EXPECT_NE(pageCookies.find("session=abc"), std::string::npos) << pageCookies;
    EXPECT_NE(pageCookies.find("theme=night"), std::string::npos) << pageCookies;
    ASSERT_TRUE(until([&] { return station.capturedRequests("/web/pixel.png").size() == 1; }));
    auto sent = station.capturedRequests("/picture").back().header("Cookie").value_or("");
    EXPECT_NE(sent.find("theme=night"), std::string::npos) << sent;

    // What a web screen does each time it appears: no cookies anywhere, nothing cached.
    store.removeAllCookies();
    URLCache::shared().removeAllCachedResponses();
    URLCache::shared().setDiskCapacity(0);
    URLCache::shared().setMemoryCapacity(0);
    ASSERT_TRUE(load(url("picture")));
    EXPECT_EQ(eval("document.cookie"), "");
    EXPECT_TRUE(store.cookies().empty());
    EXPECT_TRUE(until([&] { return station.capturedRequests("/web/pixel.png").size() == 2; }));
}

TEST_F(StationPages, RemotePageOpensNoLocalFileButOtherNewWindows) {
    ASSERT_TRUE(load(url("web/recorder.html")));
    eval("window.open(" + scriptLiteral(fixtureURL("second.html")) + ")");
    // What the user would see: the remote page stays, the local one never shows.
    EXPECT_FALSE(until([&] { return eval("location.protocol") == "file:"; }, 3));
    EXPECT_EQ(eval("location.href"), url("web/recorder.html"));
    ASSERT_TRUE(view->request());
    EXPECT_EQ(view->request()->url, url("web/recorder.html"));

    recorder->events.clear();
    eval("window.open('second.html')");
    ASSERT_TRUE(until([&] { return eval("location.href") == url("web/second.html"); }));
    EXPECT_EQ(recorder->asked.back().url, url("web/second.html"));
    EXPECT_EQ(recorder->count("ask"), 1);
}

TEST_F(StationPages, ResponseTheViewDoesNotShowFailsTheLoad) {
    station.route("GET", "/report.zip", [](const station::HttpRequest&) {
        auto reply = station::HttpResponse::bytes(std::string(64, 'z'), "application/zip");
        reply.header("Content-Disposition", "attachment; filename=report.zip");
        return reply;
    });
    EXPECT_FALSE(load(url("report.zip")));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->domain, kWebKitErrorDomain);
    EXPECT_EQ(recorder->error->code, kWebKitErrorFrameLoadInterruptedByPolicyChange);
}

// Https pages follow the view's trust policy: the pinned certificate as the only anchor, or the system's.
TEST(WebViewTrust, PinnedCertificateIsTheOnlyAnchor) {
    // A page the view's own check cuts off ends with its process.
    testsupport::OwnWebProcess own;
    auto pinned = station::TlsIdentity::generate();
    auto other = station::TlsIdentity::generate();
    ASSERT_TRUE(pinned.ok() && other.ok());
    station::Station::Options options;
    options.tls = *pinned;
    station::Station server(options);
    server.serveFiles("/web/", kWebFixtures);
    ASSERT_TRUE(server.start().ok());
    auto page = server.httpsBaseURL() + "web/recorder.html";

    // A load of the page: the code it failed with (0 when it finished) and whether the page is in the view.
    struct Outcome {
        int64_t code = 0;
        bool shown = false;
    };
    auto outcome = [&](std::optional<TLSPolicy> policy) {
        auto view = WebView::create(Rect{0, 0, 320, 480});
        auto recorder = std::make_shared<Recorder>();
        view->setDelegate(recorder);
        if (policy) view->setTLSPolicy(*policy);
        view->loadRequest(URLRequest(page));
        EXPECT_TRUE(drive::waitForLoadEnd(*view));
        Outcome o;
        if (recorder->error) o.code = recorder->error->code;
        o.shown = view->stringByEvaluatingJavaScriptFromString("document.title") == "Recorder";
        return o;
    };
    // A refused page stays hidden. Its code depends on the engine's history: the certificate reported untrusted,
    // or, when the process's one engine already accepted a certificate for this host, the load cut short by the
    // view's own check.
    auto expectRefused = [](const Outcome& o) {
        EXPECT_NE(o.code, 0);
        EXPECT_FALSE(o.shown) << o.code;
    };
    expectRefused(outcome(std::nullopt));
    const Outcome pinnedAnchor = outcome(TLSPolicy::anchoredTo({pinned->certificateDER}));
    EXPECT_EQ(pinnedAnchor.code, 0);
    EXPECT_TRUE(pinnedAnchor.shown);
    expectRefused(outcome(TLSPolicy::anchoredTo({other->certificateDER})));
    // Once a pinned view reached the server, a view on the system's anchors still refuses it.
    expectRefused(outcome(std::nullopt));
    server.stop();
}

// A file page of a pinned view calls the pinned host (a trade page calling its trade service): no main-frame load
// approves the host first, and a server presenting another certificate stays unreachable.
TEST(WebViewTrust, APageCallsAHostWithThePinnedCertificate) {
    auto pinned = station::TlsIdentity::generate();
    auto other = station::TlsIdentity::generate({"localhost"});
    ASSERT_TRUE(pinned.ok() && other.ok());
    auto serve = [](const station::TlsIdentity& identity) {
        station::Station::Options options;
        options.tls = identity;
        auto server = std::make_unique<station::Station>(options);
        server->route("POST", "/call", [](const station::HttpRequest&) {
            return station::HttpResponse::text("answered").header("Access-Control-Allow-Origin", "*");
        });
        EXPECT_TRUE(server->start().ok());
        return server;
    };
    auto pinnedServer = serve(*pinned);
    auto otherServer = serve(*other);
    auto view = WebView::create(Rect{0, 0, 320, 480});
    view->setTLSPolicy(TLSPolicy::anchoredTo({pinned->certificateDER}));
    view->loadRequest(URLRequest(fixtureURL("recorder.html")));
    ASSERT_TRUE(drive::waitForLoadEnd(*view));
    auto call = [&](const std::string& url) {
        view->stringByEvaluatingJavaScriptFromString(
            "window.answer = ''; fetch(" + scriptLiteral(url) +
            ", {method: 'POST'}).then(function (r) { return r.text(); }).then(function (t) { window.answer = t; })"
            ".catch(function () { window.answer = 'failed'; })");
        RunLoop::main().runUntil([&] { return !view->stringByEvaluatingJavaScriptFromString("window.answer").empty(); },
                                 testsupport::kRealTimeWait);
        return view->stringByEvaluatingJavaScriptFromString("window.answer");
    };
    EXPECT_EQ(call(pinnedServer->httpsBaseURL() + "call"), "answered");
    EXPECT_EQ(call("https://localhost:" + std::to_string(otherServer->httpsPort()) + "/call"), "failed");
}

// The state letter of a process and its parent, from /proc; nullopt when it is gone.
struct ProcessState {
    char state = 0;
    pid_t parent = 0;
};
std::optional<ProcessState> processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // "pid (name) state parent ...": the name may hold spaces and parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    ProcessState s;
    rest >> s.state >> s.parent;
    return s;
}

// A process that has ended and waits only for its parent to collect it counts as ended.
bool running(pid_t pid) {
    auto s = processState(pid);
    return s && s->state != 'Z';
}

// The engine's web processes running now (the network process is not one).
std::set<pid_t> webProcesses() {
    std::set<pid_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        auto s = processState(std::stoi(name));
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        if (s && s->parent == getpid() && s->state != 'Z' && command == "WPEWebProcess") ids.insert(std::stoi(name));
    }
    return ids;
}

// Views share one web process unless made with a process of their own; a page that ends its process ends only the
// pages in it, and the views made after it share a new one.
TEST(WebViewProcesses, SharedViewsTakeOneProcessAndAnEndedProcessEndsOnlyItsPages) {
    // Sharing is the subject, also in a run that gives every other test's pages processes of their own.
    WebView::setSharesWebProcess(true);
    static constexpr double kBound = 0.3;
    struct Bound {
        Bound() { WebView::setScriptEvaluationTimeoutForTesting(kBound); }
        ~Bound() { WebView::setScriptEvaluationTimeoutForTesting(testsupport::kRealTimeWait); }
    };
    auto open = [](const std::string& page) {
        auto view = WebView::create(Rect{0, 0, 320, 480});
        view->loadRequest(URLRequest(fixtureURL(page)));
        EXPECT_TRUE(drive::waitForLoadEnd(*view)) << page;
        return view;
    };
    auto title = [](WebView& view) { return view.stringByEvaluatingJavaScriptFromString("document.title"); };

    const auto before = webProcesses();
    auto first = open("recorder.html");
    auto second = open("second.html");
    auto third = open("recorder.html");
    const auto shared = webProcesses();
    // At most the shared process is new (another test of this program may have started it).
    EXPECT_LE(shared.size(), before.size() + 1);

    std::shared_ptr<WebView> own;
    {
        testsupport::OwnWebProcess ownProcess;
        own = open("second.html");
    }
    EXPECT_EQ(webProcesses().size(), shared.size() + 1);
    {
        Bound bound;
        EXPECT_EQ(own->stringByEvaluatingJavaScriptFromString("for (;;) {}"), "");
    }
    // Its own page ended; the shared pages still answer.
    EXPECT_EQ(title(*first), "Recorder");
    EXPECT_EQ(title(*second), "Second");
    EXPECT_EQ(title(*third), "Recorder");

    // A shared page that ends the shared process ends the pages in it, and no other.
    {
        Bound bound;
        EXPECT_EQ(first->stringByEvaluatingJavaScriptFromString("for (;;) {}"), "");
    }
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return title(*second).empty(); }, testsupport::kRealTimeWait));
    EXPECT_EQ(title(*third), "");
    own->loadRequest(URLRequest(fixtureURL("recorder.html")));
    ASSERT_TRUE(drive::waitForLoadEnd(*own));
    EXPECT_EQ(title(*own), "Recorder");
    // Views made after the ending share a new process, and an ended view loads again.
    auto later = open("second.html");
    auto again = open("recorder.html");
    EXPECT_EQ(title(*later), "Second");
    EXPECT_EQ(title(*again), "Recorder");
    second->loadRequest(URLRequest(fixtureURL("second.html")));
    ASSERT_TRUE(drive::waitForLoadEnd(*second));
    EXPECT_EQ(title(*second), "Second");
}

// Opens a page, writes the ids of the processes the web engine started for it to `file`, then ends the way the
// app can end: an exit, or killed.
void openAPageAndEnd(const std::string& file, bool killed) {
    auto view = WebView::create(Rect{0, 0, 320, 480});
    view->loadRequest(URLRequest(fixtureURL("recorder.html")));
    if (!drive::waitForLoadEnd(*view)) std::_Exit(2);
    std::ofstream out(file);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        auto s = processState(std::stoi(name));
        if (s && s->parent == getpid()) out << name << '\n';
    }
    out.close();
    if (killed) std::raise(SIGKILL);
    std::exit(0);
}

TEST(WebEngineDeathTest, TheEnginesProcessesEndWithTheApp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statements below run in a new run of this executable, which finds the folder in the environment.
    constexpr const char* kFolder = "APP_TEST_WEB_PROCESS_IDS";
    std::optional<testsupport::TempFolder> folder;
    if (!std::getenv(kFolder)) {
        folder.emplace();
        setenv(kFolder, folder->path().c_str(), 1);
    }
    const std::string dir = std::getenv(kFolder);
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exited");
        const std::string file = dir + (killed ? "/killed" : "/exited");
        if (killed) {
            EXPECT_EXIT(openAPageAndEnd(file, true), testing::KilledBySignal(SIGKILL), "");
        } else {
            EXPECT_EXIT(openAPageAndEnd(file, false), testing::ExitedWithCode(0), "");
        }
        std::vector<pid_t> ids;
        std::ifstream in(file);
        for (pid_t id; in >> id;) ids.push_back(id);
        ASSERT_FALSE(ids.empty()) << "the page ran in no process of its own";
        // Real time is the subject: the processes notice the app's end on their own. Measured from that end.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kRealTimeWait);
        auto anyRunning = [&] { return std::any_of(ids.begin(), ids.end(), running); };
        while (anyRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (pid_t id : ids) EXPECT_FALSE(running(id)) << "process " << id << " outlived the app";
    }
    unsetenv(kFolder);
}

} // namespace

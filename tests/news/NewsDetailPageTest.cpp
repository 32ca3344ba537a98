// The article page: the template it fills, what it runs in the page once loaded, the pictures it hands over, the
// page's messages, collecting, sharing and failures, against the station with the real web view.
#include "net/NUV_ServerManager.h"
#include "news/NewsDetailScreen.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/NUV_NewsPDFRequest.h"
#include "news/detail/NUV_NewsDetailViewController.h"
#include "news/detail/NUV_PDFReaderViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/network/ImageLoader.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/VideoPlayerViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/AppDelegate.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_NetRelaodPlaceHolderView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using namespace platform;
namespace ui = platform::ui;
using station::Fault;

namespace {

// The station's article ids: 0 has no PDF, 1 a PDF by name only, 2 a PDF by its whole address.
std::string articleId(int index) { return std::to_string(900000000000LL - index); }

// Builds an article in which only the body and the function type vary. It has two pictures and one
// link, so in a body IMG#0, IMG#1 and LINK#0 find an entry, while IMG#2 and LINK#1 point past the
// end of their lists.
std::shared_ptr<NUV_NewsDetailModel> model(const std::string& body, const std::string& functionType = "N1") {
    auto detail = NUV_NewsDetailModel::create();
    detail->title = "标题";
    detail->time = "2026-03-02 09:00";
    detail->source = "证券时报";
    detail->functionType = functionType;
    detail->news = NUV_NewsDetailModelNews::create();
    detail->news->body = body;
    // The position in the list is the number in the marker, so this order ties IMG#0 to a.png and
    // IMG#1 to b.png.
    for (const char* src : {"http://127.0.0.1/a.png", "http://127.0.0.1/b.png"}) {
        auto image = NUV_NewsDetailModelNewsImages::create();
        image->src = src;
        detail->news->images.push_back(image);
    }
    // These fields come back as attributes of the span in kLink0: the code as stockId, the type as
    // stockType, the link type as linkType, with the name as its text. A changed value here needs
    // the same change there.
    auto link = NUV_NewsDetailModelNewsLinks::create();
    link->code = "600000";
    link->name = "浦发银行";
    link->type = "1";
    link->linkType = "stock";
    detail->news->links.push_back(link);
    return detail;
}

// Each marker sits in a different element, so a value written to the wrong place changes the
// compared string. The real page template is not used here, which lets a case state its whole
// expected document.
const std::string kTemplate = "<h1><!--title--></h1><i><!--time--></i><b><!--source--></b><div><!--body--></div>";
// The picture goes out with an empty src and its address in the id; the page puts the stored file
// into src later. The comparison is byte for byte, so the @ before "stock" and the mixed case of
// linkType count too.
const std::string kImage0 =
    R"x(<img src="" id="http://127.0.0.1/a.png" onclick="onImageClick(this)" linkType=@"stock"/>)x";
const std::string kImage1 =
    R"x(<img src="" id="http://127.0.0.1/b.png" onclick="onImageClick(this)" linkType=@"stock"/>)x";
// The two literals join with one blank between linkType and stockId. The text is the link's name
// from model(), so the marker itself carries nothing but an index.
const std::string kLink0 = R"x(<span class="linkSpan" onclick="onLinkSpanClick(this)" linkType="stock" )x"
                           R"x(stockId="600000" stockType="1">浦发银行</span>)x";

// handleHTMLString is called as a static function from template and model to a string, so this
// test needs no screen, station or web view. The table covers the body; the article after the loop
// covers the values put in around it.
TEST(NewsDetailTemplate, MarkersBecomeThePagesMarkupAndValuesStayText) {
    struct Case {
        const char* name;
        std::string body;
        std::string functionType;
        bool noPicture;
        std::string expectedBody;
    };
    // The lists hold two pictures and one link, so in the second case IMG#1 is replaced while
    // IMG#2 and LINK#1 stay as they were. In the Z1 case "\r\n" gives one break just as "\n" does,
    // not two.
    const Case cases[] = {
        {"a marker twice", "<p>a</p><!--IMG#0--><!--IMG#0-->", "N1", false, "<p>a</p>" + kImage0 + kImage0},
        {"an index past the list stays", "<!--IMG#1--><!--IMG#2--><!--LINK#1-->", "N1", false,
         kImage1 + "<!--IMG#2--><!--LINK#1-->"},
        {"links as spans", "<p>看<!--LINK#0-->。</p>", "N1", false, "<p>看" + kLink0 + "。</p>"},
        {"Z1 breaks", "<p>a</p>\r\n<p>b</p>\n<p>c</p>", "Z1", false, "<p>a</p><br /><p>b</p><br /><p>c</p>"},
        {"N1 keeps its breaks", "<p>a</p>\n<p>b</p>", "N1", false, "<p>a</p>\n<p>b</p>"},
        {"no-picture mode keeps the picture markers", "<!--IMG#0--><!--LINK#0-->", "N1", true, "<!--IMG#0-->" + kLink0},
        {"a script element goes", "<p>a</p><script>alert(1)</script><p>b</p>", "N1", false, "<p>a</p><p>b</p>"},
        {"frames and plug-ins go", "<iframe src=\"x.html\"></iframe><object data=\"x\"></object><embed src=\"y\">",
         "N1", false, ""},
        {"handlers go", "<img src=\"x.png\" onerror=\"alert(1)\" ONLOAD=\"x()\">", "N1", false, "<img src=\"x.png\">"},
        {"script addresses go", "<a href=\" JavaScript:alert(1)\">x</a><a href=\"http://a/\">y</a>", "N1", false,
         "<a>x</a><a href=\"http://a/\">y</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = model(c.body, c.functionType);
        // Title, time and source are the same for the whole table, so a difference can only come
        // from the body between the div tags.
        EXPECT_EQ(NUV_NewsDetailViewController::handleHTMLString(kTemplate, *detail, c.noPicture),
                  "<h1>标题</h1><i>2026-03-02 09:00</i><b>证券时报</b><div>" + c.expectedBody + "</div>");
    }
    auto hostile = model("");
    // Besides the characters that need entities, the title holds "$1" and a backslash. Both would
    // change if the value were used as the replacement text of a regular expression, so they have
    // to come through as written.
    hostile->title = "<script>alert('x')</script> $1 \\ & \"q\"";
    // The source is itself the body marker. Its "<" must be an entity in the result, or a later
    // replacement of that marker would put the article body inside the source element as well.
    hostile->source = "<!--body-->";
    // The address is written into a quoted id attribute. Its leading quote would close that
    // attribute and turn the rest into an onload handler; as &quot; it keeps the whole text inside
    // the id.
    hostile->news->images[0]->src = "\" onload=\"alert(1)";
    hostile->news->body = "<!--IMG#0-->";
    EXPECT_EQ(NUV_NewsDetailViewController::handleHTMLString(kTemplate, *hostile, false),
              "<h1>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; $1 \\ &amp; &quot;q&quot;</h1>"
              "<i>2026-03-02 09:00</i><b>&lt;!--body--&gt;</b><div>"
              "<img src=\"\" id=\"&quot; onload=&quot;alert(1)\" onclick=\"onImageClick(this)\" linkType=@\"stock\"/>"
              "</div>");
}

// Bodies written to run script in the article page: the forms that make two HTML readers disagree (comments,
// raw-text and foreign elements) and the usual cheat sheet's forms. "%" stands for the payload's number, which its
// script shows in a dialog and sends with a message, so a payload that ran is named by the page.
struct Payload {
    const char* name;
    std::string body;
    // Read only by the page test, which expects a payload marked true to run when it is loaded
    // without cleaning. A false one skips that expectation but still goes through the cleaning in
    // both tests that use the list.
    bool runsUncleaned = true; // in this engine; the others are for readers that differ from it
};
// Shared by the text test and the page test. A payload's place in the list is also the number its
// script shows, so the message "p3" leads back to entry 3, counting from zero. Inserting an entry
// renumbers the later ones without further edits.
std::vector<Payload> hostileBodies() {
    // The script gives two separate signs: a dialog, and a message that raises the bridge's
    // delivered count. It uses single quotes throughout, so it can stand inside a double-quoted
    // attribute without closing it.
    const std::string run = "alert('p%');NUVBridge.callHandler('collect','1')";
    // The picture x is not there to load, so its error handler fires with no click. That makes it
    // a ready probe to place inside the elements whose content HTML readers treat differently.
    const std::string img = "<img src=x onerror=\"" + run + "\">";
    std::vector<Payload> bodies = {
        {"a comment closed at once", "<!--><img src=x onerror=\"" + run + "\">-->"},
        {"a comment of one dash", "<!---><img src=x onerror=\"" + run + "\">-->"},
        {"style in svg", "<svg><style>" + img + "</style></svg>"},
        {"style in math", "<math><style>" + img + "</style></math>"},
        {"a comment in noscript", "<noscript><!--</noscript>" + img + "--></noscript>"},
        {"a comment in title", "<title><!--</title>" + img + "--></title>"},
        {"a comment in xmp", "<xmp><!--</xmp>" + img + "--></xmp>"},
        {"a comment in noembed", "<noembed><!--</noembed>" + img + "--></noembed>"},
        {"a comment in noframes", "<noframes><!--</noframes>" + img + "--></noframes>"},
        {"a comment in textarea", "<textarea><!--</textarea>" + img + "--></textarea>"},
        {"a comment in style", "<style><!--</style>" + img + "--></style>"},
        {"a template", "<template>" + img + "</template>" + "<template><!--</template>" + img + "--></template>",
         false},
        {"a script", "<script>" + run + "</script><SCRIPT>" + run + "</SCRIPT>"},
        {"handlers in every case", "<IMG SRC=x ONERROR=\"" + run + "\"><body onload=\"" + run + "\">"},
        {"nested quotes", "<img src=\"x\"title=\"a\"onerror=\"" + run + "\"><img \"\"\"><script>" + run +
                              "</script>\"><img src=`x`onerror=\"" + run + "\">"},
        {"an unclosed tag", "<img src=x onerror=\"" + run + "\"//"},
        {"entities in a handler", "<img src=x onerror=\"&#97;lert('p%');NUVBridge.callHandler('collect','1')\">"},
        {"a javascript link", "<a href=\"javascript:" + run + "\">1</a>"},
        {"javascript with blanks and cases", "<a href=\" \tJaVa\nScRiPt:" + run + "\">2</a>"},
        {"javascript with an entity", "<a href=\"&#106;avascript:" + run + "\">3</a>"},
        {"javascript in hex entities", "<a href=\"&#x6A;&#x61;&#x76;&#x61;&#x73;cript&#x3A;" + run + "\">4</a>"},
        {"javascript with an entity tab", "<a href=\"jav&#x09;ascript:" + run + "\">5</a>"},
        {"javascript after a control", "<a href=\"&#14;javascript:" + run + "\">6</a>"},
        {"a picture and an area with javascript",
         "<img src=\"javascript:" + run + "\"><map name=m><area href=\"javascript:" + run + "\" shape=rect></map>"},
        {"srcdoc", "<iframe srcdoc=\"<img src=x onerror=&quot;" + run + "&quot;>\"></iframe>"},
        {"frames and plug-ins", "<iframe src=\"javascript:" + run + "\"></iframe><object data=\"javascript:" + run +
                                    "\"></object><embed src=\"javascript:" + run + "\">"},
        {"formaction", "<form><button formaction=\"javascript:" + run + "\">b</button></form>"},
        {"a form action", "<form action=\"javascript:" + run + "\"><input type=submit value=s></form>"},
        {"xlink:href", "<svg><a xlink:href=\"javascript:" + run + "\"><text y=\"20\">x</text></a></svg>" +
                           "<math><maction actiontype=\"statusline\" xlink:href=\"javascript:" + run +
                           "\">m</maction></math>"},
        {"svg handlers", "<svg onload=\"" + run + "\"><animate onbegin=\"" + run + "\" attributeName=x dur=1s>"},
        {"autofocus", "<input autofocus onfocus=\"" + run + "\"><details open ontoggle=\"" + run + "\">"},
        {"base and refresh",
         "<base href=\"javascript:" + run + "//\"><meta http-equiv=\"refresh\" content=\"0;url=javascript:" + run +
             "\">",
         false},
        {"a style with a script address", "<div style=\"background:url('javascript:" + run + "')\">d</div>", false},
        {"a marker with more in it", "<!--IMG#0--><img src=x onerror=\"" + run + "\"><!--LINK#0 -->"},
    };
    // Every "%" in a body becomes the same number, so an entry that combines several forms reports
    // one name whichever of them ran. For that reason "%" can't be used in a payload for anything
    // else.
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i].body = platform::text::replacingOccurrences(bodies[i].body, "%", std::to_string(i));
    return bodies;
}

// The body as the page gets it, before any marker is replaced.
std::string cleaned(const std::string& body) {
    auto detail = model(body);
    // With both lists empty no marker can be replaced, so the well-formed ones remain visible in
    // the result. The template is the body marker alone, which makes the returned string the
    // cleaned body and nothing around it.
    detail->news->images.clear();
    detail->news->links.clear();
    return NUV_NewsDetailViewController::handleHTMLString("<!--body-->", *detail, false);
}

// Ordinary markup is compared with its exact result. Hostile markup is held to general rules
// instead: the shape of a tag, the names of elements and attributes, and the scheme of an address,
// so a new payload needs no expected text.
TEST(NewsDetailTemplate, TheBodyIsWrittenAgainFromAnAllowList) {
    // What articles are made of stays; what is not allowed goes, the content of a harmless element staying.
    const std::pair<std::string, std::string> kept[] = {
        {"<p>A&amp;B&nbsp;&ldquo;C&rdquo;</p><br><span\nclass=\"x\">要点</span>",
         "<p>A&amp;B\u00a0\u201cC\u201d</p><br><span class=\"x\">要点</span>"},
        {"<p><strong>粗</strong><b>b</b><em>e</em><i>i</i><u>u</u></p><h2>h</h2><ul><li>l</li></ul>",
         "<p><strong>粗</strong><b>b</b><em>e</em><i>i</i><u>u</u></p><h2>h</h2><ul><li>l</li></ul>"},
        {"<img src=\"http://h/a.png\" alt=\"图\" width=\"640\" height=\"360\"><img src=\"pic/a.png\">"
         "<img src=\"HTTPS://h/b.png\">",
         "<img src=\"http://h/a.png\" alt=\"图\" width=\"640\" height=\"360\"><img src=\"pic/a.png\">"
         "<img src=\"HTTPS://h/b.png\">"},
        {"<a href=\"https://h/x?a=1&amp;b=2\">x</a><a href=\"/y\">y</a><a href=\"mailto:a@h\">z</a>"
         "<a href=\" \tht\ntp://h/\">w</a><a href=\"ht tp://h/\">v</a><a href=\"&#1;http://h/\">u</a>",
         "<a href=\"https://h/x?a=1&amp;b=2\">x</a><a>y</a><a>z</a><a href=\" \tht\ntp://h/\">w</a><a>v</a><a>u</a>"},
        {"<table border=\"1\"><tr><td colspan=\"2\">c</td></tr></table>",
         "<table border=\"1\"><tr><td colspan=\"2\">c</td></tr></table>"},
        {"<p style=\"color:red\" onclick=\"x()\" name=\"n\" data-x=\"1\" id=\"k\">s</p>", "<p id=\"k\">s</p>"},
        {"<font color=\"red\">红</font><o:p>o</o:p><video src=\"v.mp4\">不支持</video>", "红<p>o</p>不支持"},
        {"<p>a &lt; b &gt; c \"q\" 'a'</p><span title='a\"b&lt;c'>t</span>",
         "<p>a &lt; b &gt; c &quot;q&quot; &#39;a&#39;</p><span title=\"a&quot;b&lt;c\">t</span>"},
        {"<!-- note --><!--IMG#x--><!--IMG#0 --><!--IMG#--><!--LINK#12--><!--IMG#3-->", "<!--LINK#12--><!--IMG#3-->"},
    };
    for (const auto& [body, expected] : kept) EXPECT_EQ(cleaned(body), expected) << body;

    // Every hostile body comes out as plain markup of allowed elements and attributes, in the form it was
    // written in: cleaned again it stays the same, so a second reader finds the same elements.
    const std::regex tag(R"(<[^>]*>)");
    // Two forms pass: a tag with a lower-case name whose attributes are all written as
    // name="value" with no quote or angle bracket in the value, or an exact marker. Group 2 is the
    // element name and group 3 the attribute text; for a marker both are empty, so the checks
    // below find nothing to object to.
    const std::regex allowedTag(R"(^<(/?)([a-z0-9]+)((?: [a-z]+="[^"<>]*")*)>$|^<!--(?:IMG|LINK)#[0-9]+-->$)");
    // Splits the attribute text that allowedTag has already accepted into pairs. It can rely on
    // lower-case names and double quotes because a tag in any other form has failed before this is
    // used.
    const std::regex attribute(R"( ([a-z]+)="([^"]*)\")");
    // The shape alone would let a neatly written script element through, so names are checked as
    // well. The set holds elements that run or load something, take input, or whose content HTML
    // readers parse by rules of their own.
    const std::set<std::string> runnable = {"script",   "style",    "svg",    "math",   "iframe",   "object",
                                            "embed",    "form",     "button", "input",  "base",     "meta",
                                            "template", "noscript", "xmp",    "title",  "textarea", "noembed",
                                            "noframes", "area",     "map",    "details"};
    for (const auto& payload : hostileBodies()) {
        SCOPED_TRACE(payload.name);
        const std::string out = cleaned(payload.body);
        EXPECT_EQ(cleaned(out), out);
        for (std::sregex_iterator it(out.begin(), out.end(), tag), end; it != end; ++it) {
            const std::string text = it->str();
            std::smatch parts;
            // An assertion that stops the test, because the groups read next have no meaning when
            // the tag didn't match. The message shows the tag together with the whole cleaned body
            // it came from.
            ASSERT_TRUE(std::regex_match(text, parts, allowedTag)) << text << " in " << out;
            EXPECT_FALSE(runnable.count(parts[2].str())) << text;
            const std::string attributes = parts[3].str();
            for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a) {
                const std::string name = (*a)[1].str();
                // The "on" prefix covers handler names without listing them, so a handler used by
                // a newly added payload is caught too.
                EXPECT_FALSE(name.starts_with("on") || name == "style" || name == "srcdoc" || name == "formaction")
                    << text;
                // Only these two hold addresses. In others, such as title, a colon is plain text
                // and must not be read as the end of a scheme.
                if (name != "href" && name != "src") continue;
                // No scheme but the web's: blanks and controls cannot hide one.
                std::string address;
                // Builds a copy for comparison without blanks and controls and in lower case, so "
                // \tJaVa\nScRiPt:" reads as "javascript:". The casts matter where char is signed:
                // bytes of non-ASCII text would be negative, and would then be dropped or passed
                // to tolower outside its range.
                for (char c : (*a)[2].str())
                    if (static_cast<unsigned char>(c) > ' ')
                        address += char(std::tolower(static_cast<unsigned char>(c)));
                const auto colon = address.find(':');
                // A colon ends a scheme only when it comes before the first "/", "?" or "#". In
                // "pic/a:b.png" the slash at 3 precedes the colon at 5, so it is a relative
                // address. In "javascript:x" nothing is found, and npos is larger than 10, so the
                // scheme is tested and fails.
                if (colon != std::string::npos && address.find_first_of("/?#") > colon) {
                    EXPECT_TRUE(address.starts_with("http:") || address.starts_with("https:")) << text;
                }
            }
        }
    }
}

// The helpers build on each other: push opens a page, openLoaded waits for it, settlePictures
// waits for its downloads. Two kinds of waiting are in use: waitOnClock where the fixture's clock
// has to move for the work to go on, and until where only the web engine's real time counts.
class NewsDetailPageTest : public testsupport::ScreenFixture {
protected:
    // Leaves the test with one running station, its certificate installed, and the network
    // reported as reachable. A test that wants to be offline or to see a fault changes that before
    // it opens the page.
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        DeviceTrust::installCertificates({identity().certificateDER});
        online(true);
    }
    void TearDown() override {
        // The application object is shared by the whole process, so the delegate installed by the
        // sharing test must not remain for the next one. It goes before the base class takes the
        // screens down.
        ui::Application::shared()->setDelegate(nullptr);
        ScreenFixture::TearDown();
    }
    // The status is kept in a shared instance: 2 when reachable, 0 when not. SetUp sets it again
    // for each test, so the offline test doesn't affect those after it.
    static void online(bool reachable) { NUV_SupportFunManager::shareInstance()->netWorkstatus = reachable ? 2 : 0; }
    // A new object with the same id and type stands for the same article. The collecting test
    // relies on this when it asks the store about a page that was opened with another param(1).
    // Index 1 gives the id 899999999999.
    static std::shared_ptr<NUV_NewsDetailRequestParam> param(int index, const std::string& type = "N1") {
        auto p = NUV_NewsDetailRequestParam::create();
        p->newsID = articleId(index);
        p->type = type;
        return p;
    }
    // The detail page as a list opens it: made by class name, pushed over a root screen.
    std::shared_ptr<NUV_NewsDetailViewController> push(const std::shared_ptr<NUV_NewsDetailRequestParam>& p,
                                                       int64_t cellType = 0) {
        // The root screen is made just for the first page, so later pages pile up on the same
        // navigation controller. A test that sets navigation to null gets a new root with its next
        // push.
        if (!navigation) show(ui::ViewController::create());
        auto object = ClassRegistry::create(NewsDetailScreen::kClassName);
        // The registry returns a general object, so the cast proves that the name lists use really
        // stands for this controller. On a mismatch the expectation fails and null is returned,
        // and the caller stops instead of using it.
        auto screen = std::dynamic_pointer_cast<NUV_NewsDetailViewController>(object);
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        // Everything the page needs is set before the push, since the push brings up its view and
        // starts the load from these values.
        screen->setReqParam(p);
        screen->setCellType(cellType);
        screen->setSourceList(0);
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        // One turn of the loop lets work queued by the push begin. It doesn't wait for the
        // article, so a caller can still look at the state before the load has ended.
        RunLoop::main().runOnce();
        return screen;
    }
    // Waits in real time only: the engine's work.
    static bool until(const std::function<bool()>& condition) {
        return RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // The article loaded, and unless told otherwise its pictures and poster too: no download outlives the test.
    std::shared_ptr<NUV_NewsDetailViewController> openLoaded(int index, bool settle = true) {
        // Returns null when the page can't be made, doesn't load, or its pictures don't arrive in
        // time, so callers assert on the result first. A test in which pictures fail must pass
        // false for settle, because that wait could never be met.
        auto screen = push(param(index));
        // The screen is new, so its count starts at zero and anything above that is its own load.
        // Tests that load a second body into the same screen compare with a remembered count
        // instead.
        if (!screen || !waitOnClock([&] { return screen->webView()->endedLoadCount() > 0; })) return nullptr;
        if (settle && !settlePictures(*screen)) return nullptr;
        return screen;
    }
    static std::string eval(NUV_NewsDetailViewController& screen, const std::string& script) {
        return screen.webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    static std::string eval(ui::WebView& view, const std::string& script) {
        return view.stringByEvaluatingJavaScriptFromString(script);
    }
    static std::vector<std::string> pageCalls(NUV_NewsDetailViewController& screen) {
        std::vector<std::string> calls;
        // The page's script keeps a list named pageCalls of the calls it received. An evaluation
        // gives back one string, so the entries are joined in the page and split again here; the
        // doubled backslash lets the script see "\n" as an escape.
        std::string joined = eval(screen, "pageCalls.join('\\n')");
        // For "a\nb" the first pass takes "a" and moves start to 2, the second takes "b" and moves
        // it to 4, past the size of 3, which ends the loop. The check for an empty string keeps an
        // empty list from turning into one empty entry.
        for (size_t start = 0; !joined.empty() && start <= joined.size();) {
            size_t end = joined.find('\n', start);
            if (end == std::string::npos) end = joined.size();
            calls.push_back(joined.substr(start, end - start));
            start = end + 1;
        }
        return calls;
    }
    // Waits until the poster and every picture have reached the page: no download is left running.
    bool settlePictures(NUV_NewsDetailViewController& screen) {
        // The call to showVedio stands for the poster, as it is made once that file is stored. For
        // the pictures an empty src counts as false in the script, so each must have been given a
        // file. An article without a video would wait here until the time limit.
        return waitOnClock([&] {
            auto calls = pageCalls(screen);
            return std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.starts_with("showVedio"); }) &&
                   eval(screen, "Array.prototype.every.call(document.querySelectorAll('#content img'),"
                                "function(e){return e.getAttribute('src')})") == "true";
        });
    }
    // Sends a message from the page as its script does.
    static void send(NUV_NewsDetailViewController& screen, const std::string& name, const std::string& data) {
        // The data is pasted in as script source, so a string has to bring its own quotes: "'1'"
        // gives callHandler('collect', '1'). Object literals and null are passed as they are.
        eval(screen, "NUVBridge.callHandler('" + name + "', " + data + ")");
    }
    // Waits for the bridge to have handed over `count` messages in all.
    static bool delivered(NUV_NewsDetailViewController& screen, uint64_t count) {
        // The count covers the bridge's whole life, not the time since the last send. Callers
        // therefore keep a running total or add one to the count they read before. Without this
        // wait, a check that nothing happened could pass before the message had arrived.
        return until([&] { return screen.bridge() && screen.bridge()->deliveredMessageCount() >= count; });
    }
};

TEST_F(NewsDetailPageTest, AFinishedLoadCallsThePageInOrderAndWritesTheWebCacheDefaults) {
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->dataModel);
    EXPECT_EQ(screen->dataModel->functionType, "N1");
    // The poster comes from the network first: the video function follows once it is on disk.
    ASSERT_TRUE(waitOnClock([&] { return pageCalls(*screen).size() >= 5; }));
    auto calls = pageCalls(*screen);
    // The exact size matters as much as the order: a call made twice would pass the separate
    // comparisons below. The assertion also protects the indexes that follow.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "setIsCollected(0)");
    EXPECT_EQ(calls[1], "onWebviewInit(1,0)");
    EXPECT_TRUE(calls[2].starts_with("setRelativeCode([{\"code\":\"")) << calls[2];
    EXPECT_NE(calls[2].find("\"linkType\":\"toStockDetail\""), std::string::npos) << calls[2];
    EXPECT_EQ(calls[3], "setPDF(1)");
    // The page is given the poster's place on disk, not its address on the network. The path comes
    // from the same function the article's pictures use, while the video keeps its own address.
    const auto poster = NUV_NewsDetailViewController::imageFilePathWithImageURLString(
        screen->dataModel->news->videos[0]->imgUrl.value_or(""));
    EXPECT_EQ(calls[4],
              "showVedio(" + poster + "," + screen->dataModel->news->videos[0]->videoUrl.value_or("") + ",640,360)");
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.integer("WebKitCacheModelPreferenceKey"), 0);
    // Presence is checked apart from the value, so an entry that was never written can't pass for
    // one written as false.
    EXPECT_TRUE(defaults.object("WebKitDiskImageCacheEnabled").has_value());
    EXPECT_FALSE(defaults.boolean("WebKitDiskImageCacheEnabled"));
    EXPECT_FALSE(defaults.boolean("WebKitOfflineWebApplicationCacheEnabled"));
    // The title shows as the service wrote it.
    EXPECT_EQ(eval(*screen, "document.getElementById('title').textContent"), screen->dataModel->title.value_or(""));

    // Without a PDF address no PDF call; a collected article says so first.
    auto second = openLoaded(0);
    ASSERT_TRUE(second);
    // The order is what makes this work: the state is set on an open page, stored when the pop
    // makes that page disappear, and read again by the third page as it loads.
    second->postCollectedStatusWith("1");
    navigation->popViewControllerAnimated(false);
    auto third = openLoaded(0);
    ASSERT_TRUE(third);
    calls = pageCalls(*third);
    // At least three calls are asked for before looking for setPDF, so an empty or barely started
    // list can't make the absence look proven.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "setIsCollected(1)");
    for (const auto& call : calls) EXPECT_FALSE(call.starts_with("setPDF")) << call;
}

// Setting filePath in place of a request parameter makes the screen show a page file. The template
// serves as that file because it records its calls, so the test can see that jsStr ran and that
// the article's own calls did not.
TEST_F(NewsDetailPageTest, PageFileModeRunsItsScriptAndNoArticleCalls) {
    show(ui::ViewController::create());
    auto screen = NUV_NewsDetailViewController::create();
    screen->filePath = NUV_NewsDetailViewController::kTemplatePath;
    screen->jsStr = "pageCalls.push('jsStr')";
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(ui::drive::waitForLoadEnd(*screen->webView()));
    // The load can end before both calls are recorded, so the test waits for two entries and then
    // compares the whole list. Any further article call in it would make the comparison fail.
    ASSERT_TRUE(until([&] { return pageCalls(*screen).size() >= 2; }));
    EXPECT_EQ(pageCalls(*screen), (std::vector<std::string>{"setIsCollected(0)", "jsStr"}));
    // The view's height when it loaded, the whole screen's, less the bar.
    EXPECT_EQ(screen->webView()->frame().size.height, 667 - 44);
    EXPECT_TRUE(at(0).capturedRequests("/api/news20/detail/").empty());
    // The shared bar in the news colour its title is written for while the page shows, as it was once it has gone.
    auto bar = navigation->navigationBar();
    auto painted = UQ_Skin::uq_backgroundImageFromColorCollector(*bar, ui::BarMetrics::Default);
    // Asserted because the key is read through it next. The same lookup after the pop must find
    // nothing, which shows that the page gave the shared bar back.
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->collectorKey(), "NavigationBar_Color_HQBackground");
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(UQ_Skin::uq_backgroundImageFromColorCollector(*bar, ui::BarMetrics::Default));

    // The push route's form: the notice's page, told the station and the notice as string literals.
    for (auto [extras, id] : {std::pair{Value::dictionary({{"newsId", "n1"}, {"noticeId", "x"}}), "n1"},
                              std::pair{Value::dictionary({{"noticeId", "a'b\\c"}}), "a'b\\c"}}) {
        // In the first pair both ids are present and newsId wins, giving "n1" and not "x". The
        // second has only noticeId, whose quote and backslash would break the script call if they
        // were pasted in without being made into a literal.
        auto pushed = std::dynamic_pointer_cast<NUV_NewsDetailViewController>(
            UQ_MainReciveDataVC::UQ_createNewsDetailWebVC(Value::dictionary({{"extras", extras}})));
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->filePath, "web/view/pushNewsDetail/dist/zx/zxxq.html");
        EXPECT_EQ(pushed->jsStr, "setMarketInfoIpAndId(" +
                                     scriptLiteral(*NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6)) +
                                     "," + scriptLiteral(id) + ")");
        EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
    }
}

TEST_F(NewsDetailPageTest, PicturesAreFetchedOnceAndHandedOverAFifthOfASecondLater) {
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    const auto& images = screen->dataModel->news->images;
    ASSERT_EQ(images.size(), 2u);
    // Looks a picture up by comparing ids in the script, as an address holds characters such as
    // ":" and "/" that a CSS selector would need escaped. Returns an empty string both when the
    // picture has no source yet and when it isn't in the page.
    auto shownSource = [&](size_t i) {
        return eval(*screen, "(function(){var s='';document.querySelectorAll('#content img').forEach(function(e){"
                             "if (e.id === " +
                                 scriptLiteral(images[i]->src.value_or("")) +
                                 ") s = e.getAttribute('src');});"
                                 "return s;})()");
    };
    ASSERT_TRUE(waitOnClock([&] { return !shownSource(1).empty(); }));
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string path = NUV_NewsDetailViewController::imageFilePathWithImageURLString(*images[i]->src);
        EXPECT_TRUE(files::exists(path)) << path;
        EXPECT_EQ(shownSource(i), "file://" + path);
    }
    // The message is the prefix, the address, a comma and the stored path, with nothing between
    // prefix and address. Whatever takes it apart depends on that form.
    EXPECT_EQ(NUV_NewsDetailViewController::addJSPrefixToImageURLStringWith("http://h/a.png"),
              "replaceimagehttp://h/a.png," +
                  NUV_NewsDetailViewController::imageFilePathWithImageURLString("http://h/a.png"));
    // Article 1 has two pictures, so a count of two means one fetch for each. A picture asked for
    // twice would give three.
    size_t fetched = 0;
    for (const auto& request : at(0).capturedRequests())
        if (request.path.find("/api/news20img/detail-1") == 0) ++fetched;
    EXPECT_EQ(fetched, 2u);

    // Opened again: the stored pictures without a fetch, handed over only once the clock has moved 0.2 s.
    // Real time only: the clock stands still until the page has loaded.
    auto again = push(param(1));
    ASSERT_TRUE(again);
    ASSERT_TRUE(until([&] { return again->webView()->endedLoadCount() > 0; }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    size_t before = at(0).capturedRequests().size();
    // The page has loaded and the files are on disk from the first visit, yet the source is still
    // empty. This shows that the delay is what holds the pictures back, not a download.
    EXPECT_EQ(eval(*again, "document.querySelector('#content img').getAttribute('src')"), "");
    clock().advance(0.2);
    ASSERT_TRUE(
        until([&] { return !eval(*again, "document.querySelector('#content img').getAttribute('src')").empty(); }));
    EXPECT_TRUE(settlePictures(*again));
    auto requests = at(0).capturedRequests();
    for (size_t i = before; i < requests.size(); ++i)
        EXPECT_NE(requests[i].path.find("/api/news20img/detail-"), 0u) << requests[i].path;
}

TEST_F(NewsDetailPageTest, AFailedPictureIsNeverHandedOver) {
    // Set before the page opens, since the article's pictures are asked for as part of its load.
    // The article itself lies under another path and is served as usual.
    at(0).setFault("/api/news20img/*", Fault::statusCode(404));
    auto screen = openLoaded(2, false);
    ASSERT_TRUE(screen);
    // Four calls is the full list of an article with a PDF less the video call. Reaching it means
    // the page has been set up, so what is still absent afterwards is absent because of the failed
    // files.
    ASSERT_TRUE(waitOnClock([&] { return !at(0).capturedRequests().empty() && pageCalls(*screen).size() >= 4; }));
    // Two steps of the clock with a quiet wait after each: the first fires what is already
    // scheduled, the second fires anything that work scheduled in turn. A late handover would show
    // after one of them.
    clock().advance(1);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    clock().advance(1);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(eval(*screen, "Array.prototype.filter.call(document.querySelectorAll('#content img'),"
                            "function(e){return e.getAttribute('src')}).length"),
              "0");
    // Nor the poster: no video on the page.
    EXPECT_EQ(pageCalls(*screen).size(), 4u);
}

TEST_F(NewsDetailPageTest, APageWithHostileContentRunsNothingAndShowsTheTitleAsText) {
    auto screen = openLoaded(0);
    ASSERT_TRUE(screen);
    // Remembered because the screen has already loaded once. The wait below needs a count above
    // this one, or it would end at once with the old page still showing.
    const uint64_t loads = screen->webView()->endedLoadCount();
    // Three ways to run script: at once as the body is read, on a picture that fails to load, and
    // on a click. All try to send the same collect message, so one count covers them.
    auto hostile = model("<p>a</p><script>NUVBridge.callHandler('collect','1');alert('s')</script>"
                         "<img src=\"missing.png\" onerror=\"NUVBridge.callHandler('collect','1');alert('e')\">"
                         "<a id=\"js\" href=\"javascript:NUVBridge.callHandler('collect','1')\">x</a>");
    hostile->title = "<script>alert('t')</script>$1\\";
    // Nothing to fetch: only what the page does with the body counts here.
    hostile->news->images.clear();
    // Hands the article straight to the screen, past the network, so the body reaches the template
    // just as it is written here.
    screen->configContentViewWithDetailModel(hostile);
    ASSERT_TRUE(until([&] { return screen->webView()->endedLoadCount() > loads; }));
    // The click is guarded so that the script works whether the link was dropped or only lost its
    // address; in both cases nothing may run.
    eval(*screen, "var a = document.getElementById('js'); if (a) a.click();");
    // The condition is never true, so the loop runs for the whole second. A check for something
    // that must not happen needs such a span, as there is no event to wait for.
    RunLoop::main().runUntil([] { return false; }, 1);
    EXPECT_TRUE(screen->webView()->scriptDialogs().empty());
    // Counted over the screen's whole life, so zero also says that the ordinary article loaded
    // before sent no message by itself.
    EXPECT_EQ(screen->bridge()->deliveredMessageCount(), 0u);
    EXPECT_FALSE(screen->currentCollectState);
    EXPECT_EQ(eval(*screen, "document.getElementById('title').textContent"), "<script>alert('t')</script>$1\\");
}

// Every hostile body in one page, each in a block of its own, its links, buttons and fields clicked. Beside it the
// same bodies as they came, in the same template without cleaning: the payloads that run there show the wait
// is long enough and the forms are live in this engine, so one that got through the cleaning would show.
TEST_F(NewsDetailPageTest, HostileBodiesRunNoScriptAndSendNoMessage) {
    const auto payloads = hostileBodies();
    std::string body;
    // The wrapping block lets the page be counted afterwards. A payload that left a comment or a
    // raw-text element open would swallow the blocks after it, and the count would fall short of
    // the list's size.
    for (const auto& payload : payloads) body += "<div class=\"payload\">" + payload.body + "</div>";
    // Real click events that bubble and can be cancelled are dispatched, so links and buttons take
    // their default action. The selectors stay inside #content and leave the template's other
    // parts alone.
    const std::string clickAll =
        "Array.prototype.forEach.call(document.querySelectorAll('#content a, #content button, #content input, "
        "#content area'), function (e) {"
        "  e.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, view: window}));"
        "});";
    // The page has done with every picture (a failed one has fired its error) and, a moment later, its clicks.
    auto settle = [&](ui::WebView& view) {
        // Clicks go first, then the wait for the pictures. A picture counts as complete when it
        // has failed too, which is the point at which its error handler has its chance to run. The
        // second after that is for whatever the clicks set off.
        eval(view, clickAll);
        EXPECT_TRUE(until([&] {
            return eval(view, "Array.prototype.every.call(document.querySelectorAll('#content img'),"
                              "function (e) { return e.complete; })") == "true";
        }));
        RunLoop::main().runUntil([] { return false; }, 1);
    };

    // A plain web view without the article screen, so the dialogs are the sign that is read here.
    // It shows what the payloads do in this engine when nothing has been removed.
    auto raw = ui::WebView::create(Rect(0, 0, 375, 667));
    auto html = files::readText(NUV_NewsDetailViewController::defaultHTMLTemplateFilePath());
    ASSERT_TRUE(html);
    // Only the body marker is replaced, with the text as it came. The template's own path is given
    // as the base address, so the page resolves relative addresses from the same place as the
    // template file.
    raw->loadHTMLString(text::replacingOccurrences(*html, "<!--body-->", body),
                        "file://" + NUV_NewsDetailViewController::defaultHTMLTemplateFilePath());
    ASSERT_TRUE(ui::drive::waitForLoadEnd(*raw));
    settle(*raw);
    std::set<std::string> ran;
    // A set, because one payload may show its dialog more than once and a single run is enough.
    for (const auto& dialog : raw->scriptDialogs()) ran.insert(dialog.message);
    for (size_t i = 0; i < payloads.size(); ++i) {
        if (!payloads[i].runsUncleaned) continue;
        // If a payload marked as running stays quiet here, its silence on the cleaned page proves
        // nothing. This expectation fails then, even when the cleaning works.
        EXPECT_TRUE(ran.count("p" + std::to_string(i))) << "uncleaned: " << payloads[i].name;
    }

    auto screen = openLoaded(0);
    ASSERT_TRUE(screen);
    const uint64_t loads = screen->webView()->endedLoadCount();
    auto hostile = model(body);
    hostile->news->images.clear();
    screen->configContentViewWithDetailModel(hostile);
    ASSERT_TRUE(until([&] { return screen->webView()->endedLoadCount() > loads; }));
    // Checks that all the blocks arrived before trusting the silence that follows. A page that
    // lost half of its body would be quiet as well.
    EXPECT_EQ(eval(*screen, "document.querySelectorAll('#content .payload').length"), std::to_string(payloads.size()));
    settle(*screen->webView());
    for (const auto& dialog : screen->webView()->scriptDialogs()) {
        // Turns a dialog back into the payload's name: "p12" without its first letter is 12, the
        // index into the list. A number past the end prints the message itself.
        const size_t index = std::strtoul(dialog.message.c_str() + 1, nullptr, 10);
        ADD_FAILURE() << "ran: " << (index < payloads.size() ? payloads[index].name : dialog.message.c_str());
    }
    EXPECT_EQ(screen->bridge()->deliveredMessageCount(), 0u);
    EXPECT_FALSE(screen->currentCollectState);
    // A link or form that led away, or a message that opened another screen, would leave something
    // else on top.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(NewsDetailPageTest, TheMessagesOfThePage) {
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    // Counts the messages sent so far on this screen. It is raised inside each wait, so a message
    // added to the test must raise it too, or the later waits end one message early.
    uint64_t sent = 0;

    // A picture: the browser over the window with the article's pictures, the frame 64 lower.
    send(*screen, "imageDidClicked", "{index: 1, x: 10, y: 20, width: 100, height: 50}");
    ASSERT_TRUE(delivered(*screen, ++sent));
    std::shared_ptr<ui::PhotoBrowser> browser;
    // The browser is added to the window itself and not pushed, so it is looked for among the
    // window's direct subviews.
    for (const auto& view : window->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::PhotoBrowser>(view)) browser = b;
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->imageCount(), 2);
    // The index counts from zero, so 1 is the second of the article's two pictures.
    EXPECT_EQ(browser->currentImageIndex(), 1);
    // The page reports y as 20 within itself; with the 64 above it this becomes 84 in the window.
    // The other three values pass through unchanged.
    EXPECT_EQ(browser->sourceImageFrame(), Rect(10, 84, 100, 50));
    browser->hide();

    // A video: one player over the poster in the scroll view; a second tap changes only its address.
    send(*screen, "vedioDidClicked", "{x: 15, y: 30, width: 345, height: 194, src: 'http://v/1.mp4'}");
    ASSERT_TRUE(delivered(*screen, ++sent));
    auto player = screen->videoController();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->contentURL(), "http://v/1.mp4");
    EXPECT_EQ(player->view()->superview().get(), screen->webView()->scrollView().get());
    // Kept for the second tap. Its size is compared with the message here, and later the whole
    // frame must be the same, although the next message reports another place and size.
    const Rect frame = player->view()->frame();
    EXPECT_EQ(frame.size, Size(345, 194));
    send(*screen, "vedioDidClicked", "{x: 0, y: 0, width: 10, height: 10, src: 'http://v/2.mp4'}");
    ASSERT_TRUE(delivered(*screen, ++sent));
    EXPECT_EQ(screen->videoController(), player);
    EXPECT_EQ(player->contentURL(), "http://v/2.mp4");
    EXPECT_EQ(player->view()->frame(), frame);

    // Links: only a stock detail link with code and market opens the stock.
    for (const char* data : {"{linkType: 'stock', stockId: '600000_1', stockType: '1'}",
                             "{linkType: 'toStockDetail', stockId: '', stockType: '1'}",
                             "{linkType: 'toStockDetail', stockId: '600000', stockType: '1'}"}) {
        // Each of the three fails in one respect: the first has the wrong link type, the second an
        // empty code, the third a code without the part after "_". The link sent further down has
        // all of it and opens the stock page.
        send(*screen, "linkDidClicked", data);
        ASSERT_TRUE(delivered(*screen, ++sent));
        EXPECT_EQ(navigation->topViewController(), screen) << data;
    }
    // Collect: "1", "0" and anything else.
    for (auto [data, state] : {std::pair{"'1'", true}, std::pair{"'x'", true}, std::pair{"'0'", false}}) {
        // Ending with "0" leaves the page uncollected before the next link makes it disappear, so
        // this test has no collected state to store.
        send(*screen, "collect", data);
        ASSERT_TRUE(delivered(*screen, ++sent));
        EXPECT_EQ(screen->currentCollectState, state) << data;
    }
    send(*screen, "linkDidClicked", "{linkType: 'toStockDetail', stockId: '600000_1', stockType: '1'}");
    ASSERT_TRUE(delivered(*screen, ++sent));
    auto chart = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    ASSERT_TRUE(chart);
    // The local pointer keeps the player alive after the screen has let go of it, so it can still
    // be asked whether it shows.
    EXPECT_FALSE(player->isShowing()) << "the player goes when the page disappears";
    EXPECT_FALSE(screen->videoController());
}

TEST_F(NewsDetailPageTest, ThePDFIconOpensTheReaderAtTheStationsAddressOrTheWholeOne) {
    const std::string base = *NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6);
    // Article 1 names just the file, so the station's base has to be put in front. Article 2
    // already has the whole address, which must not get the base a second time. Both end in the
    // same form.
    for (auto [index, expected] :
         {std::pair{1, base + "api/news20pdf/report-1.pdf"}, std::pair{2, base + "api/news20pdf/report-2.pdf"}}) {
        SCOPED_TRACE(index);
        auto screen = openLoaded(index);
        ASSERT_TRUE(screen);
        // Read instead of assumed to be zero, so that the wait covers exactly the one message sent
        // next.
        uint64_t before = screen->bridge()->deliveredMessageCount();
        send(*screen, "pdfIconClicked", "null");
        ASSERT_TRUE(delivered(*screen, before + 1));
        auto reader = std::dynamic_pointer_cast<NUV_PDFReaderViewController>(navigation->topViewController());
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->pdfUrl(), expected);
        EXPECT_TRUE(reader->hidesBottomBarWhenPushed());
        // The reader fetches the file as it opens.
        auto path = NUV_NewsPDFRequest::create(expected)->resumableDownloadPath();
        // The path comes from a second request made for the same address, so it must depend on the
        // address alone for this to find the reader's file. Waiting for the file also lets the
        // download end before the reader is popped.
        ASSERT_TRUE(path);
        ASSERT_TRUE(waitOnClock([&] { return files::exists(*path); }));
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(NewsDetailPageTest, CollectStateIsStoredWhenThePageHasGone) {
    auto p = param(1);
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    // The screen outlives this body (the fixture's navigation tears it down, and it leaves again then), so the
    // count must not live on this body's stack.
    auto counted = std::make_shared<int>(0);
    screen->collectCallBackBlock = [counted] { ++*counted; };
    const int& callbacks = *counted;
    // Pushing another screen on top makes the page disappear without destroying it, so leaving can
    // be repeated on the same object and its remembered states carry over.
    auto leaveAndReturn = [&] {
        navigation->pushViewController(ui::ViewController::create(), false);
        navigation->popViewControllerAnimated(false);
    };
    // On, then off: nothing stored.
    screen->postCollectedStatusWith("1");
    // The state is back where the page started, so there is no difference to store when it leaves.
    screen->postCollectedStatusWith("0");
    leaveAndReturn();
    EXPECT_FALSE(NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*p));
    // Collected, then leaving: stored.
    screen->postCollectedStatusWith("1");
    leaveAndReturn();
    EXPECT_TRUE(NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*p));
    // Collecting is stored without telling the list; the callback belongs to the removal tested
    // next.
    EXPECT_EQ(callbacks, 0);
    // A page read as collected, uncollected: removed, and the list told, at each disappearance.
    screen->currentCollectState = screen->firstCollectState = true;
    // The page was first read as collected and now is not, and it is this difference that leads to
    // the removal on leaving. The first state isn't brought up to date afterwards, so the second
    // departure finds the same difference and calls back again.
    screen->postCollectedStatusWith("0");
    leaveAndReturn();
    EXPECT_FALSE(NUV_NewsCollectionDataTool::checkNewsHasBeenCollectedWithParam(*p));
    EXPECT_EQ(callbacks, 1);
    leaveAndReturn();
    EXPECT_EQ(callbacks, 2);
}

TEST_F(NewsDetailPageTest, SharingSendsTheArticlesLinkToTheMessagingApp) {
    auto app = AppDelegate::create();
    ui::Application::shared()->setDelegate(app);
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    // Opening the page may leave records of its own. Emptying the list here makes the last one the
    // work of the share box.
    Analytics::shared()->clear();
    screen->showShareBox();
    ASSERT_FALSE(Analytics::shared()->records().empty());
    EXPECT_EQ(Analytics::shared()->records().back().id, "news003");
    EXPECT_EQ(Analytics::shared()->records().back().label, "分享");

    std::string base = *NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6);
    // The base ends in a slash and the share address starts with one, so one is taken off to keep
    // a single slash between them in the expected address.
    ASSERT_TRUE(base.ends_with("/"));
    base.pop_back();
    auto messaging = MessagingApp::shared();
    struct Case {
        const char* name;
        std::string title, digest, body;
        std::string expectedTitle, expectedDescription;
    };
    // An empty title is taken from between 【 and 】 in the body, and an empty description from the
    // first "P class=Para" paragraph. In the last case the brackets are in reverse order and the
    // tag is in lower case, so both stay empty.
    const Case cases[] = {
        {"as stored", "标题", "摘要", "<p>正文</p>", "标题", "摘要"},
        {"title and description from the body", "", "", "<p>【头条】内容</p><P class=Para>第一段</p>", "头条",
         "第一段"},
        {"nothing to take", "", "", "<p>】正文【</p><p class=Para>x</p>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loaded model is changed in place, with no new load, so sharing has to read it at the
        // moment of the call.
        screen->dataModel->title = c.title;
        screen->dataModel->digest = c.digest;
        screen->dataModel->news->body = c.body;
        screen->dataModel->shareUrl = "/api/news20/share/?id=1&type=N1";
        size_t sent = messaging->sentRequests().size();
        // Types 1 and 2 send to scenes 0 and 1 in that order, and type 3 sends nothing, which is
        // why two new requests are expected from three calls.
        screen->shareWithType(1);
        screen->shareWithType(2);
        screen->shareWithType(3);
        ASSERT_EQ(messaging->sentRequests().size(), sent + 2);
        for (int32_t scene : {0, 1}) {
            const auto& request = messaging->sentRequests()[sent + size_t(scene)];
            EXPECT_EQ(request.scene, scene);
            // The share address already has a query, so the further parameters follow with "&" and
            // not with "?".
            EXPECT_EQ(request.message.webpageUrl,
                      base + "/api/news20/share/?id=1&type=N1&cpid=382741&from=timeline&isappinstalled=1");
            EXPECT_EQ(request.message.title, c.expectedTitle);
            EXPECT_EQ(request.message.description, c.expectedDescription);
        }
    }
    // The count must not move when the messaging app isn't installed. This stands last because the
    // cases above need the app to be there.
    messaging->setAppInstalled(false);
    size_t sent = messaging->sentRequests().size();
    screen->shareWithType(1);
    EXPECT_EQ(messaging->sentRequests().size(), sent);
}

TEST_F(NewsDetailPageTest, OfflineShowsThePlaceholderWhoseTapRetries) {
    // Set before the push, because the page looks at the status when it starts to load. No request
    // must reach the station, as checked below.
    online(false);
    auto screen = push(param(1));
    ASSERT_TRUE(screen);
    // The screen's 667 less the 20 and 44 at the top gives 603. Without an article the web view is
    // 52 taller, 655 in all, and the test for failed loads expects the same.
    const double height = 667 - 20 - 44;
    EXPECT_EQ(screen->webView()->frame().size.height, height + 52);
    auto placeholder = screen->view()->viewWithTag(NUV_NewsDetailViewController::kNoWifiViewTag);
    ASSERT_TRUE(placeholder);
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    EXPECT_TRUE(at(0).capturedRequests("/api/news20/detail/").empty());
    // The network has to be back before the tap, because the retry looks at the same status as the
    // first attempt.
    online(true);
    screen->noWifiView()->reloadButtonClicked();
    ASSERT_TRUE(waitOnClock([&] { return screen->webView()->endedLoadCount() > 0; }));
    EXPECT_FALSE(screen->view()->viewWithTag(NUV_NewsDetailViewController::kNoWifiViewTag));
    EXPECT_TRUE(settlePictures(*screen));
}

TEST_F(NewsDetailPageTest, AFailedLoadOnlineLeavesThePlaceholderOffAndTheSpinnerHidden) {
    const std::pair<const char*, Fault> faults[] = {
        {"HTTP 500", Fault::statusCode(500)},
        {"dropped connection", Fault::dropConnection()},
        {"malformed body", Fault::malformedBody("{\"news\": [")},
        {"stall", Fault::stall()},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // Faults on the station stay until they are removed, so the one from the pass before goes
        // first and each case is tested alone.
        at(0).clearFaults();
        at(0).setFault("/api/news20/detail/*", fault);
        auto screen = push(param(1));
        // The taller frame is the visible sign that the failure has been handled: 603 grows to
        // 655. No load ends in the web view in these cases, so its count can't be waited for. The
        // clock has to move for the stalled request to give up.
        ASSERT_TRUE(waitOnClock([&] { return screen->webView()->frame().size.height > 603; }));
        EXPECT_EQ(screen->webView()->frame().size.height, 603 + 52);
        EXPECT_FALSE(screen->view()->viewWithTag(NUV_NewsDetailViewController::kNoWifiViewTag));
        EXPECT_FALSE(screen->indicatorView()->isAnimating());
        EXPECT_EQ(screen->webView()->endedLoadCount(), 0u);
        // Takes the failed page away so that the next fault meets a new screen with its own frame
        // and load count.
        navigation->popViewControllerAnimated(false);
    }
    // The station still holds the stalled request open, and it has to be let go before the fixture
    // shuts the station down.
    at(0).releaseStalls();
}

TEST_F(NewsDetailPageTest, TheArticleDayAndNight) {
    // Replaces the text measurer for as long as this object lives, so the pictures of both passes
    // are taken with Pango's measurements.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        // The style, the skin type and the stored night mode are three separate settings. All are
        // changed before the page opens so that its bars and its article agree.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(night ? "NIGHT" : "DAY");
        NUV_Skin::setSkinType(night ? 1 : 0);
        NUV_NewsNightThemeManager::saveNightModeState(night);
        // Drops the first pass's navigation, so the next push builds a new root and bar under the
        // skin just set.
        navigation = nullptr;
        auto screen = openLoaded(1);
        ASSERT_TRUE(screen);
        // Pictures and the poster in place before the shot.
        ASSERT_TRUE(settlePictures(*screen));
        // A picture that failed is complete too, so the width is asked for as well. If the wait
        // runs out, the message lists each source with its width.
        ASSERT_TRUE(until([&] {
            return eval(*screen, "Array.prototype.every.call(document.querySelectorAll('#content img'),"
                                 "function(e){return e.complete && e.naturalWidth > 0})") == "true";
        })) << eval(*screen, "Array.prototype.map.call(document.querySelectorAll('#content img'),"
                             "function(e){return e.getAttribute('src') + ':' + e.naturalWidth}).join(' ')");
        ASSERT_TRUE(ui::drive::waitForDrawn(*screen->webView()));
        auto image = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(image);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, night ? "night" : "day"));
        // The point lies near the lower right corner of the web view, at the edge of the page
        // where its background shows. It is converted to window coordinates because the snapshot
        // is of the window.
        auto corner = screen->webView()->convertPointToView({370, 590}, window.get());
        auto pixel = testsupport::at(*image, corner.x, corner.y);
        EXPECT_TRUE(testsupport::near(pixel, night ? testsupport::hex(0x101419) : testsupport::hex(0xFFFFFF), 0.03))
            << pixel.red << "," << pixel.green << "," << pixel.blue;
        // The window of this pass is hidden so that it doesn't remain on show when the next one
        // opens its own.
        window->setHidden(true);
    }
}

TEST_F(NewsDetailPageTest, AnOpenArticleFollowsASkinSwitchAndPlaysOverItsPoster) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
    auto screen = openLoaded(1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(eval(*screen, "document.body.className.indexOf('night') >= 0"), "false");

    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
    NUV_Skin::setSkinType(1);
    // Posted after both skin settings, since whoever receives it reads the new values then. The
    // next line checks the page without waiting, so the switch has to be done by the time the post
    // returns.
    NotificationCenter::defaultCenter().post("Notification_SettingSkin");
    EXPECT_EQ(eval(*screen, "document.body.className.indexOf('night') >= 0"), "true");
    EXPECT_EQ(pageCalls(*screen).back(), "onNightModeSwitch(0)");
    ASSERT_TRUE(ui::drive::waitForDrawn(*screen->webView()));
    auto image = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(image);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, "switched-to-night"));
    auto corner = screen->webView()->convertPointToView({370, 590}, window.get());
    auto pixel = testsupport::at(*image, corner.x, corner.y);
    EXPECT_TRUE(testsupport::near(pixel, testsupport::hex(0x101419), 0.03))
        << pixel.red << "," << pixel.green << "," << pixel.blue;

    // The player stand-in: a dark frame over the poster, in the page's scroll view.
    send(*screen, "vedioDidClicked", "{x: 15, y: 200, width: 345, height: 194, src: 'http://v/1.mp4'}");
    // This is the first message the page has sent, so the total to wait for is one.
    ASSERT_TRUE(delivered(*screen, 1));
    ASSERT_TRUE(screen->videoController());
    RunLoop::main().runOnce();
    auto withPlayer = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(withPlayer);
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*withPlayer, "video-player"));
    // A point a little inside the player's corner, converted from the player's own view because
    // that sits in the page's scroll view.
    auto inside = screen->videoController()->view()->convertPointToView({4, 4}, window.get());
    auto frame = testsupport::at(*withPlayer, inside.x, inside.y);
    // The three channels are added up and need only be low together, so any dark frame passes and
    // the exact shade is left open.
    EXPECT_LT(frame.red + frame.green + frame.blue, 0.5) << frame.red << "," << frame.green << "," << frame.blue;
}

} // namespace

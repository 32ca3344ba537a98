/*
 * Shows a fixed set of labels at once and fills them when one network reply arrives. Loading
 * builds the views, forms the request address from the server base and the user's data, and sends
 * the request; the reply writes the texts and asks for a new layout, which measures them again.
 * The table kFields drives building, layout and filling alike, so all three walk the same rows in
 * the same order.
 */
#include "me/TavBranchInfoViewController.h"

#include "foundation/NSString+NUV_Urlencode.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Text.h"
#include "platform/graphics/Font.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <algorithm>
#include <optional>

APP_REGISTER_CLASS(TavBranchInfoViewController);

namespace ui = platform::ui;

namespace {

constexpr double kSide = 15;
constexpr double kRowHeight = 44;
// What a row leaves above and below its text when the address needs two lines.
constexpr double kRowPadding = 12;

// One row of the card. The pointer to member lets a constant table name a label before any
// controller exists; buildViews stores the new label through it, and the layout and the reply
// handling read it back.
struct Field {
    const char* key;
    const char* format;
    std::shared_ptr<ui::Label> TavBranchInfoViewController::*label;
};
constexpr Field kFields[] = {
    {"salesNetwork", "开户网点：%@", &TavBranchInfoViewController::branchNameLabel},
    {"businessHours", "营业时间：%@", &TavBranchInfoViewController::openTimeLabel},
    {"telephone", "联系电话：%@", &TavBranchInfoViewController::telePhoneLabel},
    {"address", "联系地址：%@", &TavBranchInfoViewController::addressLabel},
};

// A reply's value as the label shows it; nothing for a value that is no text or number.
std::optional<std::string> valueText(const platform::Value& value) {
    if (value.isString()) return value.asString();
    if (value.isInteger()) return std::to_string(value.asInteger(0));
    // Six significant digits at most, without trailing zeros: 12.50 gives "12.5" and 8.0 gives
    // "8".
    if (value.isReal()) return platform::text::format("%g", value.asReal(0));
    return std::nullopt;
}

// One path segment: a code of dots alone would otherwise be read as a step up the path.
std::string pathSegment(const std::string& code) {
    std::string segment = NUV_Urlencode::nuv_encodeString(code);
    // The test runs on the encoded text: ".." becomes "%2E%2E", while a code with another
    // character in it, such as "1.1", is returned as the encoder left it.
    if (!segment.empty() && segment.find_first_not_of('.') == std::string::npos) {
        std::string escaped;
        for (size_t i = 0; i < segment.size(); ++i) escaped += "%2E";
        return escaped;
    }
    return segment;
}

std::shared_ptr<ui::Label> makeLabel(double fontSize, const char* colorKey) {
    auto label = ui::Label::create();
    label->setFont(platform::Font::systemFont(fontSize));
    if (auto color = NUV_Skin::color(colorKey)) label->setTextColor(*color);
    return label;
}

} // namespace

std::string TavBranchInfoViewController::branchRequestURL(const std::string& base,
                                                          const platform::ValueDictionary& userInfo) {
    if (base.empty()) return "";
    std::string code = kDefaultBranchCode;
    // The default gives way only to a value that valueText can turn into text; a missing key or a
    // value such as a list keeps "1001".
    if (auto found = userInfo.find("yybdm"); found != userInfo.end())
        if (auto text = valueText(found->second)) code = *text;
    // Trailing slashes go before the path is joined: "base//" has its last other character at
    // index 3, so the root is "base" and the result "base/api/openAccount/info/1001". A base of
    // slashes alone gives npos and an empty root.
    const size_t end = base.find_last_not_of('/');
    const std::string root = end == std::string::npos ? std::string() : base.substr(0, end + 1);
    return root + "/" + kBranchInfoPath + pathSegment(code);
}

void TavBranchInfoViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("我的开户网点"));
    // The labels must exist before the request goes out, because the reply writes to them without
    // a null test.
    buildViews();
    const auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    // A missing base turns into "", which branchRequestURL hands on and startHTTPRequest takes as
    // nothing to send.
    mBranchRequestURLStr = branchRequestURL(base.value_or(""), NUV_SettingManager::shareInstance()->h5UserInfoDic);
    startHTTPRequest(mBranchRequestURLStr);
}

void TavBranchInfoViewController::buildViews() {
    scrollView = ui::ScrollView::create(view()->bounds());
    scrollView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(scrollView);
    contentView = ui::View::create();
    scrollView->addSubview(contentView);

    titleLabel1 = makeLabel(15, "Gen_Label_Text_level1");
    titleLabel1->setFont(platform::Font::boldSystemFont(15));
    titleLabel1->setText(NUV_LocalizedText("开户网点信息"));
    contentView->addSubview(titleLabel1);

    branchBgView = ui::View::create();
    branchBgView->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    contentView->addSubview(branchBgView);
    for (const auto& field : kFields) {
        auto label = makeLabel(14, "Gen_Label_Text_level2");
        label->setText(platform::text::format(field.format, "--"));
        branchBgView->addSubview(label);
        this->*field.label = label;
    }
    addressLabel->setNumberOfLines(2);

    titleLabel2 = makeLabel(15, "Gen_Label_Text_level1");
    titleLabel2->setFont(platform::Font::boldSystemFont(15));
    titleLabel2->setText(NUV_LocalizedText("温馨提示"));
    contentView->addSubview(titleLabel2);
    companyInfoLabel = makeLabel(13, "Gen_Label_Text_level2");
    companyInfoLabel->setNumberOfLines(0);
    companyInfoLabel->setText(
        NUV_LocalizedText("如需办理业务，请携带本人有效身份证件在营业时间内前往开户网点，或致电开户网点咨询。"));
    contentView->addSubview(companyInfoLabel);
}

void TavBranchInfoViewController::viewDidLayoutSubviews() {
    TavBaseViewController::viewDidLayoutSubviews();
    // buildViews makes all the views together, so this one pointer stands for the rest; a layout
    // pass before that has nothing to place.
    if (!scrollView) return;
    const double width = view()->bounds().size.width, inner = std::max(0.0, width - 2 * kSide);
    titleLabel1->setFrame(platform::Rect(kSide, 15, inner, 20));
    const double cardTop = 45;
    double y = 0;
    for (const auto& field : kFields) {
        auto& label = *(this->*field.label);
        const double height =
            std::max(kRowHeight, label.sizeThatFits(platform::Size(inner, 0)).height + 2 * kRowPadding);
        label.setFrame(platform::Rect(kSide, y, inner, height));
        y += height;
    }
    branchBgView->setFrame(platform::Rect(0, cardTop, width, y));
    titleLabel2->setFrame(platform::Rect(kSide, cardTop + y + 20, inner, 20));
    // With four rows of 44, y is 176: the card spans 45 to 221, the second title 241 to 261, and
    // this text starts at 271.
    const double infoTop = cardTop + y + 50;
    const double infoHeight = companyInfoLabel->sizeThatFits(platform::Size(inner, 1000)).height;
    companyInfoLabel->setFrame(platform::Rect(kSide, infoTop, inner, infoHeight));
    const double contentHeight = infoTop + infoHeight + 20;
    contentView->setFrame(platform::Rect(0, 0, width, contentHeight));
    scrollView->setContentSize(platform::Size(width, contentHeight));
}

void TavBranchInfoViewController::startHTTPRequest(const std::string& url) {
    if (url.empty()) return;
    if (!client_) client_ = platform::HTTPClient::create();
    std::weak_ptr<TavBranchInfoViewController> weakSelf = sharedAs<TavBranchInfoViewController>();
    // The client lives until the reply, whether or not the screen does.
    auto client = client_;
    branchTask_ = client->GET(
        url, platform::Value(), nullptr,
        [weakSelf, client](const platform::HTTPTaskPtr&, const platform::Value& reply) {
            if (auto self = weakSelf.lock()) self->setAccountBelongBranchInfo(reply);
        },
        [client](const platform::HTTPTaskPtr&, const platform::Error&) {});
}

void TavBranchInfoViewController::setAccountBelongBranchInfo(const platform::Value& reply) {
    if (!reply.isDictionary() || reply.empty()) return;
    for (const auto& field : kFields) {
        const auto* value = reply.find(field.key);
        if (!value) continue;
        // A key that is absent, or whose value is neither text nor number, leaves that label as it
        // was, so a partial reply changes only what it brings.
        if (auto text = valueText(*value)) (this->*field.label)->setText(platform::text::format(field.format, *text));
    }
    // A long address takes a second line.
    view()->setNeedsLayout();
}

/*
 * Fills a button with an icon and two centred lines of text taken from a dictionary. The subviews
 * come from accessors that build them on first use, and the layout at creation already calls
 * these, so all three exist once initWithFrame has run. A fill shows a bundled image at once and
 * may then start a download that replaces it; a counter shared by the fills and their callbacks
 * decides whose picture counts.
 */
#include "me/personal/TavBottomImageButton.h"

#include "home/HomePictureAddress.h"
#include "platform/core/Bundle.h"
#include "platform/core/SafePath.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

APP_REGISTER_CLASS(TavBottomImageButton);

namespace ui = platform::ui;
using platform::Rect;

namespace {

// A resource image by a name from the configuration: only a name inside the app's bundle.
std::shared_ptr<platform::Image> resourceImage(const std::string& name) {
    // Null here, or from the path check below, is what sends setBottomButtonInfo on to the
    // functionCode image.
    if (name.empty()) return nullptr;
    const auto bundle = platform::Bundle::main()->bundlePath();
    // The joined path serves only as a check; the image itself is still looked up by its name.
    if (!platform::safeJoinPath(bundle, name).ok()) return nullptr;
    return platform::Image::named(name);
}

std::shared_ptr<ui::Label> makeLabel(const std::string& colorKey, double fontSize) {
    auto label = ui::Label::create();
    label->setBackgroundColor(platform::Color::clearColor());
    // The keys live in the numbered skin tables only.
    label->setTextColor(NUV_Skin::color(colorKey).value_or(platform::Color::blackColor()));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFont(fontSize));
    return label;
}

} // namespace

void TavBottomImageButton::initWithFrame(const Rect& frame) {
    Button::initWithFrame(frame);
    layoutForWidth(frame.size.width);
}

// The accessors create the views on this first call, so the order of the lines is also the order
// of the subviews. At a width of 100 the icon starts at x = (100 - 30) / 2 = 35 and ends at y = 15
// + 30 = 45, which is 8 above the title.
void TavBottomImageButton::layoutForWidth(double width) {
    iconImageView()->setFrame(Rect((width - kIconSide) / 2, kIconTop, kIconSide, kIconSide));
    titleLabel1()->setFrame(Rect(0, kTitleTop, width, kTitleHeight));
    titleLabel2()->setFrame(Rect(0, kDescriptionTop, width, kDescriptionHeight));
}

const std::shared_ptr<ui::ImageView>& TavBottomImageButton::iconImageView() {
    if (!iconImageView_) {
        iconImageView_ = ui::ImageView::create();
        addSubview(iconImageView_);
    }
    return iconImageView_;
}

const std::shared_ptr<ui::Label>& TavBottomImageButton::titleLabel1() {
    if (!titleLabel1_) {
        titleLabel1_ = makeLabel("Gen_Label_Text_level2", 16);
        addSubview(titleLabel1_);
    }
    return titleLabel1_;
}

const std::shared_ptr<ui::Label>& TavBottomImageButton::titleLabel2() {
    if (!titleLabel2_) {
        titleLabel2_ = makeLabel("Gen_Label_Text_level3", 12);
        addSubview(titleLabel2_);
    }
    return titleLabel2_;
}

std::optional<std::string> TavBottomImageButton::iconURL(const std::string& imageUrl) {
    return HomePictureAddress::assembleImageURLFrom(imageUrl);
}

void TavBottomImageButton::setBottomButtonInfo(const platform::Value& info) {
    const auto* entries = info.dictionaryPtr();
    // Returning before the counter moves leaves an earlier fill's download valid.
    if (!entries || entries->empty()) return;
    const std::string imageUrl = info["imageUrl"].asString();
    auto icon = resourceImage(imageUrl);
    if (!icon) icon = resourceImage(info["functionCode"].asString());
    // Passed on even when both lookups gave null, so that the earlier fill's icon is not kept
    // under a new title.
    iconImageView()->setImage(icon);

    // Raised even when this fill starts no download, so an older one can no longer match. Fill 1
    // loads with generation 1, fill 2 raises the counter to 2, and the late callback of fill 1
    // compares 1 with 2 and returns.
    const uint64_t generation = ++fillGeneration_;
    if (auto url = imageUrl.empty() ? std::nullopt : iconURL(imageUrl)) {
        std::weak_ptr<TavBottomImageButton> weak = sharedAs<TavBottomImageButton>();
        platform::ImageLoader::shared().loadImageWithURL(
            *url, platform::ImageLoader::RetryFailed,
            [weak, generation](const std::shared_ptr<platform::Image>& image, const std::optional<platform::Error>&,
                               platform::ImageLoader::CacheType, const std::string&) {
                auto self = weak.lock();
                // A failed download keeps the resource icon; an earlier fill's late one is not this fill's icon.
                if (!self || !image || generation != self->fillGeneration_) return;
                self->iconImageView()->setImage(image);
            });
    }
    titleLabel1()->setText(info["title"].asString());
    titleLabel2()->setText(info["description"].asString());
}

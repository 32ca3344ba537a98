/*
 * A column title made of a label and a sort arrow, where the stored sort state picks the arrow's
 * image. Layout takes two steps that must run in order once the button has its size:
 * setSortButtonSubViewFrameWithFrame puts the arrow at the right end, then setTitleLabelWithName
 * sets the text and moves the arrow next to it. The second step starts from the frames left by the
 * first.
 */
#include "quotes/table/NUV_sortBotton.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

namespace {

// Null means no arrow, both for the disabled state and for any unlisted value.
const char* arrowImageKey(int type) {
    switch (type) {
    case NUV_sortBotton::kSortNone: return "listTitleSort_Nor";
    case NUV_sortBotton::kSortDescending: return "listTitleSort_Down";
    case NUV_sortBotton::kSortAscending: return "listTitleSort_Up";
    default: return nullptr;
    }
}

} // namespace

// Creates the subviews that the other methods use without a null check, so it must run first.
void NUV_sortBotton::initWithFrame(const platform::Rect& frame) {
    Button::initWithFrame(frame);
    titleLabel_ = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                                std::nullopt, std::nullopt);
    sortImgView_ = NUV_PublicMethod::createImageView(platform::Rect{}, std::nullopt);
    addSubview(titleLabel_);
    addSubview(sortImgView_);
}

void NUV_sortBotton::setShortBottonType(int type) {
    shortBottonType_ = type;
    if (const char* key = arrowImageKey(type)) {
        UQ_Skin::setUq_imageCollector(*sortImgView_,
                                      UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage));
        return;
    }
    // Dropping the binding clears the image and keeps a later style switch from bringing the arrow back.
    UQ_Skin::setUq_imageCollector(*sortImgView_, nullptr);
    // Nothing in this class adds the arrow view back, so a disabled button stays without an arrow
    // even if another state is set later.
    if (type == kSortDisabled) sortImgView_->removeFromSuperview();
}

void NUV_sortBotton::setSortButtonSubViewFrameWithFrame(int64_t columnIndex) {
    const platform::Size size = bounds().size;
    const double inset = design_scale::scaled(13);
    // The second column's arrow sits flush with the right edge; in the others it stays a scaled 13
    // points inside.
    const double arrowX = columnIndex == 1 ? size.width - kArrowWidth : size.width - kArrowWidth - inset;
    sortImgView_->setFrame({arrowX, (size.height - kArrowHeight) / 2 + 1, kArrowWidth, kArrowHeight});
    // The label ends exactly where the arrow begins, which the later shifts rely on.
    titleLabel_->setFrame({0, 0, arrowX, size.height});
}

void NUV_sortBotton::setTitleLabelWithName(const std::optional<std::string>& text,
                                           const std::optional<platform::Font>& font,
                                           const std::shared_ptr<UQ_SkinCollector>& titleColor,
                                           platform::TextAlignment alignment) {
    titleLabel_->setText(text.value_or(""));
    if (font) titleLabel_->setFont(*font);
    UQ_Skin::setUq_textColorCollector(*titleLabel_, titleColor);
    titleLabel_->setTextAlignment(alignment);
    // Comes last because the measurement reads the text, font and alignment just set.
    setSortImgViewFrame();
}

void NUV_sortBotton::setSortImgViewFrame() {
    const platform::TextAlignment alignment = titleLabel_->textAlignment();
    // Right-aligned text already ends at the arrow, so nothing has to move.
    if (alignment == platform::TextAlignment::Right) return;
    const double textWidth =
        platform::TextMeasurer::current().singleLineSize(titleLabel_->text(), titleLabel_->font()).width;
    platform::Rect arrow = sortImgView_->frame();
    if (alignment == platform::TextAlignment::Center) {
        platform::Rect label = titleLabel_->frame();
        // Example: a label 80 wide, text 40 wide and an arrow 8 wide at x 80. The arrow moves to
        // 80 - 20 + 8 + 3 = 71 and the label to 8, so the text ends at 68, 3 points before the
        // arrow. The move is relative, so repeating it without resetting the frames would shift
        // both again.
        arrow.origin.x = arrow.origin.x - (label.size.width - textWidth) / 2 + arrow.size.width + 3;
        label.origin.x += arrow.size.width;
        titleLabel_->setFrame(label);
    } else {
        // Left-aligned text starts at 0, so a text 40 wide puts the arrow at 43.
        arrow.origin.x = textWidth + 3;
    }
    sortImgView_->setFrame(arrow);
}

#include "news/cells/NUV_NewsCellSelfChoice.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace {
constexpr double kSide = 15;
} // namespace

NUV_NewsCellSelfChoice::NUV_NewsCellSelfChoice() = default;
NUV_NewsCellSelfChoice::~NUV_NewsCellSelfChoice() = default;

void NUV_NewsCellSelfChoice::initWithStyle(platform::ui::TableViewCellStyle style,
                                           const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    for (auto* label : {&titleLabel(), &timeLabel(), &nameLabel(), &typeLabel()}) contentView()->addSubview(*label);
}

const std::shared_ptr<platform::ui::Label>& NUV_NewsCellSelfChoice::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = platform::ui::Label::create();
        nameLabel_->setTextAlignment(platform::TextAlignment::Left);
        nameLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
        // A blue that reads on the white rows and on the night list alike.
        nameLabel_->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("2F7DEB"));
    }
    return nameLabel_;
}

void NUV_NewsCellSelfChoice::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    std::string title = model ? model->title.value_or("") : "";
    if (title.empty()) {
        titleLabel()->setText(title);
    } else {
        platform::ParagraphStyle paragraph;
        paragraph.lineSpacing = 7;
        platform::TextAttributes attributes;
        attributes.paragraphStyle = paragraph;
        titleLabel()->setAttributedText(platform::AttributedString(title, attributes));
    }
    typeLabel()->setText(newsTypeBadgeText(model ? model->newsType : std::nullopt));
    applyReadTitleColor();
    nameLabel()->setText(model ? model->name.value_or("") : "");
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsCellSelfChoice::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double width = size.width - 2 * kSide;
    titleLabel()->setFrame(platform::Rect(kSide, 10, width, news_cell_layout::fittedHeight(*titleLabel(), width)));
    double lineTop = titleLabel()->frame().maxY() + 5;
    double lineHeight = size.height - 10 - lineTop;
    double nameWidth = nameLabel()->sizeThatFits(platform::Size()).width;
    nameLabel()->setFrame(platform::Rect(kSide, lineTop, nameWidth, lineHeight));
    platform::Size badge = typeLabel()->sizeThatFits(platform::Size());
    typeLabel()->setFrame(platform::Rect(nameLabel()->frame().maxX() + 15,
                                         nameLabel()->frame().midY() - badge.height / 2, badge.width, badge.height));
    double timeWidth = timeLabel()->sizeThatFits(platform::Size()).width;
    timeLabel()->setFrame(platform::Rect(size.width - kSide - timeWidth, lineTop, timeWidth, lineHeight));
}

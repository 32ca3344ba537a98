#include "news/cells/NUV_NewsHomeCell.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {
constexpr double kSide = 17;
constexpr double kVertical = 10;
} // namespace

NUV_NewsHomeCell::NUV_NewsHomeCell() = default;
NUV_NewsHomeCell::~NUV_NewsHomeCell() = default;

void NUV_NewsHomeCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                     const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(bottomLine());
}

const std::shared_ptr<platform::ui::View>& NUV_NewsHomeCell::bottomLine() {
    if (!bottomLine_) {
        bottomLine_ = platform::ui::View::create();
        bottomLine_->setBackgroundColor(platform::Color::grayColor().withAlpha(0.5));
    }
    return bottomLine_;
}

void NUV_NewsHomeCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    news_cell_layout::applyTitleColor(*this, *titleLabel(), model && model->isReaded, balckGroundMode);
    setNeedsLayout();
}

double NUV_NewsHomeCell::titleHeight(double rowWidth) const {
    return titleLabel()->sizeThatFits(platform::Size(std::max(0.0, rowWidth - 2 * kSide), 0)).height;
}

void NUV_NewsHomeCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    titleLabel()->setFrame(
        platform::Rect(kSide, kVertical, std::max(0.0, size.width - 2 * kSide), size.height - 2 * kVertical));
    bottomLine()->setFrame(platform::Rect(0, size.height - 0.5, size.width, 0.5));
}

platform::Size NUV_NewsHomeCell::sizeThatFits(platform::Size size) const {
    return {size.width, titleHeight(size.width) + 2 * kVertical};
}

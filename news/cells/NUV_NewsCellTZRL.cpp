#include "news/cells/NUV_NewsCellTZRL.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_NewsListTZRLModel.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

namespace {

constexpr double kDotLeft = 17;
constexpr double kDotSize = 7;
constexpr double kBoxGap = 15;
constexpr double kRight = 17;
constexpr double kVertical = 10;
constexpr double kLine = 18;
constexpr double kTitleMaxHeight = 50;

std::shared_ptr<platform::ui::Label> makeLabel(const char* colorKey, const std::string& text = "") {
    auto label = platform::ui::Label::create();
    label->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_8")));
    label->setTextColor(NUV_Skin::color(colorKey).value_or(platform::Color::blackColor()));
    label->setText(text);
    return label;
}

} // namespace

NUV_NewsCellTZRL::NUV_NewsCellTZRL() = default;
NUV_NewsCellTZRL::~NUV_NewsCellTZRL() = default;

void NUV_NewsCellTZRL::initWithStyle(platform::ui::TableViewCellStyle style,
                                     const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(0);
    contentView()->addSubview(dotImageView());
    contentView()->addSubview(bottomView());
    for (auto* label : {&timeLabel(), &titleLabel(), &modelName(), &modelNameValue(), &stockCode(), &stockCodeValue()})
        bottomView()->addSubview(*label);
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellTZRL::dotImageView() {
    if (!dotImageView_) dotImageView_ = platform::ui::ImageView::create(platform::Image::named("nuv_news_tzrl_reddot"));
    return dotImageView_;
}

const std::shared_ptr<platform::ui::View>& NUV_NewsCellTZRL::bottomView() {
    if (!bottomView_) bottomView_ = platform::ui::View::create();
    return bottomView_;
}

const std::shared_ptr<platform::ui::Label>& NUV_NewsCellTZRL::modelName() {
    if (!modelName_) modelName_ = makeLabel("News_TZRL_modelName_Color", NUV_LocalizedText("News_TZRL_ModelName"));
    return modelName_;
}

const std::shared_ptr<platform::ui::Label>& NUV_NewsCellTZRL::modelNameValue() {
    if (!modelNameValue_) modelNameValue_ = makeLabel("News_TZRL_stockCodeValue_Color");
    return modelNameValue_;
}

const std::shared_ptr<platform::ui::Label>& NUV_NewsCellTZRL::stockCode() {
    if (!stockCode_) stockCode_ = makeLabel("News_TZRL_modelName_Color", NUV_LocalizedText("News_TZRL_StockCode"));
    return stockCode_;
}

const std::shared_ptr<platform::ui::Label>& NUV_NewsCellTZRL::stockCodeValue() {
    if (!stockCodeValue_) {
        stockCodeValue_ = makeLabel("News_TZRL_stockCodeValue_Color");
        stockCodeValue_->setNumberOfLines(0);
    }
    return stockCodeValue_;
}

void NUV_NewsCellTZRL::setupWithTZRLModel(const std::shared_ptr<NUV_NewsListTZRLModel>& model) {
    NUV_BaseNewsListCell::setupWithTZRLModel(model);
    std::string stocks;
    if (model) {
        stocks = platform::text::replacingOccurrences(model->stocks.value_or(""), "-", "");
        if (model->stocks) model->stocks = stocks;
    }
    titleLabel()->setText(model ? model->title.value_or("") : "");
    modelNameValue()->setText(model ? model->field.value_or("") : "");
    stockCodeValue()->setText(stocks);
    setNeedsLayout();
}

NUV_NewsCellTZRL::Frames NUV_NewsCellTZRL::frames(double boxWidth) const {
    Frames f;
    double caption = design_scale::scaled(57);
    f.title = platform::Rect(0, 0, boxWidth,
                             std::min(kTitleMaxHeight, news_cell_layout::fittedHeight(*titleLabel(), boxWidth)));
    f.modelName = platform::Rect(1, f.title.maxY() + 5, caption, kLine);
    double valueLeft = f.modelName.maxX() + 20;
    f.modelNameValue = platform::Rect(valueLeft, f.modelName.minY(), std::max(0.0, boxWidth - valueLeft), kLine);
    f.stockCode = platform::Rect(1, f.modelName.maxY() + 5, caption, kLine);
    double stocksWidth = std::max(0.0, boxWidth - valueLeft);
    f.stockCodeValue = platform::Rect(valueLeft, f.stockCode.minY(), stocksWidth,
                                      news_cell_layout::fittedHeight(*stockCodeValue_, stocksWidth));
    // The date line sits under the stocks, or under their caption when there are none.
    f.boxHeight = std::max(f.stockCodeValue.maxY(), f.stockCode.maxY()) + kLine + 5;
    return f;
}

void NUV_NewsCellTZRL::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    dotImageView()->setFrame(platform::Rect(kDotLeft, 17, kDotSize, kDotSize));
    double left = kDotLeft + kDotSize + kBoxGap;
    bottomView()->setFrame(platform::Rect(left, kVertical, size.width - kRight - left, size.height - 2 * kVertical));
    platform::Size box = bottomView()->bounds().size;
    auto f = frames(box.width);
    titleLabel()->setFrame(f.title);
    modelName()->setFrame(f.modelName);
    modelNameValue()->setFrame(f.modelNameValue);
    stockCode()->setFrame(f.stockCode);
    stockCodeValue()->setFrame(f.stockCodeValue);
    double timeWidth = timeLabel()->sizeThatFits(platform::Size()).width;
    timeLabel()->setFrame(platform::Rect(box.width - timeWidth, box.height - 5 - kLine, timeWidth, kLine));
}

platform::Size NUV_NewsCellTZRL::sizeThatFits(platform::Size size) const {
    double boxWidth = size.width - kRight - (kDotLeft + kDotSize + kBoxGap);
    return {size.width, kVertical + frames(boxWidth).boxHeight + kVertical};
}

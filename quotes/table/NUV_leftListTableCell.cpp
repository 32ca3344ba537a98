#include "quotes/table/NUV_leftListTableCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "quotes/table/NUV_ListText.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace {

constexpr double kLineHeight = 0.5;

std::shared_ptr<platform::ui::Label> labelWithTag(platform::ui::TableViewCell& cell, int64_t tag) {
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell.viewWithTag(tag));
    if (!label) {
        label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                              std::nullopt, std::nullopt);
        label->setTag(tag);
        cell.contentView()->addSubview(label);
    }
    return label;
}

void styleLabel(platform::ui::Label& label, const std::string& text, platform::TextAlignment alignment,
                const std::shared_ptr<UQ_SkinCollector>& color, const std::optional<platform::Font>& font) {
    label.setText(text);
    label.setTextAlignment(alignment);
    UQ_Skin::setUq_textColorCollector(label, color);
    label.setFont(font ? *font : platform::Font::systemFont(17));
}

void hideTagged(platform::ui::View& view, int64_t tag) {
    if (auto tagged = view.viewWithTag(tag)) tagged->setHidden(true);
}

} // namespace

std::optional<std::string> NUV_leftListTableCell::marketTagImageName(const std::string& code) {
    if (code == "HGT") return "HQ_Market_HGT";
    if (code == "SGT") return "HQ_Market_SGT";
    if (code == "R") return "HQ_Market_R";
    return std::nullopt;
}

void NUV_leftListTableCell::reloadCellData() {
    UQ_Skin::setUq_backgroundColorCollector(*this, cellBackColor);
    for (const auto& model : cellArray) {
        if (!model) continue;
        if (model->listText.has_value() == model->detailText.has_value())
            reloadTwoLines(*model);
        else
            reloadOneLine(*model);
    }

    auto line = viewWithTag(kBottomLineTag);
    if (!line) {
        line = platform::ui::View::create();
        line->setTag(kBottomLineTag);
        contentView()->addSubview(line);
    }
    UQ_Skin::setUq_backgroundColorCollector(*line, UQ_SkinCollector::colorCollector("HangQing_Color_SeparatorLine"));
    line->setFrame({0, fCellHeight - 2 * kLineHeight, bounds().size.width, kLineHeight});
    line->setHidden(noShowBottonLine);
}

void NUV_leftListTableCell::reloadTwoLines(const NUV_ListText& model) {
    const bool textless = !model.listText.has_value();
    const double s = design_scale::widthFactor();
    const double v = design_scale::heightFactor();

    auto main = labelWithTag(*this, kMainLabelTag);
    if (textless)
        main->setFrame({15, 0, frame().size.width - 15, fCellHeight});
    else
        main->setFrame({15, 4, cellWidth - 15, fCellHeight * 6 / 13});
    styleLabel(*main, NUV_PublicMethod::checkStringToTwoHorizontalLine(model.listText), model.listTextAlignment,
               model.listColor, model.listFont);
    const double maxY = main->frame().maxY();

    auto detail = labelWithTag(*this, kDetailLabelTag);
    if (model.markNameSting && !model.markNameSting->empty()) {
        auto mark = std::dynamic_pointer_cast<platform::ui::ImageView>(viewWithTag(kMarkImageTag));
        if (!mark) {
            mark = NUV_PublicMethod::createImageView(platform::Rect{}, std::nullopt);
            mark->setTag(kMarkImageTag);
            contentView()->addSubview(mark);
        }
        mark->setFrame({10, maxY + 4, 15 * s, 10 * v});
        const auto imageName = marketTagImageName(*model.markNameSting);
        mark->setImage(imageName ? platform::Image::named(*imageName) : nullptr);
        mark->setHidden(textless);
        detail->setFrame({15 * s + 13, maxY + 4, cellWidth - (15 * s + 13), 10 * v});
    } else {
        detail->setFrame({15, fCellHeight * 6 / 13 + 5, cellWidth - 15, 12});
        hideTagged(*this, kMarkImageTag);
    }
    styleLabel(*detail, NUV_PublicMethod::checkStringToTwoHorizontalLine(model.detailText), model.detailTextAlignment,
               model.detailColor, model.detailFont);
    detail->setHidden(textless);
    // A reused cell shows nothing of an earlier one-line row.
    hideTagged(*this, kLineImageTag);
}

void NUV_leftListTableCell::reloadOneLine(const NUV_ListText& model) {
    const double top = fCellHeight * 15 / 52;
    const double lineHeight = fCellHeight - 2 * top;
    const double left = fCellHeight * 2 / 13;

    double imageWidth = 0;
    if (model.markNameSting) {
        auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(viewWithTag(kLineImageTag));
        if (!image) {
            image = platform::ui::ImageView::create();
            image->setTag(kLineImageTag);
            contentView()->addSubview(image);
        }
        imageWidth = 1.5 * lineHeight;
        image->setHidden(false);
        image->setFrame({left, top, imageWidth, lineHeight});
        image->setImage(platform::Image::named(*model.markNameSting));
    } else {
        hideTagged(*this, kLineImageTag);
    }

    auto main = labelWithTag(*this, kMainLabelTag);
    const double x = 1.5 * left + imageWidth;
    main->setFrame({x, top, frame().size.width - x, lineHeight});
    // The one-line text is shown as given, without the "--" placeholder.
    styleLabel(*main, model.listText.value_or(""), model.listTextAlignment, model.listColor, model.listFont);
    // A reused cell shows nothing of an earlier two-line row.
    hideTagged(*this, kDetailLabelTag);
    hideTagged(*this, kMarkImageTag);
}

void NUV_leftListTableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The table sizes the cell after it was filled; the line follows the final width and height.
    if (auto line = viewWithTag(kBottomLineTag))
        line->setFrame({0, bounds().size.height - 2 * kLineHeight, bounds().size.width, kLineHeight});
}

void NUV_leftListTableCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    TableViewCell::touchesBegan(touches, event);
    if (auto delegate = leftListTableCellDelegate.lock()) delegate->leftListTableCellTouch(indexPath);
}

#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// An item of the investment calendar, marked by a red dot: the title (up to 50 points high), the sector or theme
// and the related stocks under their captions, and the date at the bottom right.
class NUV_NewsCellTZRL : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellTZRL, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellTZRL() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::ImageView>& dotImageView();
    const std::shared_ptr<platform::ui::View>& bottomView();
    const std::shared_ptr<platform::ui::Label>& modelName();
    const std::shared_ptr<platform::ui::Label>& modelNameValue();
    const std::shared_ptr<platform::ui::Label>& stockCode();
    const std::shared_ptr<platform::ui::Label>& stockCodeValue();

    // Also takes the "-" out of the item's stocks, for good.
    void setupWithTZRLModel(const std::shared_ptr<NUV_NewsListTZRLModel>& model) override;
    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    NUV_NewsCellTZRL();

private:
    struct Frames {
        platform::Rect title, modelName, modelNameValue, stockCode, stockCodeValue;
        double boxHeight = 0; // what the content of the box needs
    };
    Frames frames(double boxWidth) const;

    std::shared_ptr<platform::ui::ImageView> dotImageView_;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<platform::ui::Label> modelName_;
    std::shared_ptr<platform::ui::Label> modelNameValue_;
    std::shared_ptr<platform::ui::Label> stockCode_;
    std::shared_ptr<platform::ui::Label> stockCodeValue_;
};

#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_XGSXListData;
namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// A share of the subscription list as a card: market tag, name, subscription code and date on the top line, a
// separator, then the issue price, the subscription limit and the price-earnings ratio under their captions. The
// first card of a section sits flush at the top of its row. Main thread only.
class UQ_JRSGTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_JRSGTableViewCell, platform::ui::TableViewCell)

public:
    // The market badges' grounds under their white "深"/"沪", deep enough for the white to read.
    static constexpr const char* kShenzhenBadge = "2E8FB0";
    static constexpr const char* kShanghaiBadge = "4A7FD1";
    static constexpr const char* kReuseIdentifier = "UQ_JRSGTableViewCell";

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    void setupUI();
    // Shows the record; the name is written back into it without its spaces.
    void fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record);
    // The width of the text on one line in the font.
    static double sizeToLabelWidthWithFont(const platform::Font& font, double height, const std::string& text);
    // "yyyyMMdd" → "yyyy.MM.dd"; missing or with a "-" as it is; another text that is no date → "".
    static std::optional<std::string> insertHorForDate(const std::optional<std::string>& text);

    bool bFirst = false;
    const std::shared_ptr<NUV_XGSXListData>& data() const { return data_; }

    // Each made on first use.
    const std::shared_ptr<platform::ui::View>& headContentView();
    const std::shared_ptr<platform::ui::View>& seperateLine();
    const std::shared_ptr<platform::ui::Label>& marketLabel();
    const std::shared_ptr<platform::ui::Label>& nameLabel();
    const std::shared_ptr<platform::ui::Label>& numLabel();
    const std::shared_ptr<platform::ui::Label>& sgrqLabel();
    const std::shared_ptr<platform::ui::Label>& fxjNameLabel();
    const std::shared_ptr<platform::ui::Label>& fxjLabel();
    const std::shared_ptr<platform::ui::Label>& sgsxNameLabel();
    const std::shared_ptr<platform::ui::Label>& sgsxLabel();
    const std::shared_ptr<platform::ui::Label>& sylNameLabel();
    const std::shared_ptr<platform::ui::Label>& sylLabel();

protected:
    UQ_JRSGTableViewCell() = default;

private:
    std::shared_ptr<NUV_XGSXListData> data_;
    std::shared_ptr<platform::ui::View> headContentView_;
    std::shared_ptr<platform::ui::View> seperateLine_;
    std::shared_ptr<platform::ui::Label> marketLabel_, nameLabel_, numLabel_, sgrqLabel_;
    std::shared_ptr<platform::ui::Label> fxjNameLabel_, fxjLabel_, sgsxNameLabel_, sgsxLabel_, sylNameLabel_, sylLabel_;
};

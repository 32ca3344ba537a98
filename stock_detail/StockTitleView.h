#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The detail screen's title in the navigation bar: the stock's name and code; for a Stock Connect stock, under it,
// the trading state and the quote time; beside the name the market's mark. It is made with the values the stock
// is first named with; each quote then gives the name and code their two styles and, once the quote carries a
// time, the subtitle and the mark. The title, subtitle and mark keep the tags 1001, 1002 and 1003.
class StockTitleView : public platform::ui::View {
    APP_OBJECT(StockTitleView, platform::ui::View)

public:
    static constexpr int64_t kTitleLabelTag = 1001;
    static constexpr int64_t kSubtitleLabelTag = 1002;
    static constexpr int64_t kMarkImageTag = 1003;

    // A quote: the name and code restyled, and with a time stamp (decimal [M]MDDHHMM) the subtitle's state and
    // time and the mark ("HGT", "SGT", another, or none). A Hong Kong stock in its auction from 15:00 shows the
    // closing auction.
    void showQuote(const std::string& name, const std::string& code, int16_t state, int64_t quoteTime,
                   const std::optional<std::string>& mark, bool hongKong);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return title_; }
    // Null for a stock other than a Stock Connect one.
    const std::shared_ptr<platform::ui::Label>& subtitleLabel() const { return subtitle_; }
    const std::shared_ptr<platform::ui::ImageView>& markImage() const { return mark_; }

    void layoutSubviews() override;

protected:
    StockTitleView() = default;
    // The title as the stock is first named: "name(code)", and for a connect stock the subtitle of the state and
    // the quote's date and time (year-month-day and hour-minute numbers).
    void init(const std::string& name, const std::string& code, bool connect, int16_t state, int64_t date,
              int64_t time);

private:
    std::shared_ptr<platform::ui::Label> title_, subtitle_;
    std::shared_ptr<platform::ui::ImageView> mark_;
    double top_ = 10;
    // Once placed beside the title the mark keeps that place; an empty mark keeps it with no width.
    bool markBesideTitle_ = false;
    bool markWidthless_ = false;
};

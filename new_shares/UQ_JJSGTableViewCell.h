#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_XGSXListData;
namespace platform::ui {
class Label;
}

// A share awaiting listing: name over exchange tag and code, then the issue price, the winning rate and the
// listing date in the columns of the list's header. Main thread only.
class UQ_JJSGTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_JJSGTableViewCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "UQ_JJSGTableViewCell";

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    // Shows the record; the name is written back into it without its spaces.
    void fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record);
    // "yyyyMMdd" → "yyyy-MM-dd"; missing or with a "-" as it is.
    static std::optional<std::string> insertHorForDate(const std::optional<std::string>& text);
    // "--" as it is, else the number with three decimals and "%".
    static std::string winningRateText(const std::string& rate);

    const std::shared_ptr<NUV_XGSXListData>& data() const { return data_; }
    std::shared_ptr<platform::ui::Label> nameLabel, jysLable, numLabel, fxjLabel, zqlLabel, zqrqLabel;

protected:
    UQ_JJSGTableViewCell() = default;

private:
    std::shared_ptr<NUV_XGSXListData> data_;
};

#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_XGSXListData;
namespace platform::ui {
class Label;
}

// A recently listed new share and how it has done since listing: the name above a small exchange tag and the
// code; the issue price above the listing date; the first-day change. Three equal columns across the screen.
class UQ_SSHHBTableViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_SSHHBTableViewCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "UQ_SSHHBTableViewCell";

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    void setupUI();
    void setUIAutoLayout();
    // Shows the record; the name is written back into it without its spaces.
    void fillUIWithData(const std::shared_ptr<NUV_XGSXListData>& record);
    // "yyyy-MM-dd" → "yyyyMMdd"; a text without "-" as it is; nothing for a text with "-" that is no such date.
    static std::optional<std::string> insertHorForDate(const std::string& text);

    const std::shared_ptr<NUV_XGSXListData>& data() const { return data_; }
    void setData(const std::shared_ptr<NUV_XGSXListData>& data) { data_ = data; }

    // Each made on first use.
    const std::shared_ptr<platform::ui::Label>& nameLabel();
    const std::shared_ptr<platform::ui::Label>& jysLable();
    const std::shared_ptr<platform::ui::Label>& numLabel();
    const std::shared_ptr<platform::ui::Label>& fxjLabel();
    const std::shared_ptr<platform::ui::Label>& ssrLabel();
    const std::shared_ptr<platform::ui::Label>& sssrzdfLabel();

protected:
    UQ_SSHHBTableViewCell() = default;

private:
    std::shared_ptr<NUV_XGSXListData> data_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> jysLable_;
    std::shared_ptr<platform::ui::Label> numLabel_;
    std::shared_ptr<platform::ui::Label> fxjLabel_;
    std::shared_ptr<platform::ui::Label> ssrLabel_;
    std::shared_ptr<platform::ui::Label> sssrzdfLabel_;
};

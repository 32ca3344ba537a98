#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListModel;
class NUV_NewsListTZRLModel;

namespace platform::ui {
class Label;
}

// Reuse identifiers of the news rows; the lists register the row classes under them.
inline constexpr const char* kNewsCellTypeCommon = "kNewsCellTypeCommon";
inline constexpr const char* kNewsCellTypeLeftImage = "kNewsCellTypeLeftImage";
inline constexpr const char* kNewsCellTypeRightImage = "kNewsCellTypeRightImage";
inline constexpr const char* kNewsCellTypeThreeImage = "kNewsCellTypeThreeImage";
inline constexpr const char* kNewsCellTypeBigImage = "kNewsCellTypeBigImage";
inline constexpr const char* kNewsCellTypeSelf = "kNewsCellTypeSelf";
inline constexpr const char* kNewsCellTypeSimple = "kNewsCellTypeSimple";

// The base of every news row: the shared labels with their fonts and first colours, the time text and the item
// shown. It places none of the labels: each row adds and lays out the ones it shows, and sets itself up in one
// order: this class's setupWithModel, its own views, the title colour, then updateTypeLabelSize.
class NUV_BaseNewsListCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_BaseNewsListCell, platform::ui::TableViewCell)

public:
    ~NUV_BaseNewsListCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::Label>& titleLabel() const;
    const std::shared_ptr<platform::ui::Label>& timeLabel() const;
    const std::shared_ptr<platform::ui::Label>& sourceLabel() const;
    const std::shared_ptr<platform::ui::Label>& typeLabel() const;
    const std::shared_ptr<platform::ui::Label>& contentLabel() const;
    const std::shared_ptr<NUV_BaseNewsListModel>& model() const { return model_; }

    // The creation colours of title, time, source and type labels.
    void switchThemeWithNightMode();
    // Keeps the item and writes the time label.
    virtual void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model);
    // Writes the time label from a calendar item's date; the item shown stays.
    virtual void setupWithTZRLModel(const std::shared_ptr<NUV_NewsListTZRLModel>& model);
    virtual void updateTypeLabelSize() {}

    static std::string reuseIdForModel(const NUV_BaseNewsListModel& model);
    // The time a row shows for a time text "yyyy-MM-dd HH:mm": the time of day today, the word for yesterday,
    // otherwise the date with dots; empty for a text too short to carry a date.
    static std::string timeText(const std::string& sTime);

protected:
    NUV_BaseNewsListCell();
    // The read rule of the family: the title follows the skin's read or unread news colour.
    void applyReadTitleColor();

private:
    mutable std::shared_ptr<platform::ui::Label> titleLabel_;
    mutable std::shared_ptr<platform::ui::Label> timeLabel_;
    mutable std::shared_ptr<platform::ui::Label> sourceLabel_;
    mutable std::shared_ptr<platform::ui::Label> typeLabel_;
    mutable std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<NUV_BaseNewsListModel> model_;
};

// The type badge of an item's news type: "专题" for 2, "视频" for 1, otherwise empty.
std::string newsTypeBadgeText(const std::optional<std::string>& newsType);

#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class ImageView;
}

// An item of a topic page: a picture on the left, two lines of title, and under them the source, the type badge
// and the time (none for a topic).
class NUV_NewsCellTopic : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellTopic, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellTopic() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::ImageView>& leftImageView();
    const std::shared_ptr<platform::ui::View>& rightContentView();
    const std::shared_ptr<NUV_BaseNewsListModel>& topicModel() const { return topicModel_; }

    void setTopicModel(const std::shared_ptr<NUV_BaseNewsListModel>& model);
    void layoutSubviews() override;

protected:
    NUV_NewsCellTopic();

private:
    std::shared_ptr<platform::ui::ImageView> leftImageView_;
    std::shared_ptr<platform::ui::View> rightContentView_;
    std::shared_ptr<NUV_BaseNewsListModel> topicModel_;
};

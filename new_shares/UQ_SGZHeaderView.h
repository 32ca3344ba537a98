#pragma once

#include "platform/ui/TableViewHeaderFooterView.h"

#include <cstdint>
#include <functional>
#include <memory>

class UQ_SectionModel;
namespace platform::ui {
class Label;
}

// The header of a subscription-list section: its title; a tap on it hands the section index (the view's tag) to
// the block. Main thread only.
class UQ_SGZHeaderView : public platform::ui::TableViewHeaderFooterView {
    APP_OBJECT(UQ_SGZHeaderView, platform::ui::TableViewHeaderFooterView)

public:
    static constexpr const char* kReuseIdentifier = "UQ_SGZHeaderView";

    void initWithReuseIdentifier(const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;
    void fillUIWithData(const std::shared_ptr<UQ_SectionModel>& model);
    void tapHeaderView();

    std::shared_ptr<platform::ui::View> headContentView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::function<void(int64_t section)> clickSectionBlock;
    void setClickSectionBlock(std::function<void(int64_t section)> block) { clickSectionBlock = std::move(block); }

protected:
    UQ_SGZHeaderView() = default;
};

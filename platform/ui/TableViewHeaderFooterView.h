#pragma once

#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace platform::ui {

// A section header or footer: the view a table makes for a section title (a grey band with the title in a plain
// table, the title in small grey text over a grouped table's section), and the reusable base for the app's own.
class TableViewHeaderFooterView : public View {
    APP_OBJECT(TableViewHeaderFooterView, View, "UITableViewHeaderFooterView")

public:
    virtual void initWithReuseIdentifier(const std::optional<std::string>& reuseIdentifier);
    void initWithFrame(const Rect& frame) override;

    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // The title the table shows in it; grouped tables show it as the toolkit does, in capitals.
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    bool grouped() const { return grouped_; }
    void setGrouped(bool grouped);
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

protected:
    TableViewHeaderFooterView() = default;
    // create(reuseIdentifier).
    void init(const std::optional<std::string>& reuseIdentifier) { initWithReuseIdentifier(reuseIdentifier); }

private:
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::string title_;
    bool grouped_ = false;
};

} // namespace platform::ui

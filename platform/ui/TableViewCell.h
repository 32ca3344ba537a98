#pragma once

#include "platform/ui/TableViewCellEditingStyle.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace platform::ui {

class Control;
class ImageView;
class Label;
class TableView;

// The cell's settings (the toolkit's values).
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4,
};
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };

// A row of a table. Its content goes in the content view, which the cell narrows for the accessory, the editing
// controls (the delete control on the left, the reorder control on the right, the delete button while the
// deletion is being confirmed) and indentation. The styles place a text label, a detail label and an image view
// (made on first use) in the content view: default (image, then text), value 1 (text on the left, grey detail on
// the right), value 2 (blue text in a narrow right-aligned column, then the detail) and subtitle (text over a
// smaller detail). Background and selected-background views fill the cell behind the content; the separator runs
// along the bottom. setSelected, setHighlighted, setEditing, prepareForReuse and layoutSubviews are the
// subclassing points; overrides call the base.
class TableViewCell : public View {
    APP_OBJECT(TableViewCell, View, "UITableViewCell")

public:
    static constexpr double kEditControlWidth = 38;
    static constexpr double kReorderControlWidth = 38;
    static constexpr double kDeleteButtonWidth = 82;

    ~TableViewCell() override;
    // Builds the cell (subclasses add their subviews after calling the base). initWithFrame makes a default cell
    // without a reuse identifier.
    virtual void initWithStyle(TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier);
    void initWithFrame(const Rect& frame) override;

    TableViewCellStyle style() const { return style_; }
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel();
    // Null in the default style, which has no detail.
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);
    // Shown instead of the background while selected or highlighted (a grey one by default, unless the
    // selection style is none).
    std::shared_ptr<View> selectedBackgroundView();
    void setSelectedBackgroundView(const std::shared_ptr<View>& view);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(const std::shared_ptr<View>& view);
    // The cell's own inset, once set, wins over the table's.
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);
    int64_t indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(int64_t level);
    double indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(double width);

    bool selected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool editing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    virtual void setEditing(bool editing, bool animated);
    bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
    // The editing control the table gives the cell while editing.
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    // Called by the table before it hands the cell out again from its reuse pool.
    virtual void prepareForReuse();

    // The editing controls while editing (null otherwise): the delete control, the reorder control (a subview of
    // the class "UITableViewCellReorderControl"), and the delete button while confirming.
    std::shared_ptr<Control> editControl() const;
    std::shared_ptr<Control> reorderControl() const;
    std::shared_ptr<Control> deleteConfirmationButton() const;

    void layoutSubviews() override;

    // Passkey (see Clock.h): what the table sets while the cell shows one of its rows.
    class TableViewKey {
        friend class TableView;
        TableViewKey() = default;
    };
    void configureForTable(TableViewKey, TableView* table, TableViewCellSeparatorStyle separatorStyle,
                           const std::optional<Color>& separatorColor, const EdgeInsets& separatorInset,
                           bool lastInSection);
    void setEditingControls(TableViewKey, TableViewCellEditingStyle style, bool reorder, bool indent);
    void setShowingDeleteConfirmation(TableViewKey, bool showing) { setShowingDeleteConfirmation(showing); }

protected:
    TableViewCell();
    // create(style, reuseIdentifier).
    void init(TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
        initWithStyle(style, reuseIdentifier);
    }

private:
    void setShowingDeleteConfirmation(bool showing);
    void updateBackgrounds();
    double accessoryWidth() const;
    void layoutStyleViews();
    void updateAccessoryImage();

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> accessoryImage_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selectedBackgroundSet_ = false;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> separatorView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool separatorInsetSet_ = false;
    int64_t indentationLevel_ = 0;
    double indentationWidth_ = 10;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool showingDeleteConfirmation_ = false;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
    bool showsReorder_ = false;
    bool indentWhileEditing_ = true;
    std::shared_ptr<Control> editControl_;
    std::shared_ptr<Control> reorderControl_;
    std::shared_ptr<Control> deleteButton_;
    std::weak_ptr<TableView> table_;
};

} // namespace platform::ui

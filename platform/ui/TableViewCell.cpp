#include "platform/ui/TableViewCell.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCellControls.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform::ui {

namespace {
// The toolkit's default separator and selection colours.
constexpr Color kSeparatorGray = Color::rgba(200.0 / 255, 199.0 / 255, 204.0 / 255);
constexpr Color kSelectionGray = Color::white(217.0 / 255);
// Room an accessory takes at the right edge (its own width and the margins around it).
constexpr double kDisclosureRoom = 33;
constexpr double kCheckmarkRoom = 39;
constexpr double kDetailButtonRoom = 47;
constexpr double kAccessoryMargin = 15;
} // namespace

TableViewCell::TableViewCell() = default;
TableViewCell::~TableViewCell() = default;

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style,
                                                     const std::optional<std::string>& reuseIdentifier) {
    auto cell = std::make_shared<TableViewCell>();
    cell->initWithStyle(style, reuseIdentifier);
    return cell;
}

void TableViewCell::initWithStyle(TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
    style_ = style;
    reuseIdentifier_ = reuseIdentifier;
    if (contentView_) return;
    View::initWithFrame(Rect(0, 0, 320, TableView::kDefaultRowHeight));
    setBackgroundColor(Color::whiteColor());
    contentView_ = View::create(bounds());
    addSubview(contentView_);
    separatorView_ = View::create();
    separatorView_->setUserInteractionEnabled(false);
    separatorView_->setBackgroundColor(kSeparatorGray);
    addSubview(separatorView_);
}

void TableViewCell::initWithFrame(const Rect& frame) {
    initWithStyle(TableViewCellStyle::Default, std::nullopt);
    setFrame(frame);
}

// ---- backgrounds and accessories ----

void TableViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) insertSubview(view, 0);
    updateBackgrounds();
    setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
    if (!selectedBackgroundSet_ && !selectedBackgroundView_) {
        selectedBackgroundView_ = View::create();
        selectedBackgroundView_->setBackgroundColor(kSelectionGray);
    }
    return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(const std::shared_ptr<View>& view) {
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    selectedBackgroundSet_ = true;
    updateBackgrounds();
}

void TableViewCell::updateBackgrounds() {
    bool showSelected = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    auto selectedView = showSelected ? selectedBackgroundView() : selectedBackgroundView_;
    if (!selectedView) return;
    if (showSelected) {
        selectedView->setFrame(bounds());
        // Above the plain background, below the content.
        if (selectedView->superview().get() != this)
            insertSubviewBelowSubview(selectedView, contentView_.get());
    } else if (selectedView->superview().get() == this) {
        selectedView->removeFromSuperview();
    }
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateBackgrounds();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& view) {
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) addSubview(view);
    setNeedsLayout();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& insets) {
    separatorInset_ = insets;
    setNeedsLayout();
}

void TableViewCell::setIndentationLevel(int64_t level) {
    indentationLevel_ = level;
    setNeedsLayout();
}

void TableViewCell::setIndentationWidth(double width) {
    indentationWidth_ = width;
    setNeedsLayout();
}

// ---- state ----

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateBackgrounds();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateBackgrounds();
}

void TableViewCell::setEditing(bool editing, bool) {
    editing_ = editing;
    if (!editing) setShowingDeleteConfirmation(false);
    setNeedsLayout();
}

void TableViewCell::prepareForReuse() {
    if (highlighted_) setHighlighted(false, false);
    if (selected_) setSelected(false, false);
    setShowingDeleteConfirmation(false);
}

std::shared_ptr<Control> TableViewCell::editControl() const {
    return editControl_ && editControl_->superview().get() == this ? editControl_ : nullptr;
}

std::shared_ptr<Control> TableViewCell::reorderControl() const {
    return reorderControl_ && reorderControl_->superview().get() == this ? reorderControl_ : nullptr;
}

std::shared_ptr<Control> TableViewCell::deleteConfirmationButton() const {
    return deleteButton_ && deleteButton_->superview().get() == this ? deleteButton_ : nullptr;
}

// ---- what the table sets ----

void TableViewCell::configureForTable(TableView* table, TableViewCellSeparatorStyle separatorStyle,
                                      const std::optional<Color>& separatorColor, bool lastInSection) {
    table_ = std::static_pointer_cast<TableView>(table->shared_from_this());
    separatorView_->setHidden(separatorStyle == TableViewCellSeparatorStyle::None ||
                              (lastInSection && table->style() == TableViewStyle::Grouped));
    separatorView_->setBackgroundColor(separatorColor.value_or(kSeparatorGray));
    setNeedsLayout();
}

void TableViewCell::setEditingControls(TableViewCellEditingStyle style, bool reorder, bool indent) {
    editingStyle_ = style;
    showsReorder_ = reorder;
    indentWhileEditing_ = indent;
    setNeedsLayout();
}

void TableViewCell::setShowingDeleteConfirmation(bool showing) {
    if (showingDeleteConfirmation_ == showing) return;
    showingDeleteConfirmation_ = showing;
    setNeedsLayout();
}

double TableViewCell::accessoryWidth() const {
    if (accessoryView_) return accessoryView_->frame().size.width + 2 * kAccessoryMargin;
    switch (accessoryType_) {
    case TableViewCellAccessoryType::None: return 0;
    case TableViewCellAccessoryType::DisclosureIndicator: return kDisclosureRoom;
    case TableViewCellAccessoryType::Checkmark: return kCheckmarkRoom;
    case TableViewCellAccessoryType::DetailButton:
    case TableViewCellAccessoryType::DetailDisclosureButton: return kDetailButtonRoom;
    }
    return 0;
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double left = 0, right = b.size.width;
    auto self = std::static_pointer_cast<TableViewCell>(shared_from_this());

    bool editControlShown = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
    if (editControlShown) {
        bool insert = editingStyle_ == TableViewCellEditingStyle::Insert;
        auto edit = std::dynamic_pointer_cast<TableViewCellEditControl>(editControl_);
        if (!edit || edit->isInsertControl() != insert) {
            if (editControl_) editControl_->removeFromSuperview();
            editControl_ = TableViewCellEditControl::create(*this, insert);
        }
        editControl_->setFrame(Rect(0, 0, kEditControlWidth, b.size.height));
        if (editControl_->superview().get() != this) addSubview(editControl_);
        if (indentWhileEditing_) left += kEditControlWidth;
    } else if (editControl_) {
        editControl_->removeFromSuperview();
    }

    if (editing_ && showsReorder_) {
        if (!reorderControl_) reorderControl_ = TableViewCellReorderControl::create(*this);
        right -= kReorderControlWidth;
        reorderControl_->setFrame(Rect(right, 0, kReorderControlWidth, b.size.height));
        if (reorderControl_->superview().get() != this) addSubview(reorderControl_);
    } else if (reorderControl_) {
        reorderControl_->removeFromSuperview();
    }

    if (showingDeleteConfirmation_) {
        if (!deleteButton_) {
            std::string title = "Delete";
            auto table = table_.lock();
            auto path = table ? table->indexPathForCell(*this) : std::nullopt;
            if (table && path)
                if (auto d = table->tableDelegate())
                    if (auto given = d->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*table, *path))
                        title = *given;
            deleteButton_ = TableViewCellDeleteButton::create(*this, title);
        }
        right -= kDeleteButtonWidth;
        deleteButton_->setFrame(Rect(right, 0, kDeleteButtonWidth, b.size.height));
        if (deleteButton_->superview().get() != this) addSubview(deleteButton_);
    } else if (deleteButton_) {
        deleteButton_->removeFromSuperview();
        deleteButton_.reset();
    }

    // The accessory hides while editing, as the toolkit shows the editing accessory (none) then.
    double accessory = editing_ ? 0 : accessoryWidth();
    if (accessoryView_) {
        accessoryView_->setHidden(editing_);
        Size size = accessoryView_->frame().size;
        accessoryView_->setFrame(Rect(right - kAccessoryMargin - size.width, (b.size.height - size.height) / 2,
                                      size.width, size.height));
    }
    right -= accessory;
    left += static_cast<double>(indentationLevel_) * indentationWidth_;

    // The content stops above a shown separator, as on the phone (43.5 points of a 44-point row at 2x).
    double line = 1 / Screen::main().scale();
    double separator = separatorView_->hidden() ? 0 : line;
    contentView_->setFrame(Rect(left, 0, std::max(0.0, right - left), std::max(0.0, b.size.height - separator)));
    separatorView_->setFrame(Rect(separatorInset_.left, b.size.height - line,
                                  std::max(0.0, b.size.width - separatorInset_.left - separatorInset_.right), line));
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->setFrame(b);
}

} // namespace platform::ui

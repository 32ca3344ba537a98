/*
 * Builds and lays out one row's cell: labels and image in a content view, with the backgrounds,
 * separator, accessory and editing controls around it. Setters mostly record state and call
 * setNeedsLayout; layoutSubviews then trims the row from both sides, gives the rest to the content
 * view and finishes with layoutStyleViews. Selection skips that path, since updateBackgrounds adds
 * or removes the selected background at once. The table passes in separator and editing settings
 * through the keyed methods. Labels, image view and controls are made on first need, so the
 * pointers behind them may be null.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemGlyphs.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCellDeleteButton.h"
#include "platform/ui/TableViewCellEditControl.h"
#include "platform/ui/TableViewCellReorderControl.h"
#include "platform/ui/TableViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// The toolkit's default separator and selection colours.
constexpr Color kSeparatorGray = Color::rgba(200.0 / 255, 199.0 / 255, 204.0 / 255);
constexpr Color kSelectionGray = Color::white(217.0 / 255);
// Room an accessory takes at the right edge (its own width and the margins around it).
constexpr double kDisclosureRoom = 33;
constexpr double kCheckmarkRoom = 39;
constexpr double kDetailButtonRoom = 47;
// Used on both sides of a custom accessory view, and as the gap between any shown accessory and
// the right edge left to it.
constexpr double kAccessoryMargin = 15;
// The toolkit's text margin in a cell's content view, and the colours of its detail texts.
constexpr double kTextMargin = 15;
// The Value2 title column has a fixed width, so the details of different rows line up: they start
// at 15 + 67 + 6 = 88.
constexpr double kValue2TitleWidth = 67;
constexpr Color kValue1DetailGray = Color::white(142.0 / 255);
constexpr Color kValue2TitleBlue = Color::rgba(0, 122.0 / 255, 1);
} // namespace

TableViewCell::TableViewCell() = default;
TableViewCell::~TableViewCell() = default;

// Calling it again changes the style and identifier but keeps the existing views; labels already
// made keep the fonts and colours of the earlier style.
void TableViewCell::initWithStyle(TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
    style_ = style;
    reuseIdentifier_ = reuseIdentifier;
    if (contentView_) return;
    // The qualified call matters: this class's own initWithFrame comes back here, and with
    // contentView_ still null the two would recurse without end.
    View::initWithFrame(Rect(0, 0, 320, TableView::kDefaultRowHeight));
    setBackgroundColor(Color::whiteColor());
    contentView_ = View::create(bounds());
    addSubview(contentView_);
    separatorView_ = View::create();
    separatorView_->setUserInteractionEnabled(false);
    separatorView_->setBackgroundColor(kSeparatorGray);
    addSubview(separatorView_);
}

// The frame is set last because initWithStyle gives the cell its own 320 by 44 start frame.
void TableViewCell::initWithFrame(const Rect& frame) {
    initWithStyle(TableViewCellStyle::Default, std::nullopt);
    setFrame(frame);
}

// ---- style views ----

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    // Made on first use, so layout code tests the field instead of calling this getter, which
    // would add a label to cells that never asked for one.
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setBackgroundColor(std::nullopt);
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setFont(Font::boldSystemFont(12));
            textLabel_->setTextColor(kValue2TitleBlue);
            textLabel_->setTextAlignment(TextAlignment::Right);
        }
        // Takes effect when updateBackgrounds highlights the label, so a blue Value2 title turns
        // black on the selection background.
        textLabel_->setHighlightedTextColor(Color::blackColor());
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    // The Default style has no detail label: the result is then a null pointer, which callers must
    // check.
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = Label::create();
        detailTextLabel_->setBackgroundColor(std::nullopt);
        switch (style_) {
        case TableViewCellStyle::Value1:
            detailTextLabel_->setTextColor(kValue1DetailGray);
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2: detailTextLabel_->setFont(Font::boldSystemFont(15)); break;
        case TableViewCellStyle::Subtitle: detailTextLabel_->setFont(Font::systemFont(12)); break;
        case TableViewCellStyle::Default: break;
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// Works in the content view's own coordinates, so the content view must already have its new
// frame. Label and image positions are rounded to whole points.
void TableViewCell::layoutStyleViews() {
    Rect c = contentView_->bounds();
    double x = kTextMargin;
    if (imageView_) {
        // An image view without an image gets an empty frame and takes no room, so the text stays
        // at 15. With an image 30 wide the text starts at 15 + 30 + 15 = 60.
        auto image = imageView_->image();
        Size size = image ? image->size() : Size{};
        imageView_->setFrame(
            image ? Rect(kTextMargin, std::round((c.size.height - size.height) / 2), size.width, size.height) : Rect{});
        if (image) x = kTextMargin + size.width + kTextMargin;
    }
    double right = c.size.width - kTextMargin;
    // The label's natural size without any width limit; a missing label counts as zero.
    auto fits = [](const std::shared_ptr<Label>& label) {
        return label ? label->sizeThatFits({TextLayoutOptions::kUnlimited, TextLayoutOptions::kUnlimited}) : Size{};
    };
    switch (style_) {
    case TableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, std::max(0.0, right - x), c.size.height));
        break;
    // The detail gets its full width first and the title what remains. In a content view 320 wide
    // without an image, right is 305; a detail 50 wide starts at 255, and the title has 305 - 15 -
    // 65 = 225, ending at 240 at the latest. An empty detail also gives up its margin.
    case TableViewCellStyle::Value1: {
        Size detail = detailTextLabel_ && !detailTextLabel_->text().empty() ? fits(detailTextLabel_) : Size{};
        if (detailTextLabel_)
            detailTextLabel_->setFrame(Rect(right - detail.width, std::round((c.size.height - detail.height) / 2),
                                            detail.width, detail.height));
        if (textLabel_) {
            Size text = fits(textLabel_);
            double room = std::max(0.0, right - x - (detail.width > 0 ? detail.width + kTextMargin : 0));
            textLabel_->setFrame(
                Rect(x, std::round((c.size.height - text.height) / 2), std::min(text.width, room), text.height));
        }
        break;
    }
    // The columns ignore x, so an image does not move them. At a content width of 320 the detail
    // gets 305 - 88 = 217.
    case TableViewCellStyle::Value2: {
        if (textLabel_) {
            Size text = fits(textLabel_);
            textLabel_->setFrame(
                Rect(kTextMargin, std::round((c.size.height - text.height) / 2), kValue2TitleWidth, text.height));
        }
        if (detailTextLabel_) {
            Size detail = fits(detailTextLabel_);
            double left = kTextMargin + kValue2TitleWidth + 6;
            detailTextLabel_->setFrame(Rect(left, std::round((c.size.height - detail.height) / 2),
                                            std::max(0.0, right - left), detail.height));
        }
        break;
    }
    // Both texts are centred as one block; an empty one counts as zero height, which centres the
    // other alone. For heights 20 and 15 in 43.5 points, the top is 4.25 rounded to 4 and the
    // detail starts at 24.
    case TableViewCellStyle::Subtitle: {
        Size text = textLabel_ && !textLabel_->text().empty() ? fits(textLabel_) : Size{};
        Size detail = detailTextLabel_ && !detailTextLabel_->text().empty() ? fits(detailTextLabel_) : Size{};
        double top = std::round((c.size.height - text.height - detail.height) / 2);
        double width = std::max(0.0, right - x);
        if (textLabel_) textLabel_->setFrame(Rect(x, top, width, text.height));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, top + text.height, width, detail.height));
        break;
    }
    }
}

// ---- backgrounds and accessories ----

void TableViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts it beneath all other subviews, including a selected background that is already
    // showing.
    if (view) insertSubview(view, 0);
    updateBackgrounds();
    setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
    // The flag tells "never set" from "set to null": the grey default is made only in the first
    // case, so a caller can pass null to have no selection background.
    if (!selectedBackgroundSet_ && !selectedBackgroundView_) {
        selectedBackgroundView_ = View::create();
        selectedBackgroundView_->setBackgroundColor(kSelectionGray);
    }
    return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(const std::shared_ptr<View>& view) {
    // The superview test leaves the old view alone if it has meanwhile been moved to another
    // parent.
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    selectedBackgroundSet_ = true;
    updateBackgrounds();
}

// Brings the labels, image and selected background in line with the state; every setter that
// changes one of its inputs must call it. Highlighted and selected look the same, and selection
// style None suppresses both.
void TableViewCell::updateBackgrounds() {
    bool showSelected = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    for (auto* label : {&textLabel_, &detailTextLabel_})
        if (*label) (*label)->setHighlighted(showSelected);
    if (imageView_) imageView_->setHighlighted(showSelected);
    // When nothing is to be shown the field is read directly, because the getter would create the
    // default view just to have it stay unused.
    auto selectedView = showSelected ? selectedBackgroundView() : selectedBackgroundView_;
    if (!selectedView) return;
    if (showSelected) {
        selectedView->setFrame(bounds());
        // Above the plain background, below the content.
        if (selectedView->superview().get() != this) insertSubviewBelowSubview(selectedView, contentView_.get());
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
    updateAccessoryImage();
    setNeedsLayout();
}

void TableViewCell::updateAccessoryImage() {
    std::shared_ptr<Image> image;
    switch (accessoryType_) {
    case TableViewCellAccessoryType::DisclosureIndicator:
    case TableViewCellAccessoryType::DetailDisclosureButton: image = SystemGlyphs::disclosureIndicator(); break;
    case TableViewCellAccessoryType::Checkmark: image = SystemGlyphs::checkmark(); break;
    default: break;
    }
    // A custom accessory view wins over the type's glyph. The type itself is kept, so clearing the
    // custom view brings the glyph back.
    if (!image || accessoryView_) {
        if (accessoryImage_) accessoryImage_->removeFromSuperview();
        return;
    }
    if (!accessoryImage_) accessoryImage_ = ImageView::create();
    accessoryImage_->setImage(image);
    // layoutSubviews takes the accessory's size from its frame, so the frame has to match the new
    // image here.
    accessoryImage_->sizeToFit();
    if (accessoryImage_->superview().get() != this) addSubview(accessoryImage_);
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& view) {
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) addSubview(view);
    // Must follow the assignment above, since the choice between glyph and custom view depends on
    // accessoryView_.
    updateAccessoryImage();
    setNeedsLayout();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& insets) {
    separatorInset_ = insets;
    // From here on the cell's own inset wins, and configureForTable no longer copies the table's.
    separatorInsetSet_ = true;
    setNeedsLayout();
}

// The content's left edge moves by level times width: level 2 at a width of 10 gives 20 points.
// The separator does not move with it.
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
    // A delete confirmation cannot outlast editing; the next layout removes its button.
    if (!editing) setShowingDeleteConfirmation(false);
    setNeedsLayout();
}

// Clears only selection, highlight and the delete confirmation. Texts, images and accessories stay
// from the previous row, so whoever fills a reused cell must set each of them again, also where
// the new row has none.
void TableViewCell::prepareForReuse() {
    if (highlighted_) setHighlighted(false, false);
    if (selected_) setSelected(false, false);
    setShowingDeleteConfirmation(false);
}

// The control object is kept after it leaves the cell, so a non-null field does not mean it is
// showing; its superview decides. The reorder control works the same way.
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

void TableViewCell::configureForTable(TableViewKey, TableView* table, TableViewCellSeparatorStyle separatorStyle,
                                      const std::optional<Color>& separatorColor, const EdgeInsets& separatorInset,
                                      bool lastInSection) {
    // The table must be owned by a shared_ptr for this. The cell locks table_ before use, so it
    // copes with a table that is gone.
    table_ = std::static_pointer_cast<TableView>(table->shared_from_this());
    // The table configures its cells on every pass; a cell that only moved keeps its layout (a new size lays it out
    // through its bounds), so that scrolling measures no label again.
    bool hidden = separatorStyle == TableViewCellSeparatorStyle::None ||
                  (lastInSection && table->style() == TableViewStyle::Grouped);
    bool changed = hidden != separatorView_->hidden();
    // Writes the field directly: going through setSeparatorInset would mark the inset as the
    // cell's own and shut out later changes by the table.
    if (!separatorInsetSet_ && separatorInset_ != separatorInset) {
        separatorInset_ = separatorInset;
        changed = true;
    }
    separatorView_->setHidden(hidden);
    separatorView_->setBackgroundColor(separatorColor.value_or(kSeparatorGray));
    if (changed) setNeedsLayout();
}

void TableViewCell::setEditingControls(TableViewKey, TableViewCellEditingStyle style, bool reorder, bool indent) {
    // Unchanged settings return early, so repeated calls cause no new layout.
    if (editingStyle_ == style && showsReorder_ == reorder && indentWhileEditing_ == indent) return;
    editingStyle_ = style;
    showsReorder_ = reorder;
    indentWhileEditing_ = indent;
    setNeedsLayout();
}

// Only records the wish; layoutSubviews creates or removes the button.
void TableViewCell::setShowingDeleteConfirmation(bool showing) {
    if (showingDeleteConfirmation_ == showing) return;
    showingDeleteConfirmation_ = showing;
    setNeedsLayout();
}

// The room taken from the content, which for the built-in types is a fixed figure rather than the
// glyph's width. A custom view 20 wide takes 20 + 2 * 15 = 50, so its frame must be sized
// beforehand.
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

// left and right start at the cell's edges and move inwards as each part claims its room, so the
// order of the blocks fixes the order on screen. With a width of 320, a disclosure indicator,
// indentation of 10 and no editing, the content runs from 10 to 320 - 33 = 287.
void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double left = 0, right = b.size.width;
    auto self = std::static_pointer_cast<TableViewCell>(shared_from_this());

    bool editControlShown = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
    if (editControlShown) {
        bool insert = editingStyle_ == TableViewCellEditingStyle::Insert;
        auto edit = std::dynamic_pointer_cast<TableViewCellEditControl>(editControl_);
        // A control is made as either insert or delete, so a change of editing style needs a new
        // one; otherwise it is reused.
        if (!edit || edit->isInsertControl() != insert) {
            if (editControl_) editControl_->removeFromSuperview();
            editControl_ = TableViewCellEditControl::create(*this, insert);
        }
        editControl_->setFrame(Rect(0, 0, kEditControlWidth, b.size.height));
        if (editControl_->superview().get() != this) addSubview(editControl_);
        // Without indenting, the control lies over the left edge of the content instead of pushing
        // it aside.
        if (indentWhileEditing_) left += kEditControlWidth;
    } else if (editControl_) {
        editControl_->removeFromSuperview();
    }

    if (editing_ && showsReorder_) {
        if (!reorderControl_) reorderControl_ = TableViewCellReorderControl::create(*this);
        // Taken off first, so the reorder control stays outermost and a delete button lands to its
        // left.
        right -= kReorderControlWidth;
        reorderControl_->setFrame(Rect(right, 0, kReorderControlWidth, b.size.height));
        if (reorderControl_->superview().get() != this) addSubview(reorderControl_);
    } else if (reorderControl_) {
        reorderControl_->removeFromSuperview();
    }

    if (showingDeleteConfirmation_) {
        if (!deleteButton_) {
            // The fallback when the table is gone, has no index path for this cell, or its
            // delegate offers no title.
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
        // Dropped rather than kept like the other controls, so the next confirmation asks the
        // delegate for its title again, perhaps for another row.
        deleteButton_.reset();
    }

    // The accessory hides while editing, as the toolkit shows the editing accessory (none) then.
    double accessory = editing_ ? 0 : accessoryWidth();
    auto shownAccessory = accessoryView_ ? accessoryView_ : std::static_pointer_cast<View>(accessoryImage_);
    // Positioned before right gives up the accessory's room: with right at 320, an accessory 8
    // wide sits at 320 - 15 - 8 = 297.
    if (shownAccessory && shownAccessory->superview().get() == this) {
        shownAccessory->setHidden(editing_);
        Size size = shownAccessory->frame().size;
        shownAccessory->setFrame(Rect(right - kAccessoryMargin - size.width,
                                      std::round((b.size.height - size.height) / 2), size.width, size.height));
    }
    right -= accessory;
    left += static_cast<double>(indentationLevel_) * indentationWidth_;

    // The content stops above a shown separator, as on the phone (43.5 points of a 44-point row at 2x).
    double line = 1 / Screen::main().scale();
    double separator = separatorView_->hidden() ? 0 : line;
    contentView_->setFrame(Rect(left, 0, std::max(0.0, right - left), std::max(0.0, b.size.height - separator)));
    // Measured from the whole cell, not the content view, so accessories and editing controls do
    // not shorten the line. With a left inset of 15 in a cell 320 wide it is 305 long.
    separatorView_->setFrame(Rect(separatorInset_.left, b.size.height - line,
                                  std::max(0.0, b.size.width - separatorInset_.left - separatorInset_.right), line));
    if (backgroundView_) backgroundView_->setFrame(b);
    // While detached it needs no frame, because updateBackgrounds sizes it before inserting it.
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->setFrame(b);
    // Comes last because it reads the content view's bounds, set just above.
    layoutStyleViews();
}

} // namespace platform::ui

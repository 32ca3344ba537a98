/*
 * Builds the alert's panel in its several shapes and offers factories that also show it. Each init
 * function allocates the alert, runs initAlertSkeleton so that displayView_ exists, and calls a
 * build function that stacks title, body and buttons downwards in the panel. The frame of the last
 * button then goes to setDisplayFrame or resetFrame, which fixes the panel's height and place, so
 * that call comes last. The alert answers its own table and text fields from tableArray and
 * textArray. The factories choose default titles, build, show, and then set the delegate and tag.
 */
#include "widgets/NUV_AlertView.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/LaunchScope.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NSAttributedString+CHHTML.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>

using design_scale::scaled;
using platform::Rect;
// As the height limit it makes measuring return the full height of the wrapped text; the callers
// do their own clamping.
constexpr double kUnbounded = platform::TextLayoutOptions::kUnlimited;

namespace {

// The delegate of the last three-button factory alert, kept so that a delegate nobody else owns lives while the
// alert is up; one per launch.
struct LastFactoryDelegate {
    // Each createAlertViewWithTitle call overwrites this, so at most one delegate is kept, and a
    // null one empties it.
    std::shared_ptr<NUV_AlertViewDelegate> delegate;
};

platform::Font bodyFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9"));
}

platform::Color skinColor(const std::string& key) {
    return NUV_Skin::color(key).value_or(platform::Color::blackColor());
}

// Only a missing text takes the localized default. An empty string is kept, and the layouts read
// it as no title or no button.
std::string orLocalized(const std::optional<std::string>& text, const char* key) {
    return text ? *text : NUV_LocalizedText(key);
}

} // namespace

// --- Message alert ---

std::shared_ptr<NUV_AlertView> NUV_AlertView::initLabelAlertViewWithTitle(
    const std::string& title, const std::string& text, const std::optional<platform::AttributedString>& attributed,
    platform::TextAlignment alignment, const std::string& left, const std::string& right) {
    auto self = alloc();
    // The skeleton has to come first: it makes displayView_, which the builder adds its views to
    // and which PW() takes the width from.
    self->initAlertSkeleton();
    self->buildLabelAlert(title, text, attributed, alignment, left, right);
    return self;
}

// Puts the message between the optional title and the button row. Its height is measured, then
// held between a floor of scaled(30) and the room the screen leaves. Text that fits that room goes
// into a label, longer text into a scrolling text view.
void NUV_AlertView::buildLabelAlert(const std::string& title, const std::string& text,
                                    const std::optional<platform::AttributedString>& attributed,
                                    platform::TextAlignment alignment, const std::string& left,
                                    const std::string& right) {
    const double H = design_scale::screenHeight();
    double C = design_scale::widthRatio() < 1 ? 42 : scaled(42.5);
    if (!title.empty()) {
        createTitle(title, false);
        C = scaled(24) + scaled(15);
    }
    const double TW = PW() - 2 * scaled(15);
    const auto font = bodyFont();
    const bool hasAttributed = attributed && !attributed->empty();
    const std::string measured = hasAttributed ? attributed->string() : text;
    const double TH = NUV_Manage::nuv_stringSize(measured, {TW, kUnbounded}, font).height;
    // M is the most the body may take. With a screen height of 800, insets of 20 and 0, no title
    // and scaled() changing nothing, C is 42.5 and M is 658.5; an open keyboard takes off 220 and
    // leaves 438.5. A text 500 high then fits a label in the first case and needs the text view in
    // the second.
    double M = H - design_scale::topInset() - 44 - design_scale::bottomInset() - C - scaled(10) - scaled(25);
    if (NUV_SupportFunManager::shareInstance()->bKeyboardShow) M -= scaled(220);
    double BH = std::min(TH, M);
    // A text 12 high still gets a box of scaled(30), which keeps the button row from moving up
    // against it.
    if (BH <= scaled(30)) BH = scaled(30);
    const Rect box{scaled(15), C, TW, BH};
    if (TH > M) {
        auto textView = platform::ui::TextView::create(box);
        textView->setFont(font);
        textView->setText(text);
        textView->setShowsVerticalScrollIndicator(false);
        textView->setBackgroundColor(platform::Color::clearColor());
        textView->setEditable(false);
        displayView_->addSubview(textView);
    } else {
        auto label = NUV_Category::nuv_createLable(box, text, alignment, font, skinColor("AlertView_FontColor_Text"),
                                                   std::nullopt);
        label->setNumberOfLines(0);
        if (hasAttributed) label->setAttributedText(*attributed);
        displayView_->addSubview(label);
    }
    // createOpeButton returns the last button's frame, or the given one when it makes no button.
    // setDisplayFrame derives the panel's height from the foot of that frame.
    setDisplayFrame(createOpeButton(left, right, {scaled(15), C + BH + scaled(16), TW, scaled(25)}));
}

// --- Middle-view alerts ---

std::shared_ptr<NUV_AlertView>
NUV_AlertView::initLabelAlertViewWithTitleMiddleView(const std::string& title,
                                                     const std::shared_ptr<platform::ui::View>& middle,
                                                     const std::string& left, const std::string& right) {
    auto self = alloc();
    self->initAlertSkeleton();
    self->buildMiddleView(title, middle, std::nullopt, left, right);
    return self;
}

std::shared_ptr<NUV_AlertView> NUV_AlertView::initLabelAlertViewWithTitleMiddleViewWithMiddleViewBottomLine(
    const std::string& title, const std::shared_ptr<platform::ui::View>& middle, bool bottomLine,
    const std::string& left, const std::string& right) {
    auto self = alloc();
    self->initAlertSkeleton();
    self->buildMiddleView(title, middle, bottomLine, left, right);
    return self;
}

// Centres a ready-made view under the title with the buttons below it. The view must come with its
// size set: its width decides the side margins and its height is kept. bottomLine has three cases:
// no value puts the buttons scaled(24) below the view and as wide as it; a value puts them
// scaled(15) + 0.5 further down across the whole panel; and only true also draws the hairline.
void NUV_AlertView::buildMiddleView(const std::string& title, const std::shared_ptr<platform::ui::View>& middle,
                                    const std::optional<bool>& bottomLine, const std::string& left,
                                    const std::string& right) {
    double y0 = 0, h0 = scaled(10);
    if (!title.empty()) {
        createTitle(title, false);
        y0 = scaled(24);
        h0 = scaled(15);
    }
    const double middleWidth = middle ? middle->frame().size.width : 0;
    const double middleHeight = middle ? middle->frame().size.height : 0;
    double x = (PW() - middleWidth) / 2;
    // A view as wide as the panel or wider is narrowed to leave margins. With a panel of 315 and
    // scaled() changing nothing, a width of 280 gives x = 17.5 and stays 280, while 320 gives
    // -2.5, so x becomes 15 and the width 285. A null view gives x = PW() / 2 and a row of no
    // width, and createOpeButton still centres its buttons on that point.
    if (x <= 0) x = scaled(15);
    const Rect middleFrame{x, y0 + h0 + scaled(24), PW() - 2 * x, middleHeight};
    if (middle) {
        middle->setFrame(middleFrame);
        displayView_->addSubview(middle);
    }
    const double bottom = middleFrame.origin.y + middleFrame.size.height;
    if (!bottomLine) {
        setDisplayFrame(createOpeButton(left, right, {x, bottom + scaled(24), PW() - 2 * x, scaled(25)}));
        return;
    }
    const double Y = bottom + scaled(24);
    if (*bottomLine) {
        auto line = platform::ui::View::create(Rect{0, Y, PW(), 0.5});
        UQ_Skin::setUq_backgroundColorCollector(*line,
                                                UQ_SkinCollector::colorCollector("HangQing_Color_ListTableSeparator"));
        displayView_->addSubview(line);
    }
    const double D = scaled(15) + 0.5;
    setDisplayFrame(createOpeButton(left, right, {0, Y + D, PW(), scaled(25)}));
}

// --- Three stacked buttons ---

std::shared_ptr<NUV_AlertView> NUV_AlertView::initLabelAlertViewWithTitleContentView(
    const std::string& title, const std::shared_ptr<platform::ui::View>& content, const std::string& first,
    const std::string& second, const std::string& cancel) {
    auto self = alloc();
    self->initAlertSkeleton();
    self->buildContentView(title, content, first, second, cancel);
    return self;
}

void NUV_AlertView::buildContentView(const std::string& title, const std::shared_ptr<platform::ui::View>& content,
                                     const std::string& first, const std::string& second, const std::string& cancel) {
    double y0 = 0, h0 = scaled(10);
    if (!title.empty()) {
        y0 = scaled(5);
        h0 = scaled(40);
        displayView_->addSubview(NUV_Category::nuv_createLable(
            {0, y0, PW(), h0}, title, platform::TextAlignment::Center,
            NUV_FontHandle::nuv_fontWithName("Helvetica", NUV_Skin::FontSize("FontSize_10")),
            skinColor("AlertView_FontColor_Title"), std::nullopt));
    }
    double contentHeight = 0;
    if (content) {
        contentHeight = content->frame().size.height;
        double x = (PW() - content->frame().size.width) / 2;
        if (x <= 0) x = scaled(15);
        content->setFrame({x, y0 + h0, PW() - 2 * scaled(15), contentHeight});
        displayView_->addSubview(content);
    }
    // The buttons start right at the foot of the content and end at the foot of the panel.
    // resetFrame suits this, as it adds no padding below the last button, which setDisplayFrame
    // does.
    resetFrame(createCancleButton(cancel, first, second, {0, y0 + h0 + contentHeight, PW(), scaled(45)}));
}

// --- Table alerts ---

void NUV_AlertView::buildTable(const std::string& title, const std::vector<std::string>& rows, bool tenPointGap) {
    // Filled before the table gets its data source, since the row count and cell texts are read
    // from here.
    tableArray = rows;
    // tenPointGap matters only without a title, where it picks a fixed 10 over a scaled one. With
    // a title the table starts right below the line that createTitle draws, which is 1 high.
    double y0 = 0, h0 = tenPointGap ? 10 : scaled(10);
    if (!title.empty()) {
        createTitle(title, true);
        y0 = scaled(24) + scaled(15);
        h0 = 1;
    }
    // The table is as high as all its rows together, so it needs no scrolling: 3 rows take 3 *
    // scaled(40). The row height set below has to stay the same figure.
    tableView_ = platform::ui::TableView::create(Rect{0, y0 + h0, PW(), double(rows.size()) * scaled(40)},
                                                 platform::ui::TableViewStyle::Plain);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setRowHeight(scaled(40));
    auto self = sharedAs<NUV_AlertView>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    displayView_->addSubview(tableView_);
}

std::shared_ptr<NUV_AlertView> NUV_AlertView::initTableAndLabelAlertViewWithTitle(const std::string& title,
                                                                                  const std::vector<std::string>& rows,
                                                                                  const std::string& text,
                                                                                  const std::string& left,
                                                                                  const std::string& right) {
    auto self = alloc();
    self->initAlertSkeleton();
    self->buildTableAndLabel(title, rows, text, left, right);
    return self;
}

void NUV_AlertView::buildTableAndLabel(const std::string& title, const std::vector<std::string>& rows,
                                       const std::string& text, const std::string& left, const std::string& right) {
    buildTable(title, rows, true);
    const auto font = platform::Font::systemFont(scaled(14));
    const double TW = PW() - 2 * scaled(15);
    const double TH = NUV_Manage::nuv_stringSize(text, {TW, kUnbounded}, font).height;
    const Rect table = tableView_->frame();
    auto label = NUV_Category::nuv_createLable({scaled(15), table.maxY() + scaled(5), TW, TH}, text,
                                               platform::TextAlignment::Left, font,
                                               skinColor("AlertView_FontColor_Text"), std::nullopt);
    label->setNumberOfLines(0);
    displayView_->addSubview(label);
    setDisplayFrame(createOpeButton(left, right, {scaled(15), label->frame().maxY() + scaled(10), TW, scaled(25)}));
}

std::shared_ptr<NUV_AlertView>
NUV_AlertView::initTableAndTextFieldAlertViewWithTitle(const std::string& title, const std::vector<std::string>& rows,
                                                       const std::vector<std::string>& pairs, const std::string& left,
                                                       const std::string& right) {
    auto self = alloc();
    self->initAlertSkeleton();
    self->buildTableAndTextField(title, rows, pairs, left, right);
    return self;
}

// Makes one row for each pair of strings: entry 2 * i is the caption and entry 2 * i + 1 the
// placeholder. A last entry without a partner is left out, so 5 strings make 2 rows. textArray
// keeps the pairs because checkPasswordFields later names an empty field by its caption.
void NUV_AlertView::buildTableAndTextField(const std::string& title, const std::vector<std::string>& rows,
                                           const std::vector<std::string>& pairs, const std::string& left,
                                           const std::string& right) {
    textArray = pairs;
    buildTable(title, rows, false);
    double Y = tableView_->frame().maxY() + scaled(5);
    const double L = PW() - 2 * scaled(15), R = scaled(38);
    const auto font = platform::Font::systemFont(scaled(14));
    auto self = sharedAs<NUV_AlertView>();
    if (textArray.size() > 1) {
        for (size_t i = 0; i < textArray.size() / 2; ++i) {
            auto row = platform::ui::View::create(Rect{scaled(15), Y, L, R});
            row->setBackgroundColor(platform::Color::whiteColor());
            NUV_Category::nuv_setCornerRadius(4, std::nullopt, row);
            row->setTag(kFieldRowBaseTag + int64_t(i));
            // The caption takes the left third and the field the rest after a gap: with L = 285
            // and scaled() changing nothing, the caption is 95 wide and the field runs from 105 to
            // 285.
            row->addSubview(NUV_Category::nuv_createLable({0, 0, L / 3, R}, textArray[2 * i],
                                                          platform::TextAlignment::Right, font,
                                                          platform::Color::blackColor(), std::nullopt));
            // The system keyboard: password digits need no custom keyboard or accessory bar.
            auto field = platform::ui::TextField::create(Rect{L / 3 + scaled(10), 0, 2 * L / 3 - scaled(10), R});
            field->setFont(font);
            field->setTextColor(platform::Color::blackColor());
            field->setTextAlignment(platform::TextAlignment::Left);
            field->setBorderStyle(platform::ui::TextBorderStyle::None);
            // Lets textFieldDidBeginEditing record the field, so that a button press or a tap
            // elsewhere can end editing.
            field->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(self));
            field->setTag(kTextFieldTag);
            field->setKeyboardType(platform::ui::KeyboardType::NumberPad);
            field->setClearButtonMode(platform::ui::TextFieldViewMode::WhileEditing);
            field->setBackgroundColor(platform::Color::clearColor());
            field->setPlaceholder(textArray[2 * i + 1]);
            field->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
            field->setSecureTextEntry(true);
            row->addSubview(field);
            // The order matters: checkPasswordFields takes entry i as the field captioned by
            // textArray[2 * i], and alertViewOK gets the texts in the same order.
            passwordFields_.push_back(field);
            displayView_->addSubview(row);
            Y += R + scaled(5);
        }
    }
    // Y has already moved past the gap after the last row, so that gap is taken back first. With
    // the table's foot at 160 and scaled() changing nothing, two rows start at 165 and 208, Y ends
    // at 251 and the buttons start at 256; with no rows they start at 170.
    setDisplayFrame(createOpeButton(left, right, {scaled(15), Y - scaled(5) + scaled(10), L, scaled(25)}));
}

int64_t NUV_AlertView::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(tableArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_AlertView::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default,
                                                   std::optional<std::string>("Cell"));
        cell->setSelected(false);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    // Text and colours are set on each call because a reused cell still carries its former row;
    // the selection settings above are needed just once for a new cell.
    const auto& label = cell->textLabel();
    label->setText(size_t(path.row) < tableArray.size() ? tableArray[size_t(path.row)] : std::string());
    label->setTextColor(skinColor("AlertView_FontColor_Text"));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clearColor());
    cell->setBackgroundColor(platform::Color::clearColor());
    return cell;
}

void NUV_AlertView::tableViewDidSelectRowAtIndexPath(platform::ui::TableView&, const platform::IndexPath&) {
    if (currTextField) currTextField->resignFirstResponder();
}

// --- Factories ---

std::shared_ptr<NUV_AlertView> NUV_AlertView::createAlertViewWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& cancel,
    const std::optional<std::string>& first, const std::optional<std::string>& second, int64_t tag,
    const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    // With first and second missing, createCancleButton falls back to one button with the cancel
    // title, and a press on it reports cancel to the delegate.
    auto alert = initLabelAlertViewWithTitleContentView(orLocalized(title, NUV_LocalizedKeys::kWarmTips), nullptr,
                                                        first.value_or(""), second.value_or(""),
                                                        orLocalized(cancel, NUV_LocalizedKeys::kOK));
    // Set before alertViewShow, which reads it; false picks the plain fade instead of the slide
    // from below.
    alert->bAscend = false;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    platform::LaunchScope::shared<LastFactoryDelegate>()->delegate = delegate;
    return alert;
}

namespace {

// Makes the read-only body for the two text view factories and sets its final height, which
// buildMiddleView reads from the frame. secondForm scales the plain font and lays one colour and
// font over parsed markup.
std::shared_ptr<platform::ui::TextView> alertTextView(const std::string& text, bool secondForm) {
    auto textView = platform::ui::TextView::create(Rect{});
    textView->setShowsVerticalScrollIndicator(false);
    textView->setBackgroundColor(platform::Color::clearColor());
    textView->setEditable(false);
    textView->setSelectable(false);
    // A closing tag or a self-closed one is what counts as markup. A text such as a < b, or one
    // with nothing but an opening tag, is shown as it stands.
    const bool markup = text.find("</") != std::string::npos || text.find("/>") != std::string::npos;
    std::string measured = text;
    // Plain or markup, the text lies on the alert's panel.
    const auto textColor = NUV_Skin::color("AlertView_FontColor_Text_New");
    if (!markup) {
        textView->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", secondForm ? scaled(14) : 14));
        textView->setText(text);
        if (textColor) textView->setTextColor(*textColor);
    } else {
        // Server-supplied markup goes through the local HTML subset (nothing fetched, no scripts); the body's
        // 18-pixel font size becomes the base size.
        measured = "<body style=\"font-size: 18px;\">" + text + "</body>";
        auto attributed = CHHTML::attributedStringWithHTML("<span size=\"18\">" + text + "</span>")
                              .value_or(platform::AttributedString{});
        if (secondForm) {
            platform::TextAttributes whole;
            whole.foregroundColor = textColor;
            whole.font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(14));
            attributed.addAttributes(whole);
        }
        textView->setAttributedText(attributed);
    }
    // Measured as on the phone's own width, grown as the view's width and font grow on wide and turned screens, so
    // no line is cut at the foot there.
    const double width = scaled(280), grow = width / 280;
    // The text is measured narrower than the view, 240 against 280, and both grow alike: where
    // scaled(280) is 350, grow is 1.25, the measuring width 300 and the font size 22.5. The 10 is
    // spare height.
    const double h =
        NUV_Manage::nuv_stringSize(measured, {240 * grow, 2000}, platform::Font::systemFont(18 * grow)).height + 10;
    // The cap leaves room for title and buttons. On a screen 800 high a measured 600 becomes 610
    // and is cut to 480, and the rest is reached by scrolling.
    textView->setFrame({0, 0, width, std::min(h, 0.6 * design_scale::screenHeight())});
    return textView;
}

} // namespace

std::shared_ptr<NUV_AlertView> NUV_AlertView::createAlertViewWithTextView(
    int64_t, const std::string& text, const std::optional<std::string>& title, const std::optional<std::string>& left,
    const std::optional<std::string>& right, int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto textView = alertTextView(text, false);
    // The default OK appears only when both titles are missing. With right alone given, left is
    // empty and createOpeButton makes a single button.
    const std::string leftTitle = !left && !right ? NUV_LocalizedText(NUV_LocalizedKeys::kOK) : left.value_or("");
    auto alert = initLabelAlertViewWithTitleMiddleView(orLocalized(title, NUV_LocalizedKeys::kWarmTips), textView,
                                                       leftTitle, right.value_or(""));
    alert->bAscend = false;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    return alert;
}

std::shared_ptr<NUV_AlertView> NUV_AlertView::createAlertViewWithTextViewWithTextViewBottomLine(
    int64_t, const std::string& text, bool bottomLine, const std::optional<std::string>& title,
    const std::optional<std::string>& left, const std::optional<std::string>& right, int64_t tag,
    const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto textView = alertTextView(text, true);
    const std::string leftTitle = !left && !right ? NUV_LocalizedText(NUV_LocalizedKeys::kOK) : left.value_or("");
    // bottomLine is passed as a value here, so even false gives the full-width button row of
    // buildMiddleView.
    auto alert = initLabelAlertViewWithTitleMiddleViewWithMiddleViewBottomLine(
        orLocalized(title, NUV_LocalizedKeys::kWarmTips), textView, bottomLine, leftTitle, right.value_or(""));
    alert->bAscend = false;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    return alert;
}

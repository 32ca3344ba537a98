#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Notification;
class ObserverToken;
} // namespace platform
namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui

// The modal alert: covers the screen, dims what is beneath and shows a centred, skinned panel with a title, a
// body and one to three buttons whose taps reach the delegate by their tags. The creator sets bAscend, the
// delegate and the tag, calls alertViewShow and adds the alert to a window or a screen's view; the alert never adds
// itself. The screens' one-alert flag (bAlertViewShow) is cleared when the alert leaves its window, by any path.
class NUV_AlertView : public platform::ui::View,
                      public platform::ui::TableViewDataSource,
                      public platform::ui::TableViewDelegate,
                      public platform::ui::TextFieldDelegate {
    APP_OBJECT(NUV_AlertView, platform::ui::View)

public:
    // Button tags of the panel.
    static constexpr int64_t kSingleButtonTag = 90002;
    static constexpr int64_t kLeftButtonTag = 90003;
    static constexpr int64_t kRightButtonTag = 90004;
    static constexpr int64_t kFirstStackedButtonTag = 90005;
    static constexpr int64_t kSecondStackedButtonTag = 90006;
    static constexpr int64_t kCancelStackedButtonTag = 90007;
    static constexpr int64_t kTextFieldTag = 90001;
    static constexpr int64_t kFieldRowBaseTag = 90011;

    // --- Layouts (each returns the alert built and placed, not yet shown) ---
    // Message: text, or attributed text when not empty; a text taller than the room left scrolls.
    static std::shared_ptr<NUV_AlertView>
    initLabelAlertViewWithTitle(const std::string& title, const std::string& text,
                                const std::optional<platform::AttributedString>& attributed,
                                platform::TextAlignment alignment, const std::string& left, const std::string& right);
    // A view of the caller between title and buttons.
    static std::shared_ptr<NUV_AlertView>
    initLabelAlertViewWithTitleMiddleView(const std::string& title, const std::shared_ptr<platform::ui::View>& middle,
                                          const std::string& left, const std::string& right);
    static std::shared_ptr<NUV_AlertView> initLabelAlertViewWithTitleMiddleViewWithMiddleViewBottomLine(
        const std::string& title, const std::shared_ptr<platform::ui::View>& middle, bool bottomLine,
        const std::string& left, const std::string& right);
    // Three stacked buttons (a two- or one-button row when a title is missing); the view may be null.
    static std::shared_ptr<NUV_AlertView>
    initLabelAlertViewWithTitleContentView(const std::string& title, const std::shared_ptr<platform::ui::View>& content,
                                           const std::string& first, const std::string& second,
                                           const std::string& cancel);
    static std::shared_ptr<NUV_AlertView>
    initTableAndLabelAlertViewWithTitle(const std::string& title, const std::vector<std::string>& rows,
                                        const std::string& text, const std::string& left, const std::string& right);
    // Password rows from label and placeholder pairs (an odd last element is ignored).
    static std::shared_ptr<NUV_AlertView> initTableAndTextFieldAlertViewWithTitle(const std::string& title,
                                                                                  const std::vector<std::string>& rows,
                                                                                  const std::vector<std::string>& pairs,
                                                                                  const std::string& left,
                                                                                  const std::string& right);

    // --- Factories (each returns a shown alert for the caller to add to a window) ---
    // A missing title reads "nuv_WarmTips", a missing cancel title "nuv_OK". The delegate stays held until the
    // next call of this factory.
    static std::shared_ptr<NUV_AlertView>
    createAlertViewWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& cancel,
                             const std::optional<std::string>& first, const std::optional<std::string>& second,
                             int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // A text view body; markup ("</" or "/>" in it) is shown as attributed text.
    static std::shared_ptr<NUV_AlertView>
    createAlertViewWithTextView(int64_t unused, const std::string& text, const std::optional<std::string>& title,
                                const std::optional<std::string>& left, const std::optional<std::string>& right,
                                int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    static std::shared_ptr<NUV_AlertView> createAlertViewWithTextViewWithTextViewBottomLine(
        int64_t unused, const std::string& text, bool bottomLine, const std::optional<std::string>& title,
        const std::optional<std::string>& left, const std::optional<std::string>& right, int64_t tag,
        const std::shared_ptr<NUV_AlertViewDelegate>& delegate);

    // --- Showing, buttons, dismissal ---
    void alertViewShow();
    void buttonAction(platform::ui::Button& sender);
    void closeButtonClick();
    // A cross in the panel's top-right corner that closes the alert without telling the delegate. No layout adds
    // it; a creator calls this after building the alert.
    void rightTopAddDeleteButton();
    // Background colour of the button with tag 90002 + index.
    void setButtonBackColor(const std::string& hexColor, int64_t index);
    // The panel's button now carrying a button tag (90002 to 90007), or null.
    std::shared_ptr<platform::ui::Button> buttonWithTag(int64_t tag) const;
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);

    std::shared_ptr<NUV_AlertViewDelegate> nuvAlertDelegate() const { return nuvAlertDelegate_.lock(); }
    void setNuvAlertDelegate(const std::weak_ptr<NUV_AlertViewDelegate>& delegate) { nuvAlertDelegate_ = delegate; }
    const std::shared_ptr<platform::ui::View>& displayView() const { return displayView_; }

    // The text without its tags; entities stay, a "<" without a ">" after it stays.
    static std::string removeHTML(const std::string& text);

    std::vector<std::string> tableArray;
    std::vector<std::string> textArray;
    std::shared_ptr<platform::ui::TextField> currTextField;
    bool bAscend = false;

    // Table and text-field hooks of the table layouts.
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    void textFieldDidBeginEditing(platform::ui::TextField& textField) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    // The creation skeleton: one screen below the screen, backdrop, panel, keyboard observers.
    void initAlertSkeleton();
    void createBaseBackView(const platform::Rect& frame);
    platform::Rect createTitle(const std::string& title, bool bottomLine);
    platform::Rect createOpeButton(const std::string& left, const std::string& right, const platform::Rect& frame);
    platform::Rect createCancleButton(const std::string& cancel, const std::string& first, const std::string& second,
                                      const platform::Rect& frame);
    void setDisplayFrame(const platform::Rect& lastRow);
    void resetFrame(const platform::Rect& lastRow);
    std::shared_ptr<platform::ui::Button> makeButton(const platform::Rect& frame, int64_t tag, const std::string& title,
                                                     const std::optional<platform::Color>& color,
                                                     const platform::Font& font);
    // A three-button block collapsed to a row keeps the row's look but reports as the stacked buttons do: the
    // first as index 0, the cancel button as a cancel.
    void reportRowAsStacked();
    void dismiss();
    void didMoveToWindow() override;
    // The panel's width.
    double PW() const;

    void buildLabelAlert(const std::string& title, const std::string& text,
                         const std::optional<platform::AttributedString>& attributed, platform::TextAlignment alignment,
                         const std::string& left, const std::string& right);
    void buildMiddleView(const std::string& title, const std::shared_ptr<platform::ui::View>& middle,
                         const std::optional<bool>& bottomLine, const std::string& left, const std::string& right);
    void buildContentView(const std::string& title, const std::shared_ptr<platform::ui::View>& content,
                          const std::string& first, const std::string& second, const std::string& cancel);
    void buildTable(const std::string& title, const std::vector<std::string>& rows, bool tenPointGap);
    void buildTableAndLabel(const std::string& title, const std::vector<std::string>& rows, const std::string& text,
                            const std::string& left, const std::string& right);
    void buildTableAndTextField(const std::string& title, const std::vector<std::string>& rows,
                                const std::vector<std::string>& pairs, const std::string& left,
                                const std::string& right);

    std::shared_ptr<platform::ui::View> displayView_;
    std::shared_ptr<platform::ui::TableView> tableView_;

private:
    // The panel's buttons by their tag less kSingleButtonTag; the password fields by row.
    std::array<std::shared_ptr<platform::ui::Button>, 6> buttons_;
    std::vector<std::shared_ptr<platform::ui::TextField>> passwordFields_;

    bool checkPasswordFields(std::vector<std::string>& texts);
    void stopObservingKeyboard();

    std::weak_ptr<NUV_AlertViewDelegate> nuvAlertDelegate_;
    std::shared_ptr<platform::ObserverToken> showObserver_;
    std::shared_ptr<platform::ObserverToken> hideObserver_;
    bool inWindow_ = false;
};

#pragma once

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class Button;
class SearchBar;
class TextField;

// What a search bar tells its delegate; every method is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& /*searchBar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& /*searchBar*/) {}
    virtual void searchBarTextDidEndEditing(SearchBar& /*searchBar*/) {}
    virtual void searchBarTextDidChange(SearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar& /*searchBar*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar& /*searchBar*/) {}
};

// A bar holding a rounded search field (and, when asked, a cancel button). Typing in the field tells the
// delegate the new text; the return key is the search button.
class SearchBar : public View {
    APP_OBJECT(SearchBar, View, "UISearchBar")

public:
    ~SearchBar() override;
    void initWithFrame(const Rect& frame) override;

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<SearchBarDelegate>& delegate) { delegate_ = delegate; }

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const std::optional<Color>& color);
    KeyboardAppearance keyboardAppearance() const;
    void setKeyboardAppearance(KeyboardAppearance appearance);
    KeyboardType keyboardType() const;
    void setKeyboardType(KeyboardType type);
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);

    // The parts: the search field and, while shown, the cancel button.
    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    std::shared_ptr<View> inputView() const override;
    std::shared_ptr<View> inputAccessoryView() const override;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

protected:
    SearchBar();

private:
    struct FieldDelegate;
    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::shared_ptr<Button> cancel_;
    std::optional<Color> barTintColor_;
    bool showsCancelButton_ = false;
};

} // namespace platform::ui

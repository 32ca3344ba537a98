#pragma once

#include "me/MALineSetEditing.h"
#include "me/NUV_MAlineSetTableCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_MALineSetModel;
namespace platform::ui {
class TableView;
class TextField;
} // namespace platform::ui

// The portrait moving-average settings: one row per line with its period and its switch. Edits stay on the screen
// until "完成" stores all five lines and closes it; back closes it and drops them. Made by class name and pushed by
// the detail screen's chart and the settings screen. Main thread only.
class NUV_MeSysSetKlineMALineViewController : public platform::ui::ViewController,
                                              public platform::ui::TableViewDataSource,
                                              public platform::ui::TableViewDelegate,
                                              public platform::ui::TextFieldDelegate,
                                              public NUV_MAlineSetTableCellDelegate,
                                              public NUV_customKeyBoardViewDelegate,
                                              public NUV_AlertViewDelegate {
    APP_OBJECT(NUV_MeSysSetKlineMALineViewController, platform::ui::ViewController)

public:
    static constexpr double kRowHeight = 60;
    static constexpr const char* kCellIdentifier = "kLineCell";

    void viewDidLoad() override;

    // The row's switch: the line's flag follows it and the rows show it.
    void klineSwitchChange(platform::ui::Switch& sender) override;
    // A key of the period field's digit keyboard (add, with its text or none) or its delete key (add false).
    void changeKeyBoardViewWith(const std::optional<std::string>& key, bool add, platform::ui::TextField& field);
    // The period field's digit keyboard: its key, or its delete key, on the field it serves.
    void changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override {}
    void finishBtnAction();
    void navigationBarBackButtonClick();

    // The lines being edited.
    const std::vector<std::shared_ptr<NUV_MALineSetModel>>& maLineSetModelArray() const { return maLineSetModelArray_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    // --- Table --------------------------------------------------------------------------------------------
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;

    // --- Period fields ------------------------------------------------------------------------------------
    // Typing reaches the field as the digit keyboard's keys would: each digit a key, anything else a key without
    // text, a deletion the delete key. The field never takes the typed text itself.
    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    // The clear button empties the field as deleting every digit would.
    bool textFieldShouldClear(platform::ui::TextField& textField) override;

protected:
    NUV_MeSysSetKlineMALineViewController() = default;

private:
    void buildNavigationBar();
    void apply(const MALineSetEditing::KeyResult& result, platform::ui::TextField& field, size_t row);
    static double tableHeight(double width, double height);

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::vector<std::shared_ptr<NUV_MALineSetModel>> maLineSetModelArray_;
};

#pragma once

#include "me/NUV_MAHorlineSetTableCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_MALineSetModel;
namespace platform::ui {
class Button;
class Label;
class TableView;
class TextField;
class View;
} // namespace platform::ui

// The moving-average settings over the landscape chart: the host adds it as a child screen and adds its view. It
// draws its own 50-point bar (back, title, "完成") over one row per line, with the landscape digit keyboard on the
// period fields. A period out of range is emptied without an alert. "完成" stores the five lines, runs the block
// and takes the view away; back only takes the view away. Neither removes the screen from its parent. Main thread
// only.
class UQ_MeSysSettingKLineHorViewController : public platform::ui::ViewController,
                                              public platform::ui::TableViewDataSource,
                                              public platform::ui::TableViewDelegate,
                                              public platform::ui::TextFieldDelegate,
                                              public NUV_MAHorlineSetTableCellDelegate,
                                              public NUV_customKeyBoardViewDelegate,
                                              public NUV_AlertViewDelegate {
    APP_OBJECT(UQ_MeSysSettingKLineHorViewController, platform::ui::ViewController)

public:
    static constexpr double kRowHeight = 60;
    static constexpr double kBarHeight = 50;
    static constexpr double kTableTop = 54;
    static constexpr const char* kCellIdentifier = "kLineCell";

    void setBlock(std::function<void()> block) { block_ = std::move(block); }

    void viewDidLoad() override;

    // The row's switch: the line's flag follows it and the rows show it.
    void klineSwitchChange(platform::ui::Switch& sender) override;
    // A key of the period field's digit keyboard (add, with its text or none) or its delete key (add false).
    void changeKeyBoardViewWith(const std::optional<std::string>& key, bool add, platform::ui::TextField& field);
    void changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override {}
    void finishBtnAction();
    void navigationBarBackButtonClick();
    // The portrait screen's alert operation; the editor itself never alerts.
    void showAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                       const std::optional<std::string>& buttonTitle,
                       const std::optional<std::string>& otherButtonTitle, int32_t tag);

    // The lines being edited, read from the stored ones when the view loads.
    const std::vector<std::shared_ptr<NUV_MALineSetModel>>& maLineSetModelArray() const { return maLineSetModelArray_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& bacgroundkView() const { return bacgroundkView_; }
    const std::shared_ptr<platform::ui::View>& bar() const { return bar_; }
    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& finishButton() const { return finishButton_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

    // --- Table --------------------------------------------------------------------------------------------
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;

    // --- Period fields ------------------------------------------------------------------------------------
    // Typing reaches the field as the digit keyboard's keys would; the clear button as deleting every digit.
    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& textField) override;

protected:
    UQ_MeSysSettingKLineHorViewController() = default;

private:
    void buildBar(double width);

    std::function<void()> block_;
    std::shared_ptr<platform::ui::View> bacgroundkView_;
    std::shared_ptr<platform::ui::View> bar_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> finishButton_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::vector<std::shared_ptr<NUV_MALineSetModel>> maLineSetModelArray_;
};

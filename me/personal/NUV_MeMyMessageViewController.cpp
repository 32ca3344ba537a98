#include "me/personal/NUV_MeMyMessageViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_MeMyMessageViewController);

namespace ui = platform::ui;

std::vector<std::string> NUV_MeMyMessageViewController::rowTexts(const platform::ValueDictionary& userInfo) {
    auto value = [&](const char* key) {
        auto found = userInfo.find(key);
        return found == userInfo.end() ? std::string() : found->second.asString();
    };
    return {NUV_LocalizedText("ME_AccountManagerName") + value("name"),
            NUV_LocalizedText("ME_AccountSales") + value("yybjc")};
}

void NUV_MeMyMessageViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("ME_MyMessage"));
}

void NUV_MeMyMessageViewController::createView(const platform::Rect& frame) {
    if (bFirstCreateView_ && !infoTableView_) {
        infoTableView_ = ui::TableView::create(frame, ui::TableViewStyle::Plain);
        infoTableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
        infoTableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
        infoTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    } else if (infoTableView_) {
        infoTableView_->removeFromSuperview();
    }
    if (!infoTableView_) return;
    dataSource_ = rowTexts(NUV_SettingManager::shareInstance()->h5UserInfoDic);
    infoTableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
    view()->addSubview(infoTableView_);
    infoTableView_->reloadData();
}

int64_t NUV_MeMyMessageViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(dataSource_.size());
}

std::optional<double> NUV_MeMyMessageViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                      const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
NUV_MeMyMessageViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                              const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellID);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string(kCellID));
        cell->textLabel()->setFont(platform::Font::systemFont(15));
    }
    cell->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    const bool inRange = indexPath.row >= 0 && indexPath.row < int64_t(dataSource_.size());
    cell->textLabel()->setText(inRange ? dataSource_[size_t(indexPath.row)] : std::string());
    cell->textLabel()->setTextColor(
        NUV_Skin::color("Me_Color_FontColor_Table").value_or(platform::Color::blackColor()));
    cell->setUserInteractionEnabled(false);
    return cell;
}

// What the framework Me tab does for a tapped function row, a main-controller message and the contact-us alert.
#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/framework/NUV_BaseMeViewController.h"
#include "me/settings/NUV_MeSystemSettingViewController.h"
#include "me/settings/PrivacyPolicyPage.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_BusinessInfoViewController.h"
#include "web/UQ_FunctionHandleH5.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_BaseTextViewController.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Value;

namespace {

constexpr uint32_t kHUDSeconds = 1;
constexpr const char* kAboutScreen = "NUV_MeSysSetAboutUsViewController";
constexpr const char* kGuideScreen = "NUV_MeSysSetSoftAboutViewController";

std::string codeOf(const Value& entry) { return NUV_ConfigManager::functionFunKey(entry).value_or(""); }

std::shared_ptr<ui::ViewController> screenNamed(const std::string& name) {
    return std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(name));
}

} // namespace

void NUV_BaseMeViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const IndexPath& indexPath) {
    tableViewDidSelectRowAtIndexPath(indexPath);
}

std::optional<std::string> NUV_BaseMeViewController::tableViewDidSelectRowAtIndexPath(const IndexPath& indexPath) {
    const auto sections = sourceFunArr();
    if (indexPath.section < 0 || indexPath.section >= int64_t(sections.size())) return std::nullopt;
    const auto& rows = sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int64_t(rows.size())) return std::nullopt;
    const Value entry = rows[size_t(indexPath.row)];
    const std::string code = codeOf(entry);
    NUV_StatisticsAnalysis::event(kEventPrefix + code);

    const std::string url = NUV_ConfigManager::functionUrlPath(entry).value_or("");
    if (code == kOnlineService) {
        if (!NUV_ConfigManager::functionKeyExistInFuntionID(code))
            showHUD(NUV_LocalizedText("暂不支持"));
        else if (!NUV_PublicMethod::openUrlPath(url, view()))
            showHUD(NUV_LocalizedText("ME_OnlineServiceNoQQTips"));
    } else if (code == kWebPageNoHead || code == kWebPageWithHead) {
        if (NUV_ConfigManager::functionKeyExistInFuntionID(code))
            interface->openNewWindowWithUrl(url, code == kWebPageNoHead,
                                            NUV_ConfigManager::functionWebviewLoginFlag(entry),
                                            sharedAs<ui::ViewController>());
        else
            showHUD(NUV_LocalizedText("暂不支持"));
    } else if (code == kFinancialPlanner || code == kBusinessManagement) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("该功能暂未开通，敬请期待！"));
    } else if (code == kAboutUs) {
        if (auto about = screenNamed(kAboutScreen)) {
            about->setTitle(NUV_ConfigManager::functionName(entry));
            pushHidingBottomBar(about);
        }
    } else if (code == kDisclaimer || code == kExemption) {
        openTextPage(code == kExemption);
    } else if (code == kOperateGuide) {
        if (auto guide = screenNamed(kGuideScreen)) presentViewController(guide, true);
    } else if (code == kContactUs) {
        showContactUsAlert();
    } else if (code == kOpenAccount) {
        // Only the event.
    } else if (code == kBusinessInfo) {
        openBusinessInfo(code);
    } else if (code == kTicketCPGMJL || code == kTicketPDMY) {
        functionHandleH5_->viewController = sharedAs<ui::ViewController>();
        functionHandleH5_->sFunctionKey = code;
        if (code == kTicketCPGMJL)
            functionHandleH5_->openUrlFromTrade();
        else
            functionHandleH5_->openProtalUrl();
    } else {
        openGenericScreen(code, entry);
    }
    return code;
}

void NUV_BaseMeViewController::openGenericScreen(const std::string&, const Value& entry) {
    auto name = NUV_ConfigManager::functionClass(entry);
    if (!name) return;
    auto screen = std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*name));
    if (!screen) return;
    screen->setTitle(NUV_ConfigManager::functionName(entry));
    if (auto settings = std::dynamic_pointer_cast<NUV_MeSystemSettingViewController>(screen))
        settings->titleEntry = entry;
    if (auto news = std::dynamic_pointer_cast<NUV_NewsSourceViewController>(screen)) news->isFromMyNews = true;
    pushHidingBottomBar(screen);
}

void NUV_BaseMeViewController::openTextPage(bool disclaimer) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto page = disclaimer ? makeDisclaimerPage() : makePrivacyPolicyPage();
    // The privacy policy covers the tab bar; the disclaimer keeps it.
    if (!disclaimer) page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void NUV_BaseMeViewController::openBusinessInfo(const std::string& code) {
    auto page = UQ_BusinessInfoViewController::create();
    page->navigationBarTitle = NUV_LocalizedText("Me_BusinessInfo");
    page->urlPath = NUV_SettingManager::shareInstance()->sBusinessInfoAddress;
    page->functionCode = code;
    pushHidingBottomBar(page);
}

void NUV_BaseMeViewController::showContactUsAlert() {
    // The title is looked up like the message: the bare key would show the user "nuv_ConfirmAlertTitle".
    showConfirmAlertView(NUV_LocalizedText("nuv_ConfirmAlertTitle"), NUV_LocalizedText("ME_ContactMe"), nullptr,
                         int64_t(platform::TextAlignment::Left), NUV_LocalizedText("nuv_Cancel"),
                         NUV_LocalizedText("nuv_OK"), kContactUsAlertTag);
}

void NUV_BaseMeViewController::showHUD(const std::string& text) {
    NUV_ProgressView::showTextDialog(text, view(), kHUDSeconds);
}

void NUV_BaseMeViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    if (alertView.tag() == kContactUsAlertTag)
        NUV_PublicMethod::openTelphone(NUV_SettingManager::shareInstance()->sServiceHotline);
}

std::optional<IndexPath> NUV_BaseMeViewController::findRow(const std::string& code, bool mustBeInFunctionTable) const {
    std::optional<IndexPath> found;
    const auto sections = sourceFunArr();
    for (size_t section = 0; section < sections.size(); ++section) {
        const auto& rows = sections[section];
        for (size_t row = 0; row < rows.size(); ++row) {
            if (codeOf(rows[row]) != code) continue;
            if (mustBeInFunctionTable && !NUV_ConfigManager::functionKeyExistInFuntionID(code)) continue;
            found = IndexPath{int64_t(section), int64_t(row)};
            break;
        }
    }
    return found;
}

void NUV_BaseMeViewController::reciveData(const Value& data, int64_t msgID) {
    NUV_BaseViewController::reciveData(data, msgID);
    if (msgID == kOpenFeedbackMessage) {
        if (auto row = findRow(kUserFeedback, true); row && tableView_)
            tableViewDidSelectRowAtIndexPath(*tableView_, *row);
    } else if (msgID == kOpenOnlineServiceMessage) {
        std::string url;
        if (auto row = findRow(kOnlineService, false))
            url =
                NUV_ConfigManager::functionUrlPath(sourceFunArr()[size_t(row->section)][size_t(row->row)]).value_or("");
        if (!NUV_PublicMethod::openUrlPath(url, view())) showHUD(NUV_LocalizedText("ME_OnlineServiceNoQQTips"));
    } else if (msgID == kForwardToTopMessage) {
        // The main controller delivers to the top screen, usually this one: forwarding to itself would never end.
        auto navigation = navigationController();
        if (!navigation || navigation->viewControllers().empty()) return;
        auto top = std::dynamic_pointer_cast<BaseScreen>(navigation->viewControllers().back());
        if (top && top.get() != this) top->reciveData(Value(), kForwardToTopMessage);
    }
}

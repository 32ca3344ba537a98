#include "news/lists/UQ_NewsBKTTListViewController.h"

#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(UQ_NewsBKTTListViewController);

UQ_NewsBKTTListViewController::UQ_NewsBKTTListViewController() = default;
UQ_NewsBKTTListViewController::~UQ_NewsBKTTListViewController() = default;

// An embedded column: the screen base's bar set-up does not run.
void UQ_NewsBKTTListViewController::viewWillAppear(bool) {
    if (NUV_SettingManager::shareInstance()->isNewsSourceGet && newsListModelArray.empty())
        loadNewsListDataWithPageNumber(0);
}

#include "new_shares/NUV_MainNewStrockTit.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "net/NUV_BaseDataControl.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/ui/ViewController.h"
#include "startup/NUV_SettingKeys.h"
#include "startup/NUV_SettingManager.h"

void NUV_MainNewStrockTit::checkNewStrock(const std::shared_ptr<platform::ui::ViewController>& presenting) {
    APP_ASSERT_MAIN_THREAD();
    baseVC = presenting;
    auto settings = NUV_SettingManager::shareInstance();
    std::string today = NUV_Manage::nuv_dateStrWithToday();
    if (settings->nwStockNoticeDate.empty() ||
        platform::text::compare(settings->nwStockNoticeDate, today) == platform::text::Ordering::Ascending)
        NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(
            std::static_pointer_cast<NUV_MainNewStrockTit>(shared_from_this()));
    // The day counts as done once checked: a failed request is not tried again that day.
    settings->nwStockNoticeDate = today;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
}

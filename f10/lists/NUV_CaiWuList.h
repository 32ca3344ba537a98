#pragma once

#include "f10/lists/NUV_BaseF10ListView.h"

#include <memory>

class NUV_CaiWuDelegate;
class NUV_StockF10CWXXRes;
namespace platform::ui {
class Control;
}

// The key financial figures, grouped by the three statements.
class NUV_CaiWuList : public NUV_BaseF10ListView {
    APP_OBJECT(NUV_CaiWuList, NUV_BaseF10ListView)
public:
    std::weak_ptr<NUV_CaiWuDelegate> caiWuDelegate;

    const std::shared_ptr<NUV_StockF10CWXXRes>& listData() const { return listData_; }
    void setListData(const std::shared_ptr<NUV_StockF10CWXXRes>& data);
    // A control tagged 100 + a statement's index asks the delegate to show that statement in full.
    void btnClick(platform::ui::Control& sender);

protected:
    NUV_CaiWuList() = default;
    std::vector<F10ListSection> sections() const override;
    double contentHeight() override { return F10ListRows::caiWuHeight(); }

private:
    std::shared_ptr<NUV_StockF10CWXXRes> listData_;
};

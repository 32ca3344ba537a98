#pragma once

#include "news/tab/NUV_BaseNewsViewController.h"

#include <memory>

class NUV_NewsMainViewController;

// The news root: made by the shell for the news tab (or pushed), it embeds the paged news tab when the broker's
// switch for it is on.
class NUV_NewsViewController : public NUV_BaseNewsViewController {
    APP_OBJECT(NUV_NewsViewController, NUV_BaseNewsViewController)
public:
    const std::shared_ptr<NUV_NewsMainViewController>& newsMainViewController() const { return newsMain_; }
    // Set before the view loads: this root shows the segmented layout whatever the switch says.
    bool olderLayout = false;

    void newNewsUI();
    void setNewsNavigtaionBar();
    void newsRightMoreButtonAction();
    void reciveData(const platform::Value& data, int64_t msgID) override;
    bool isNavItemRightRefresh() override { return false; }
    void createView(const platform::Rect&) override {}

    // The segmented layout, shown when the paged tab is switched off: one segment per news function in a bar that
    // scrolls sideways.
    void oldVersionNewsUI() override;
    void handleSegScrollView(int64_t index) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    const std::shared_ptr<platform::ui::ScrollView>& segScrollView() const { return segScrollView_; }

    void viewDidLoad() override;

protected:
    NUV_NewsViewController() = default;

private:
    std::shared_ptr<NUV_NewsMainViewController> newsMain_;
    std::shared_ptr<platform::ui::ScrollView> segScrollView_;
};

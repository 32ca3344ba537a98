#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

class NUV_MALineSetModel;

// The moving-average settings over the landscape chart: the host adds it as a child screen and adds its view. Done
// stores the edited settings, runs the block and takes the view away; back only takes the view away. Neither
// removes the screen from its parent. Main thread only.
class UQ_MeSysSettingKLineHorViewController : public platform::ui::ViewController {
    APP_OBJECT(UQ_MeSysSettingKLineHorViewController, platform::ui::ViewController)

public:
    void setBlock(std::function<void()> block) { block_ = std::move(block); }
    // The five settings being edited, read from the stored ones when the view loads.
    std::vector<std::shared_ptr<NUV_MALineSetModel>> settings;

    void viewDidLoad() override;
    void doneAction();
    void backAction();

protected:
    UQ_MeSysSettingKLineHorViewController() = default;

private:
    std::function<void()> block_;
};

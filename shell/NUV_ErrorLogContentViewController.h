#pragma once

#include "platform/ui/ViewController.h"

#include <string>

// One file of the log folder as text, titled with its name; "暂无内容" when it is missing or empty. Main thread
// only.
class NUV_ErrorLogContentViewController : public platform::ui::ViewController {
    APP_OBJECT(NUV_ErrorLogContentViewController, platform::ui::ViewController)

public:
    static constexpr const char* kNoContentText = "暂无内容";

    void viewDidLoad() override;

    // The name of the file in the log folder; set before the screen loads its view.
    std::string FileNameStr;

protected:
    NUV_ErrorLogContentViewController() = default;
};

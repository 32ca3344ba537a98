#pragma once

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ScrollView.h"

// The news tab's outer scroll view: its drag runs together with any other (the column list's), so header and list
// move under one finger.
class UQ_NewsMainScrollView : public platform::ui::ScrollView, public platform::ui::GestureRecognizerDelegate {
    APP_OBJECT(UQ_NewsMainScrollView, platform::ui::ScrollView)
public:
    bool gestureRecognizerShouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer,
                                                        platform::ui::GestureRecognizer& other) override;
    void initWithFrame(const platform::Rect& frame) override;

protected:
    UQ_NewsMainScrollView() = default;
};

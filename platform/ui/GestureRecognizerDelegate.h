#pragma once

namespace platform::ui {

class GestureRecognizer;
class Touch;

// What a recogniser asks its delegate; every method is optional and answers the toolkit's default.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Asked when the recogniser is about to leave the possible state; false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
    // Asked at touch-down; false keeps the touch from the recogniser.
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& /*touch*/) {
        return true;
    }
    // True lets both recognise at once (either side's delegate may allow it).
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/,
                                                                GestureRecognizer& /*other*/) {
        return false;
    }
};

} // namespace platform::ui

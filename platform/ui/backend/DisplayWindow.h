#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
}

namespace platform::ui {

// The screen on a desktop: a window of the screen profile's pixel size (shrunk to fit the display) that shows
// snapshotScreen() and takes a person's input through the same entry points the test drivers use. The mouse is one
// finger, the wheel drags the content under the pointer, typed keys go to the first responder (backspace deletes,
// Return returns) and Escape goes back. It draws again only when the view trees changed, at most 60 times a second.
// Closing the window ends the app (will-terminate). Its events are an event source of the main run loop. One at a
// time; main thread only.
class DisplayWindow {
public:
    // Opens the window; null with a reason in `error` when no display can be had (no video driver, no desktop).
    static std::unique_ptr<DisplayWindow> open(std::string& error);
    ~DisplayWindow();
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    // Runs the main loop until the window is closed; answers the exit status (0).
    int runUntilClosed();
    bool closed() const { return closed_; }

    // Handles the events waiting and draws when the screen changed; true when it did something (the event
    // source's pump).
    bool pump();
    // Pixels per point in the window: the screen's scale, times the shrink that makes the window fit.
    double drawScale() const { return drawScale_; }
    // What the window shows now.
    std::shared_ptr<Image> shownPixels() const;

    // Synthetic input, queued as the desktop queues it (window pixels, as the mouse reports them); for tests.
    void postMouseButton(double x, double y, bool down);
    void postMouseMotion(double x, double y, bool buttonDown);
    void postWheel(double x, double y, int notches);
    void postText(const std::string& text);
    // "Backspace", "Return" or "Escape".
    void postKey(const std::string& key);
    void postClose();

private:
    struct Backend;
    DisplayWindow();
    void draw();
    Point toPoints(double x, double y) const;
    void handle(const void* event);

    std::unique_ptr<Backend> backend_;
    double drawScale_ = 1;
    uint64_t drawnGeneration_ = 0;
    double lastDraw_ = -1;
    bool drawnOnce_ = false;
    bool closed_ = false;
    uint64_t source_ = 0;
};

} // namespace platform::ui

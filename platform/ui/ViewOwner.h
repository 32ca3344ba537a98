#pragma once

namespace platform::ui {

class Window;

// What a view tells the object that owns it as its view (a view controller): moves between windows, its
// window being shown or hidden, and its layout pass. View controllers follow their view's appearance and lay
// out their contained views through it.
class ViewOwner {
public:
    virtual void ownedViewWillMoveToWindow(Window* newWindow) = 0;
    virtual void ownedViewDidMoveToWindow() = 0;
    // The window holding the view was shown or hidden.
    virtual void ownedViewWindowVisibilityChanged(bool visible) = 0;
    virtual void ownedViewWillLayoutSubviews() = 0;
    virtual void ownedViewDidLayoutSubviews() = 0;

protected:
    ~ViewOwner() = default;
};

} // namespace platform::ui

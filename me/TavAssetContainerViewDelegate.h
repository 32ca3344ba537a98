#pragma once

class TavAssetContainerViewDelegate {
public:
    virtual ~TavAssetContainerViewDelegate() = default;
    // Optional: asked before the fold toggle, only when respondsToRefreshSuperViewFrame() says so.
    virtual bool respondsToRefreshSuperViewFrame() const { return false; }
    virtual void refreshSuperViewFrame() {}
};

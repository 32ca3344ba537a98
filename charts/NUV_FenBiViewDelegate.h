#pragma once

// The host of a tick list: told when the list is tapped (it switches its side panel).
class NUV_FenBiViewDelegate {
public:
    virtual ~NUV_FenBiViewDelegate() = default;
    virtual void clickFenBiView() = 0;
};

#pragma once

// The host of the landscape header: told when the header's close button is tapped.
class NUV_FSHorTopLabelViewDelegate {
public:
    virtual ~NUV_FSHorTopLabelViewDelegate() = default;
    virtual void clickCloseView() = 0;
};

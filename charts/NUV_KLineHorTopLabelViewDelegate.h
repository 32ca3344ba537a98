#pragma once

// The host of the landscape K-line header: told when the header's close button is tapped.
class NUV_KLineHorTopLabelViewDelegate {
public:
    virtual ~NUV_KLineHorTopLabelViewDelegate() = default;
    virtual void NUV_KLineHorTopLabelViewDidClickCloseBtn() = 0;
};

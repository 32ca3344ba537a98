#pragma once

#include "widgets/NUV_AlertView.h"

#include <memory>
#include <string>
#include <vector>

class HOLV_AlertView;
class Tav_UpxgAlertMiddleView;
struct NewShareItem;

// The pop-up that lists the day's new shares. Only a factory: the alert it makes is of the picture-and-titles
// kind, with the list as its middle part.
class Tav_AlertView : public NUV_AlertView {
    APP_OBJECT(Tav_AlertView, NUV_AlertView)

public:
    // The new-share alert: a picture-and-titles alert with the list of the items as its middle part and one or
    // two buttons, shown (sliding up) with the delegate and the tag. The caller adds it to a window.
    static std::shared_ptr<HOLV_AlertView> createAlertViewWithImageName(
        const std::string& imageName, double imageOriginY, const std::vector<NewShareItem>& texts,
        const std::string& mainTitle, const std::string& subTitle, const std::string& leftButton,
        const std::string& rightButton, int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // The list's size for a number of items: the screen width less 100 (scaled); 85 high (scaled) for up to two
    // items, 40 a row for three to six, 250 (scaled) for seven or more, which then scroll inside it.
    static platform::Size listSize(size_t itemCount);
    // The list filled with the items at (0, 0) in its size.
    static std::shared_ptr<Tav_UpxgAlertMiddleView> createListView(const std::vector<NewShareItem>& items);
    // The last steps of the factory for the alert built around the list: it slides up from the bottom edge, is
    // shown, gets the delegate and the tag; the delegate stays held until the next new-share alert is made, so
    // that one nobody else owns lives while the alert is up.
    static void showNewShareAlert(NUV_AlertView& alert, int64_t tag,
                                  const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
};

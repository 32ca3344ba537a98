#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class Image;
}

namespace platform::ui {
class AlertPanelView;
class ImagePickerController;
} // namespace platform::ui

// Drivers for the system's alerts, action sheets and photo picker: what a person taps or picks.
namespace platform::ui::drive {

// The alert or action sheet on top of everything shown (system alert views and sheets, presented alert
// controllers); null when none shows.
std::shared_ptr<AlertPanelView> visibleAlertPanel();
// Taps the button of the alert on top through a finger; false when there is no alert or no such button.
bool tapAlertButton(const std::string& title);
bool tapAlertButtonAtIndex(size_t index);

// The photo picker presented in the key window, if any.
std::shared_ptr<ImagePickerController> visibleImagePicker();
// The person picks the image or cancels in the picker on screen; false when none shows.
bool pickImage(const std::shared_ptr<Image>& image);
bool cancelImagePicker();

} // namespace platform::ui::drive

#pragma once

#include "platform/core/Value.h"
#include "platform/ui/NavigationController.h"

namespace platform {
class Image;
}

namespace platform::ui {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class ImagePickerCameraDevice { Rear = 0, Front = 1 };

// Keys of the picked media's dictionary (the toolkit's names); the images are Image objects.
inline constexpr const char* kImagePickerControllerMediaType = "UIImagePickerControllerMediaType";
inline constexpr const char* kImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* kImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";

// Told what the person picked or that they cancelled. Without an answer of the app's own, the picker closes
// itself, as the system does for a delegate that does not implement the callback.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                    const ValueDictionary& info);
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The system photo picker, presented by the app. There is no photo library here: the person's answer comes from a
// test or the app runner through pick (an image) or cancel. The camera is unavailable unless a test makes it
// available.
class ImagePickerController : public NavigationController {
    APP_OBJECT(ImagePickerController, NavigationController, "UIImagePickerController")

public:
    // What the device offers, for the launch (no camera unless set).
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static void setSourceTypeAvailable(ImagePickerSourceType type, bool available);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    // An unavailable source is refused (the picker keeps its source).
    bool setSourceType(ImagePickerSourceType type);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    ImagePickerCameraDevice cameraDevice() const { return cameraDevice_; }
    void setCameraDevice(ImagePickerCameraDevice device) { cameraDevice_ = device; }
    bool showsCameraControls() const { return showsCameraControls_; }
    void setShowsCameraControls(bool shows) { showsCameraControls_ = shows; }

    std::shared_ptr<ImagePickerControllerDelegate> pickerDelegate() const { return pickerDelegate_.lock(); }
    void setPickerDelegate(const std::weak_ptr<ImagePickerControllerDelegate>& delegate) { pickerDelegate_ = delegate; }

    // The person's answer: the info (original image, and the edited one when editing is allowed) goes to the
    // delegate; cancel tells the delegate. Without a delegate the picker closes itself.
    void pick(const std::shared_ptr<Image>& image);
    void cancel();

protected:
    ImagePickerController() = default;
    // create(): the picker opens on the photo albums.
    void init() override;

private:
    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    ImagePickerCameraDevice cameraDevice_ = ImagePickerCameraDevice::Rear;
    bool showsCameraControls_ = true;
    std::weak_ptr<ImagePickerControllerDelegate> pickerDelegate_;
};

} // namespace platform::ui

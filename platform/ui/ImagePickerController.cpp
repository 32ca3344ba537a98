/*
 * Stands in for the photo picker by turning a call to pick or cancel into the matching delegate
 * callback. The delegate's default callbacks dismiss the picker, and so does the picker itself
 * when it has no delegate, so an app that overrides a callback must dismiss it there. Camera
 * availability is shared by the pickers of a launch and checked when a source is set.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/core/LaunchScope.h"
#include "platform/graphics/Image.h"

namespace platform::ui {

namespace {
// The sources the device offers in this launch: no camera unless a test gives one.
struct PickerSources {
    bool cameraAvailable = false;
};
} // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                                       const ValueDictionary&) {
    picker.dismissViewControllerAnimated(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

void ImagePickerController::init() {
    auto albums = ViewController::create();
    albums->setTitle("Photos");
    initWithRootViewController(albums);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera || LaunchScope::shared<PickerSources>()->cameraAvailable;
}

// Only the camera can be switched; for other sources the call has no effect and they stay
// available.
void ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType type, bool available) {
    if (type == ImagePickerSourceType::Camera) LaunchScope::shared<PickerSources>()->cameraAvailable = available;
}

bool ImagePickerController::setSourceType(ImagePickerSourceType type) {
    if (!isSourceTypeAvailable(type)) return false;
    sourceType_ = type;
    return true;
}

// The picker holds itself for the whole call, since dismissing it may release its last owner. A
// null image still reports a pick, with the media type as the only entry.
void ImagePickerController::pick(const std::shared_ptr<Image>& image) {
    auto keep = shared_from_this();
    ValueDictionary info;
    info[kImagePickerControllerMediaType] = "public.image";
    if (image) {
        info[kImagePickerControllerOriginalImage] = Value(std::static_pointer_cast<Object>(image));
        // No editing takes place, so the edited entry is the same image object as the original.
        if (allowsEditing_) info[kImagePickerControllerEditedImage] = Value(std::static_pointer_cast<Object>(image));
    }
    if (auto d = pickerDelegate())
        d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
    else
        dismissViewControllerAnimated(true);
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto d = pickerDelegate())
        d->imagePickerControllerDidCancel(*this);
    else
        dismissViewControllerAnimated(true);
}

} // namespace platform::ui

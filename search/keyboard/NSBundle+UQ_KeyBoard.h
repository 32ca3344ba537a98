#pragma once

#include <memory>
#include <string>

namespace platform {
class Bundle;
class Image;
} // namespace platform

// The input keyboard's own resources: the "Resources.bundle" folder of the app bundle, looked up once per launch.
namespace UQ_KeyBoard {

// Null when the folder is missing.
std::shared_ptr<platform::Bundle> uq_keyBoardBundle();
// The "png" file of that name in the keyboard's bundle; null when it is missing.
std::shared_ptr<platform::Image> uq_kbImage(const std::string& name);

std::shared_ptr<platform::Image> uq_kbZoomImage();
std::shared_ptr<platform::Image> uq_kbCellAddImage();
std::shared_ptr<platform::Image> uq_kbCellRemoveImage();
std::shared_ptr<platform::Image> uq_kbDeleteImage();
std::shared_ptr<platform::Image> uq_kbHiddenImage();
std::shared_ptr<platform::Image> uq_kbNavSearchImage();
std::shared_ptr<platform::Image> uq_kbCharacterBig();
std::shared_ptr<platform::Image> uq_kbCharacterSamll();

} // namespace UQ_KeyBoard

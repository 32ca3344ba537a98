#include "skin/UQ_SkinValue.h"

#include "platform/graphics/Image.h"

std::shared_ptr<platform::Image> UQ_SkinValue::image() const {
    if (auto image = std::get_if<std::shared_ptr<platform::Image>>(&v_)) return *image;
    if (auto v = value(); v && v->isObject()) return std::dynamic_pointer_cast<platform::Image>(v->object());
    return nullptr;
}

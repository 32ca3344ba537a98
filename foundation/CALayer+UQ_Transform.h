#pragma once

namespace platform::ui {
class Layer;
}

// Parts of a layer's transform by name, read and written through the layer's transform key paths; rotations in
// radians. transformDepth is the perspective term m34 of the matrix.
namespace UQ_Transform {

double transformRotation(const platform::ui::Layer& self);
void setTransformRotation(platform::ui::Layer& self, double value);
double transformRotationX(const platform::ui::Layer& self);
void setTransformRotationX(platform::ui::Layer& self, double value);
double transformRotationY(const platform::ui::Layer& self);
void setTransformRotationY(platform::ui::Layer& self, double value);
double transformRotationZ(const platform::ui::Layer& self);
void setTransformRotationZ(platform::ui::Layer& self, double value);
double transformScale(const platform::ui::Layer& self);
void setTransformScale(platform::ui::Layer& self, double value);
double transformScaleX(const platform::ui::Layer& self);
void setTransformScaleX(platform::ui::Layer& self, double value);
double transformScaleY(const platform::ui::Layer& self);
void setTransformScaleY(platform::ui::Layer& self, double value);
double transformScaleZ(const platform::ui::Layer& self);
void setTransformScaleZ(platform::ui::Layer& self, double value);
double transformTranslationX(const platform::ui::Layer& self);
void setTransformTranslationX(platform::ui::Layer& self, double value);
double transformTranslationY(const platform::ui::Layer& self);
void setTransformTranslationY(platform::ui::Layer& self, double value);
double transformTranslationZ(const platform::ui::Layer& self);
void setTransformTranslationZ(platform::ui::Layer& self, double value);
// The other fifteen elements of the matrix stay as they are.
double transformDepth(const platform::ui::Layer& self);
void setTransformDepth(platform::ui::Layer& self, double value);

} // namespace UQ_Transform

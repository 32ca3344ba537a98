/*
 * Gives single components of a layer's transform their own getter and setter. The rotation, scale
 * and translation pairs go through the layer's key path interface, where the string picks the
 * component. The depth pair works on the matrix itself, as a copy that is read, altered and set
 * back. No value is kept here, so each call reads or writes the layer directly.
 */
#include "foundation/CALayer+UQ_Transform.h"

#include "platform/ui/Layer.h"

using platform::ui::Layer;

namespace UQ_Transform {

namespace {
// A key path that yields nothing becomes 0, so callers cannot tell a missing value from a real
// zero. For the scale getters that 0 means collapsed to nothing, not the neutral scale of 1.
double read(const Layer& self, const char* keyPath) { return self.valueForKeyPath(keyPath).value_or(0); }
} // namespace

// Getter and setter of a pair must spell the same key path. The paths are plain strings, so a
// misspelt one still compiles.
double transformRotation(const Layer& self) { return read(self, "transform.rotation"); }
void setTransformRotation(Layer& self, double value) { self.setValueForKeyPath("transform.rotation", value); }
double transformRotationX(const Layer& self) { return read(self, "transform.rotation.x"); }
void setTransformRotationX(Layer& self, double value) { self.setValueForKeyPath("transform.rotation.x", value); }
double transformRotationY(const Layer& self) { return read(self, "transform.rotation.y"); }
void setTransformRotationY(Layer& self, double value) { self.setValueForKeyPath("transform.rotation.y", value); }
double transformRotationZ(const Layer& self) { return read(self, "transform.rotation.z"); }
void setTransformRotationZ(Layer& self, double value) { self.setValueForKeyPath("transform.rotation.z", value); }
double transformScale(const Layer& self) { return read(self, "transform.scale"); }
void setTransformScale(Layer& self, double value) { self.setValueForKeyPath("transform.scale", value); }
double transformScaleX(const Layer& self) { return read(self, "transform.scale.x"); }
void setTransformScaleX(Layer& self, double value) { self.setValueForKeyPath("transform.scale.x", value); }
double transformScaleY(const Layer& self) { return read(self, "transform.scale.y"); }
void setTransformScaleY(Layer& self, double value) { self.setValueForKeyPath("transform.scale.y", value); }
double transformScaleZ(const Layer& self) { return read(self, "transform.scale.z"); }
void setTransformScaleZ(Layer& self, double value) { self.setValueForKeyPath("transform.scale.z", value); }
double transformTranslationX(const Layer& self) { return read(self, "transform.translation.x"); }
void setTransformTranslationX(Layer& self, double value) { self.setValueForKeyPath("transform.translation.x", value); }
double transformTranslationY(const Layer& self) { return read(self, "transform.translation.y"); }
void setTransformTranslationY(Layer& self, double value) { self.setValueForKeyPath("transform.translation.y", value); }
double transformTranslationZ(const Layer& self) { return read(self, "transform.translation.z"); }
void setTransformTranslationZ(Layer& self, double value) { self.setValueForKeyPath("transform.translation.z", value); }

double transformDepth(const Layer& self) { return self.transform().m34; }

void setTransformDepth(Layer& self, double value) {
    platform::Transform3D transform = self.transform();
    // The local matrix is separate from the layer, so the new m34 takes effect only through the
    // setTransform call below. The value is stored as given, not as a distance: by the usual Core
    // Animation convention a viewer 500 points away is -1/500 = -0.002.
    transform.m34 = value;
    self.setTransform(transform);
}

} // namespace UQ_Transform

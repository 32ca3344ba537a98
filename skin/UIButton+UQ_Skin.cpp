/*
 * Binds a button's title colour, image and background image to skin collectors for each control
 * state. A setter first puts the resolved value on the button, then record() files the collector
 * in that state's record, from which the getters read and the update works.
 */
#include "skin/UIButton+UQ_Skin.h"

#include "platform/ui/Button.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::Button;

namespace {

constexpr const char* kTitleColor = kSkinButtonTitleColor;
constexpr const char* kImage = kSkinButtonImage;
constexpr const char* kBackgroundImage = kSkinButtonBackgroundImage;

std::string stateKey(unsigned state) { return std::to_string(state); }

// Stores (or, for no collector, removes) the collector in the state's record.
void record(Button& self, unsigned state, const char* name, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // Title colour and image bound for state 1 share the record "1": clearing the colour leaves
    // the image's collector there, and clearing the image too removes the record.
    const std::string key = stateKey(state);
    // Starting from the state's present record keeps the collectors bound under the other names; a
    // new record would drop them.
    SkinStateRecord stateRecord = UQ_Skin::dictionaryForStateKey(self, state);
    if (collector)
        stateRecord.setCollector(name, collector);
    else
        stateRecord.removeCollector(name);
    if (stateRecord.collectors.empty())
        UQ_Skin::collectors(self).remove(key);
    else
        UQ_Skin::collectors(self).set(key, std::move(stateRecord));
}

} // namespace

namespace UQ_Skin {

// Returned by value: record() changes its copy and must store it with set() for the change to
// count.
SkinStateRecord dictionaryForStateKey(Button& self, unsigned state) {
    return collectors(self).stateRecord(stateKey(state));
}

void uq_setTitleColorCollector(Button& self, const std::shared_ptr<UQ_SkinCollector>& collector, unsigned state) {
    // Without a collector the state's own colour is cleared as well as the binding.
    self.setTitleColor(collector ? collector->uq_color() : std::nullopt, state);
    record(self, state, kTitleColor, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_titleColorCollector(Button& self, unsigned state) {
    return dictionaryForStateKey(self, state).collector(kTitleColor);
}

void uq_setImageCollector(Button& self, const std::shared_ptr<UQ_SkinCollector>& collector, unsigned state) {
    self.setImage(collector ? collector->uq_image() : nullptr, state);
    record(self, state, kImage, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_imageCollector(Button& self, unsigned state) {
    return dictionaryForStateKey(self, state).collector(kImage);
}

void uq_setBackgroundImageCollector(Button& self, const std::shared_ptr<UQ_SkinCollector>& collector, unsigned state) {
    self.setBackgroundImage(collector ? collector->uq_image() : nullptr, state);
    record(self, state, kBackgroundImage, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(Button& self, unsigned state) {
    return dictionaryForStateKey(self, state).collector(kBackgroundImage);
}

void uq_skinUpdate(Button& self) { applyButtonRecord(self); }

} // namespace UQ_Skin

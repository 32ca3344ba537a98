#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/graphics/AttributedString.h"
#include "skin/UQ_SkinValue.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class UQ_SkinCollector;
namespace platform::ui {
class Button;
}

// The collectors bound for one state of a control (or one metrics of a bar), under the names of their binding
// methods, with the title attributes last applied where the binding places a colour in attributes.
struct SkinStateRecord {
    std::vector<std::pair<std::string, std::shared_ptr<UQ_SkinCollector>>> collectors;
    std::optional<platform::TextAttributes> attributes;

    std::shared_ptr<UQ_SkinCollector> collector(const std::string& name) const;
    void setCollector(const std::string& name, const std::shared_ptr<UQ_SkinCollector>& collector);
    void removeCollector(const std::string& name);
};

// An object's binding record: what the style-change notification applies again, by key path (or record key),
// in the order the bindings were first made. A keyboard-appearance set maps style names to appearances.
class SkinBindingRecord {
public:
    using Entry = std::variant<std::shared_ptr<UQ_SkinCollector>, SkinStateRecord, platform::ValueDictionary>;
    using Entries = std::vector<std::pair<std::string, Entry>>;

    // The entries as they are now: applying them may change the record, which then changes a copy of its own
    // rather than the list being walked, so a style switch walks them without copying them.
    std::shared_ptr<const Entries> entries() const { return entries_; }
    const Entry* find(const std::string& key) const;
    // The collector under the key; null for none or for another kind of entry.
    std::shared_ptr<UQ_SkinCollector> collector(const std::string& key) const;
    // A copy of the state record under the key, or an empty one (not yet stored).
    SkinStateRecord stateRecord(const std::string& key) const;
    // Replaces an entry in its place, or appends a new one.
    void set(const std::string& key, Entry entry);
    void remove(const std::string& key);

    // What a switch does with the entries, worked out from them once (each key path's setter, each colour key's
    // number, a button's state numbers) and kept until they change: it holds the entries it was made from, so a
    // change makes new ones.
    // A plan whose steps are running when the entries change stays until they are done.
    struct Plan;
    const Plan& plan(const platform::Object& self, int kind) const;

    // Whether the object the record is attached to has gone (a switch's walk may hold the record longer). Marked
    // gone, the record lets go of its entries, as the object's going would have.
    bool objectGone() const { return objectGone_; }
    void markObjectGone();

private:
    // The entries to change: this record's own, copied first when a walk still holds them.
    Entries& ownEntries();

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
    mutable std::shared_ptr<const Plan> plan_;
    mutable std::vector<std::shared_ptr<const Plan>> runningPlans_;
    bool objectGone_ = false;
};

// The names a button's state record keeps its collectors under: those of their binding methods.
inline constexpr const char* kSkinButtonTitleColor = "setTitleColor:forState:";
inline constexpr const char* kSkinButtonImage = "uq_setImageCollector:forState:";
inline constexpr const char* kSkinButtonBackgroundImage = "uq_setBackgroundImageCollector:forState:";

// Binding of skin collectors to the properties of any object (the category on every object). The record and
// the support flag are attached to the object, so they live exactly as long as it does; a released object is
// never applied again. Main thread only.
namespace UQ_Skin {

// The object's record, created on first use; creating it turns skin support on.
SkinBindingRecord& collectors(platform::Object& self);
// Once per object: adds it to the launch's bound objects, whose records the engine's style-change notification
// applies again in one pass.
void uq_addSkinSupport(platform::Object& self);
bool uq_hasSkinSupport(const platform::Object& self);
// The live objects a switch applies again.
size_t uq_boundObjectCount();
// Views and layers take skins.
bool uq_shouldSkinSupport(const platform::Object& self);

// With a collector and a key path the object knows: resolves the collector, sets the value by key path and
// records it. A key path the object does not know sets and records nothing (and is reported to the engine's
// diagnostic hook).
void uq_setSkinCollector(platform::Object& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                         const std::optional<std::string>& keyPath);
std::shared_ptr<UQ_SkinCollector> uq_getSkinCollector(platform::Object& self, const std::string& keyPath);
// The same as uq_setSkinCollector with the collector's propertyName as the key path.
void uq_addSkinCollector(platform::Object& self, const std::shared_ptr<UQ_SkinCollector>& collector);
// Sets a value by key path; false for a key path the object does not know.
bool uq_resolverKeyPath(platform::Object& self, const std::string& keyPath, const UQ_SkinValue& value);
// Applies the record again for the current style, by the rule of the object's class.
void uq_skinUpdate(platform::Object& self);

// Runs a style switch's updates in one view animation of the duration: the change of each bound property that
// animates joins it, where it would otherwise open an animation of its own; every other change in it is made at
// once. Without a duration, or inside another switch's updates, they simply run.
void uq_updateInOneAnimation(double duration, const std::function<void()>& updates);

// --- Shared steps of the per-class bindings ----------------------------------------------------------
// The collector's colour in the style now in force (what uq_color gives); inside a switch, a plain colour key is
// read from the switch's profile without asking the engine for every object.
std::optional<platform::Color> resolvedColor(UQ_SkinCollector& collector);
// Runs the change inside a view animation of the engine's switch duration when the collector animates (inside
// a switch's updates, in the switch's one animation).
void applyAnimated(const UQ_SkinCollector& collector, const std::function<void()>& change);
// The general binding: resolve as a colour (or an image), apply at once, then record the collector under the
// key, or, for no collector, apply nothing (the platform default) and drop the record.
void bindColor(platform::Object& self, const std::string& recordKey, const std::shared_ptr<UQ_SkinCollector>& collector,
               const std::function<void(const std::optional<platform::Color>&)>& apply);
void bindImage(platform::Object& self, const std::string& recordKey, const std::shared_ptr<UQ_SkinCollector>& collector,
               const std::function<void(const std::shared_ptr<platform::Image>&)>& apply);
// A keyboard-appearance set (style name -> appearance number): applies the current style's appearance
// (0, the default, for none) and records a copy under "keyboardAppearance", or drops the record for none.
void bindKeyboardAppearanceSets(platform::Object& self, const std::optional<platform::ValueDictionary>& sets,
                                const std::function<void(int64_t appearance)>& apply);
std::optional<platform::ValueDictionary> keyboardAppearanceSets(platform::Object& self);
// The current style's appearance of a recorded set.
int64_t keyboardAppearanceOf(const platform::ValueDictionary& sets);
// The collector recorded under the key, or null (the getters of the binding properties).
std::shared_ptr<UQ_SkinCollector> recordedCollector(platform::Object& self, const std::string& recordKey);
// One entry resolved as a colour (an image) and set under its key; colours animate per collector when asked.
void applyColorEntry(platform::Object& self, const std::string& key, UQ_SkinCollector& collector, bool animated);
void applyImageEntry(platform::Object& self, const std::string& key, UQ_SkinCollector& collector);
// A text input's record applied again: its keyboard-appearance set through `applyAppearance`, every colour as
// bound (animated per collector) unless `takesEntry` applies that entry itself and answers true.
void reapplyTextInput(platform::Object& self, const std::function<void(int64_t appearance)>& applyAppearance,
                      const std::function<bool(const std::string& key, UQ_SkinCollector& collector)>& takesEntry = {});
// The generic rule: every collector entry resolved by its kind and set by its key path, animated per collector.
void applyCollectorEntry(platform::Object& self, const std::string& keyPath, UQ_SkinCollector& collector);
// A button's record applied again (see uq_skinUpdate(Button&)).
void applyButtonRecord(platform::ui::Button& self);

} // namespace UQ_Skin

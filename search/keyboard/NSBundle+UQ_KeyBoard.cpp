/*
 * Finds the keyboard's resource bundle and loads pictures from it. The named getters go through
 * uq_kbImage, which asks uq_keyBoardBundle for the bundle, resolves the png path and reads the
 * file, giving null as soon as one step finds nothing. The bundle is kept in launch-wide shared
 * state; the images are not held here.
 */
#include "search/keyboard/NSBundle+UQ_KeyBoard.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/graphics/Image.h"

namespace {

struct KeyBoardBundle {
    bool lookedUp = false;
    std::shared_ptr<platform::Bundle> bundle;
};

} // namespace

namespace UQ_KeyBoard {

std::shared_ptr<platform::Bundle> uq_keyBoardBundle() {
    auto held = platform::LaunchScope::shared<KeyBoardBundle>();
    if (!held->lookedUp) {
        // Set before the search, so that a missing folder is remembered too: a null bundle alone
        // could not tell "not found" from "not looked for yet".
        held->lookedUp = true;
        if (auto path = platform::Bundle::main()->pathForResource("Resources", "bundle"))
            held->bundle = platform::Bundle::bundleWithPath(*path);
    }
    return held->bundle;
}

std::shared_ptr<platform::Image> uq_kbImage(const std::string& name) {
    auto bundle = uq_keyBoardBundle();
    if (!bundle) return nullptr;
    auto path = bundle->pathForResource(name, "png");
    return path ? platform::Image::fromFile(*path) : nullptr;
}

std::shared_ptr<platform::Image> uq_kbZoomImage() { return uq_kbImage("kb_zoom@2x"); }
std::shared_ptr<platform::Image> uq_kbCellAddImage() { return uq_kbImage("cell_add@2x"); }
std::shared_ptr<platform::Image> uq_kbCellRemoveImage() { return uq_kbImage("cell_remove@2x"); }
std::shared_ptr<platform::Image> uq_kbDeleteImage() { return uq_kbImage("kb_delete@2x"); }
std::shared_ptr<platform::Image> uq_kbHiddenImage() { return uq_kbImage("kb_hidden@2x"); }
std::shared_ptr<platform::Image> uq_kbNavSearchImage() { return uq_kbImage("kb_nav_search@2x"); }
std::shared_ptr<platform::Image> uq_kbCharacterBig() { return uq_kbImage("kb_character_big@2x"); }
std::shared_ptr<platform::Image> uq_kbCharacterSamll() { return uq_kbImage("kb_character_small@2x"); }

} // namespace UQ_KeyBoard

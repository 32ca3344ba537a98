#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// The line a Me screen shows in the middle of its view while it has nothing to show: the text in the interface's
// script, the skin's quiet text colour, following the view's size.
namespace me_empty_text {

std::shared_ptr<platform::ui::Label> add(platform::ui::View& view, const std::string& text);

} // namespace me_empty_text

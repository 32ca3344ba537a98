#include "shell/NUV_ErrorLogContentViewController.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "shell/UQ_LogRecoder.h"

#include <string_view>

namespace {
// The navigation and status bars above the screen's view.
constexpr double kBarsHeight = 64;
} // namespace

void NUV_ErrorLogContentViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle(FileNameStr);

    // The name joins the folder as a path component: glued on, no file would ever be found.
    const std::string path = platform::text::appendingPathComponent(UQ_LogRecoder::logFolderPath(), FileNameStr);
    auto bytes = platform::files::readFile(path);
    const platform::Rect screen = platform::ui::Screen::main().bounds();
    if (bytes.ok() && !bytes->empty()) {
        auto textView =
            platform::ui::TextView::create(platform::Rect{0, 0, screen.size.width, screen.size.height - kBarsHeight});
        textView->setEditable(false);
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // Bytes that are no UTF-8 text show nothing.
        textView->setText(platform::text::isValidUtf8(text) ? std::string(text) : std::string());
        view()->addSubview(textView);
    } else {
        auto label = platform::ui::Label::create(platform::Rect{0, 0, screen.size.width, screen.size.height});
        label->setBackgroundColor(platform::Color::clearColor());
        label->setText(kNoContentText);
        view()->addSubview(label);
    }
}

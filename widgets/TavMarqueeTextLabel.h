#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}

// A one-line text that scrolls from right to left in an endless loop when it is wider than the view: two copies
// of the text (four spaces apart) take turns, each pass moving them one text width to the left at an even speed.
// A text that fits never moves.
class TavMarqueeTextLabel : public platform::ui::View {
    APP_OBJECT(TavMarqueeTextLabel, platform::ui::View)

public:
    // Begins scrolling (only a text wider than the view); after stop, resumes.
    void start();
    // Ends the loop after the pass that is running.
    void stop();
    // Seconds for one pass of the text: its length in UTF-16 units / 5, the remainder dropped.
    double displayDurationForString(const std::string& text) const;
    // Runs one pass and, at its end, the next.
    void paomaAnimate();

    // The two slots the copies rest in: the view's left edge and one text width to the right of it.
    platform::Rect rectMark1;
    platform::Rect rectMark2;
    // One label, or two when the text is wider than the view; index 0 leads.
    std::vector<std::shared_ptr<platform::ui::Label>> labelArr;
    double timeInterval = 0;
    bool isStop = false;
    bool isNeedReserve = false;

protected:
    using View::init;
    // initWithFrame:title:textFont:textColor:
    void init(const platform::Rect& frame, const std::string& title, const std::optional<platform::Font>& font,
              const std::optional<platform::Color>& color);

private:
    std::shared_ptr<platform::ui::Label> makeLabel(const std::string& text, const std::optional<platform::Font>& font,
                                                   const std::optional<platform::Color>& color);
    // A pass is on its way: start then only lifts the stop, so that one loop runs, not two.
    bool passRunning_ = false;
};

#pragma once

#include <map>
#include <string>
#include <vector>

namespace app {

// One step of a tour, as a person would take it.
struct TourStep {
    enum class Kind {
        TapText,
        TapPoint,
        TapRow,
        TapOutside,
        Tab,
        Type,
        Back,
        Wait,
        Shot,
        Present,
        Swipe,
        Scroll,
        Hold,
        Open,
        Drag,
        Push,
        Background,
        Foreground,
        OpenNotification
    };
    enum class Direction { Left, Right, Up, Down };
    Kind kind;
    // TapText, Type, Shot (the name), Present (the class), Open (the address), Push (the kind); Scroll: the text it
    // scrolls until it shows ("" for one stroke)
    std::string text;
    std::string argument; // Present: handed to the class's set-up ("" when the step has none)
    // TapText, TapOutside: the nth view showing the text from the top; 0: the top-most. TapRow: the row, from 1.
    int nth = 0;
    double offsetX = 0, offsetY = 0; // TapText: the point tapped, from the text's centre (points)
    // TapPoint, Swipe, Scroll, Hold, Drag: where the finger goes down (points); a negative one counts from the right or
    // the bottom edge of the area the app lays out in, so a tour reaches what stands at an edge on every screen size.
    double x = 0, y = 0;
    Direction direction = Direction::Left; // Swipe
    double dx = 0, dy = 0;                 // Scroll: the change of the content offset asked for (points)
    double toX = 0, toY = 0;               // Drag: where the finger lifts (points, counted as x and y are)
    // Drag from or to a view: the text (then nth and offsetX, offsetY) for where the finger goes down, toText (then
    // toNth and toOffsetX, toOffsetY) for where it lifts; empty: the point x,y or toX,toY.
    std::string toText;
    int toNth = 0;
    double toOffsetX = 0, toOffsetY = 0;
    int tab = 0;        // Tab: 1 is the first tab
    double seconds = 0; // Wait, Hold; Drag: the rest before the finger moves
    int line = 0;       // in the tour's file
};

// A tour read from text, or the first line that is not a step.
struct ParsedTour {
    std::vector<TourStep> steps;
    std::string error; // "line N: ..." when a line is not a step
    bool ok() const { return error.empty(); }
};

// One step a line; "#" starts a comment, blank lines are skipped:
//   tap TEXT [@N] [+DX,+DY] | tap X,Y | tap row N | tap outside TEXT [@N] | tab N | type TEXT | back | wait SECONDS |
//   shot NAME | present CLASS [ARG] swipe X,Y left|right|up|down | scroll X,Y DX,DY | hold X,Y SECONDS | drag X1,Y1
//   X2,Y2 [HOLD] | open ADDRESS drag FROM to TO [HOLD], each end a point X,Y or a view as tap names one: TEXT [@N]
//   [+DX,+DY] scroll X,Y DX,DY until TEXT: strokes until the text shows where a finger reaches it (at most 30) push
//   alert|announcement|stock|web|login | background | foreground | open-notification
// push has the station push a notification of the kind; background and foreground send the app there and back, as
// the home button and the app's icon do; open-notification opens the newest notification the system shows.
// drag's HOLD: the seconds the finger rests where it went down before it moves (a long-press drag).
// tap TEXT also takes the skin key of a button's image, for an icon without a text.
// tap row N: the Nth row of the list on the screen a finger reaches, from the top (rows of sample data have no text a
// tour can rely on); tap outside TEXT: a blank point beside the pop-up showing TEXT, where a finger closes it.
// open shows the address in a new web window as a page opens one: a web address, a path on the user station
// ("/h5/bridge.html"), or a page of the trade package ("views/ptjy/home/ptjy_index.html").
ParsedTour parseTour(const std::string& text);

// The texts that stand for one another in a step: the two scripts' texts of one localisation key, and the two names
// the configuration gives an entry. One tour, written in either script, then runs under either language.
class TextForms {
public:
    // a and b are the same text in the two scripts (nothing when they are equal or one is empty).
    void addPair(const std::string& a, const std::string& b);
    // The other script's forms of text, in the order their pairs were added; text itself is never among them. A count
    // in brackets after a text ("删除(5)") is the app's own composition: the text is translated alone and the count
    // kept.
    std::vector<std::string> othersOf(const std::string& text) const;
    bool empty() const { return others_.empty(); }

private:
    std::multimap<std::string, std::string> others_;
};

} // namespace app

// The stage: what her life's controllers need of the screen beyond her room
// picture — balloons.  The UI implements it with balloon dialogs; tests use a
// scripted stand-in, so her life runs without widgets.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/geometry.h"

namespace pemi {

// A date of the date fields (1111-1113).
struct AskDate {
    int year = 0, month = 0, day = 0;
};

// A question: a template, her line, captions of its answers.
struct AskRequest {
    std::string code;                 // the line (a category code or a Big5 text)
    std::optional<std::string> key;   // the line's key, when a particular one
    // Answers to relabel (Big5); an empty caption hides the answer.
    std::vector<std::pair<int, std::string>> captions;
    int timeoutMs = 0;                // >0: answered by itself after this long
    int timeoutAnswer = 1;
    // Answers that have nothing to act on: shown, but they cannot be chosen.
    std::vector<int> disabled;
    // Statics that show a text (Big5) beside her line: the item of a
    // reminder (1034, 1530).  A long or multi-line text wraps.
    std::vector<std::pair<int, std::string>> texts;
    // The date fields (1111-1113 with their spinners), preset; answer 1
    // refuses an impossible date ("請設定日期", the focus on the bad field)
    // and the balloon stays.  The result's date holds what was accepted.
    std::optional<AskDate> date;
    // A count of days in field 1113 with spinner 1153, preset; answer 1
    // refuses anything but 0-100; answer 1177 ("不用通知") sets 0 and acts as
    // answer 1.  The result's count holds what was accepted.
    std::optional<int> count;
    // The answer Escape gives (2 unless a question's 2 would lose something).
    int escapeAnswer = 2;
    // A reminder: when her window is not seen (minimised, covered), the
    // desktop is told too.
    bool notify = false;
};

struct AskResult {
    int answer = 2;          // the answer id; 2 for cancel, Escape and a program close
    bool timedOut = false;   // answered by itself
    bool byProgram = false;  // closed by the program (bedtime, exit), not by the user
    AskDate date{};          // the date fields, when the question had them
    int count = 0;           // the count field, when the question had one
};

class Stage {
public:
    virtual ~Stage() = default;
    // She says a line in a balloon of her own; the result it closed with.
    // `hold_seconds` keeps it at least that long; a detached line is shown
    // even while every balloon is being closed.
    virtual int Say(const std::string &code, int hold_seconds = 0, bool detached = false) = 0;
    virtual int SayKeyed(const std::string &code, const std::string &key) = 0;
    // A question built from balloon template `dialog`.
    virtual AskResult Ask(int dialog, const AskRequest &request) = 0;
    // Cancels every open balloon (each closes with 2) and opens none until
    // the cancels have been handled.
    virtual void CancelAllBalloons() = 0;
    virtual bool AnyBalloonOpen() const = 0;
    // A pop-up menu of commands at a point of the room; the command chosen,
    // 0 when none.
    virtual int PopupMenu(int menu, Point at) = 0;
    // Closes the main window as its close box does.
    virtual void CloseWindow() = 0;
    // The pointer over the room (outside it: a point outside 640 x 480).
    virtual Point Pointer() const = 0;
    // The window the PIM library puts its panel on (its QWidget).
    virtual void *PimHostWindow() const = 0;
};

// A question with up to three answers of the user (1746, 1747, 1748; an
// empty answer is hidden), in the short template when every answer fits it.
// Texts are UTF-8 here and said in Big5.
int AskChoice(Stage &stage, const std::string &question, const char *a1, const char *a2, const char *a3);

}  // namespace pemi

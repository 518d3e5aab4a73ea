// Her talk: what she says when the user clicks an object of her room (the
// poster, the desk and its book, the doll, the album) or her, told from the
// event table line by line and subject by subject, with the story flags
// that open later subjects and the seen marks that remember what she said.
// What she says goes to a sink (the event balloon, the choice balloon, a
// photo story, the album, her face and her condition), so the algorithms run
// against fixture tables in tests.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "character/condition.h"
#include "life/protocol.h"

namespace pemi {

class CEventTable;
class CStoryFlags;
class CRegistryStore;
class RandomSource;

class TalkSink {
public:
    virtual ~TalkSink() = default;
    // A line, or her reply to an answer, in the event balloon; `ending`: the
    // reply to an answer that set "fend".
    virtual void SayEvent(const std::string &text, bool ending) = 0;
    // Her question and up to three answers: 1746-1748 for the answer
    // picked, anything else when the balloon was closed otherwise.
    virtual int AskChoice(const std::string &question, const std::array<std::string, 3> &answers) = 0;
    virtual void PlayPhotoStory(const std::string &label) = 0;
    virtual void OpenAlbum() = 0;
    virtual void ShowReaction(int expression) = 0;
    virtual void Mood(const ConditionEffect &e, bool forced) = 0;
    virtual void Friendship(const ConditionEffect &e) = 0;
    virtual void GoodEnding() = 0;
    virtual void Notify(MonitorNotice notice, const std::string &big5) = 0;
};

class CTalk {
public:
    CTalk(CEventTable &table, CStoryFlags &flags, CRegistryStore &registry, RandomSource &random, TalkSink &sink);

    // A click on an object: the topic of that name (exact); nothing when
    // there is none.
    void TalkAboutObject(std::string_view topic, int mood, int friendship);
    // A click on her.
    void TalkToPemi(int mood, int friendship);
    // The unseen lines of a topic (of "蓓米１": of its first subject only);
    // with `reset`, a topic with none left starts again (unwritten).
    int CountUnseen(std::string_view topic, bool reset);
    // Her whole story from the start: every line unseen, no flag, no story
    // in progress, no scene played.
    void ResetEvents();
    // The flags of the monthly scenes and the birthday, as if they had played.
    void UnlockMonthlyFlags();

    // "Pemi3": the story subject in progress and the lines said of it.  The
    // name runs to the last space; false for anything else.
    static bool ParseProgress(std::string_view value, std::string *subject, int *said);
    // The weights of her draw from the unseen counts of "蓓米１" and
    // "蓓米３": (weight A, weight B), integer divisions truncating.
    static std::pair<int, int> DrawWeights(int count1, int count3);

private:
    // What one click has done so far: each line is handled at most once and
    // each topic starts again at most once, so a click always ends.
    struct Click {
        std::set<int> visited;
        std::set<int> restarted;
        bool said = false;
    };
    enum class Outcome {
        Said,        // said, asked and answered, or skipped: the line is seen
        Unanswered,  // her question was closed without an answer
        Refused,     // handled already in this click
    };

    Outcome SayEventLine(Click &c, int line, bool complete, bool *goes_on);
    void SayPlainLine(Click &c, int line);
    bool AskLine(Click &c, int line);
    // Says a line and what follows it at once (a skipped line, a "+").
    Outcome Tell(Click &c, int topic, int line, bool complete);
    // The line NextStoryLine says next, -1 for none.
    int StoryLine(Click &c, int topic);
    int RandomLine(int subject, bool reset);
    bool MoodLine(Click &c, int topic, int mood, int friendship);
    void UnlockedLine(Click &c, int topic);
    void ContinueStory(Click &c);
    void StartStory(Click &c);
    void Draw(Click &c);

    bool Passes(const std::string &required) const;
    bool IsSpecialSubject(int subject) const;
    void ApplyCells(int node, bool forced);
    void SendCounts();

    CEventTable &table_;
    CStoryFlags &flags_;
    CRegistryStore &registry_;
    RandomSource &random_;
    TalkSink &sink_;
};

}  // namespace pemi

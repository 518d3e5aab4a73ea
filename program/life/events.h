// Her talk in her life: the event commands (a click on her, the album, the
// poster, the doll, the book and the desk), the story's reset (request 988)
// and the monthly flags of the bonus command, with her talk's sink — the
// event balloon and the choice balloon of the stage, photo stories played
// by a memorial player of their own, her face and her condition.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "life/talk.h"

namespace pemi {

class CLife;
class CScenes;

class CEvents : public TalkSink {
public:
    CEvents(CLife &life, CScenes &scenes);
    ~CEvents() override;

    CTalk &Talk() { return talk_; }

    // TalkSink
    void SayEvent(const std::string &text, bool ending) override;
    int AskChoice(const std::string &question, const std::array<std::string, 3> &answers) override;
    void PlayPhotoStory(const std::string &label) override;
    void OpenAlbum() override;
    void ShowReaction(int expression) override;
    void Mood(const ConditionEffect &e, bool forced) override;
    void Friendship(const ConditionEffect &e) override;
    void GoodEnding() override;
    void Notify(MonitorNotice notice, const std::string &big5) override;

private:
    // Runs one event command: the busy depth held, one at a time (a command
    // arriving meanwhile is dropped).  The room's pending mark of a posted
    // event is the controller's: it ends when the command has been handled.
    template <typename F>
    void RunEvent(F &&talk);

    CLife &life_;
    CScenes &scenes_;
    CTalk talk_;
    bool running_ = false;
};

}  // namespace pemi

/*
 * Binds the event commands to CTalk and is CTalk's sink. The five object commands map to topics,
 * with the book and the desk sharing one. Each object command and the click on her go through
 * RunEvent, which drops an event that arrives while another runs and holds the busy depth. The
 * sink methods forward to the stage's balloons, a fresh memorial player, the reaction request and
 * life's condition functions.
 */
#include "life/events.h"

#include "character/settings.h"
#include "life/life.h"
#include "life/memorial_player.h"
#include "life/scenes.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"

namespace pemi {

CEvents::CEvents(CLife &life, CScenes &scenes)
    : life_(life), scenes_(scenes), talk_(life.events, life.flags, life.svc.registry, life.svc.random, *this) {
    Dispatcher &d = life.dispatcher;
    const struct {
        Command command;
        const char *topic;
    } objects[] = {
        {Command::TopicAlbum, "相簿"}, {Command::TopicPoster, "海報"}, {Command::TopicDoll, "布偶"},
        {Command::TopicBook, "桌上"},  {Command::TopicDesk, "桌上"},
    };
    for (const auto &o : objects) {
        // The topic is converted once when the command is registered and captured by value.
        d.On(o.command, [this, topic = Big5(o.topic)] {
            // The reference capture is used only during this synchronous call, while the captured
            // topic still exists.
            RunEvent([&] {
                const CCondition &c = life_.character.Condition();
                talk_.TalkAboutObject(topic, c.Mood(), c.Friendship());
            });
        });
    }
    d.On(Command::TopicPemi, [this] {
        RunEvent([this] {
            const CCondition &c = life_.character.Condition();
            talk_.TalkToPemi(c.Mood(), c.Friendship());
            scenes_.ClickedHer();
        });
    });
    d.On(Command::Bonus3, [this] { talk_.UnlockMonthlyFlags(); });
    // The reset also clears the last-boot setting; the request always answers 0.
    d.On(Request::ResetEvents, [this](const RequestArgs &) -> intptr_t {
        talk_.ResetEvents();
        life_.svc.registry.WriteString(settings::kLast, settings::kBoot, "");
        return 0;
    });
}

CEvents::~CEvents() = default;

template <typename F>
void CEvents::RunEvent(F &&talk) {
    // A nested event, such as a command run from inside talk(), is dropped rather than queued.
    if (running_) return;
    running_ = true;
    ++life_.run.busyDepth;
    talk();
    --life_.run.busyDepth;
    running_ = false;
}

// ------------------------------------------------------------ sink ----

void CEvents::SayEvent(const std::string &text, bool ending) { life_.stage.SayEvent(text, ending); }

int CEvents::AskChoice(const std::string &question, const std::array<std::string, 3> &answers) {
    return pemi::AskChoice(life_.stage, question, answers);
}

void CEvents::PlayPhotoStory(const std::string &label) {
    TranscriptBig5("event", "photo " + label);
    CMemorialPlayer story(life_);
    story.PlayMemorial(label);
}

void CEvents::OpenAlbum() {
    Transcript("event", "album");
    life_.Run(Command::ShowAlbum);
}

// The face goes through Request::Reaction, so it does nothing unless some subsystem has registered
// that request.
void CEvents::ShowReaction(int expression) { life_.dispatcher.RunRequest(ToInt(Request::Reaction), expression); }
void CEvents::Mood(const ConditionEffect &e, bool forced) { life_.ApplyMood(e, forced); }
void CEvents::Friendship(const ConditionEffect &e) { life_.ApplyFriendship(e); }
void CEvents::GoodEnding() { life_.character.Condition().SetGoodEnding(true); }
void CEvents::Notify(MonitorNotice notice, const std::string &big5) { life_.Notify(notice, big5); }

}  // namespace pemi

/*
 * Builds the four secretary conversations (schedule, address, to-do and launcher) on the same
 * life, dispatcher and balloon host, and owns each through a unique_ptr that dies with this
 * object.
 */
#include "conversations/secretary_talks.h"

#include "conversations/address_talk.h"
#include "conversations/launcher_talk.h"
#include "conversations/schedule_talk.h"
#include "conversations/todo_talk.h"

namespace pemi {

CSecretaryTalks::CSecretaryTalks(CLife &life, CPimDispatch &secretary, BalloonHost &host)
    : schedule_(std::make_unique<CScheduleTalk>(life, secretary, host)),
      address_(std::make_unique<CAddressTalk>(life, secretary, host)),
      toDo_(std::make_unique<CToDoTalk>(life, secretary, host)),
      launcher_(std::make_unique<CLauncherTalk>(life, secretary, host)) {}

CSecretaryTalks::~CSecretaryTalks() = default;

}  // namespace pemi

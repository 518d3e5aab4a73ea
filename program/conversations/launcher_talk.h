// She keeps the launcher by talking: a file or folder dropped on her
// balloon becomes an entry (its name shown or not, a comment of its own),
// the entry picked gets a new setting, a new place or is deleted, and she
// opens it.
#pragma once

#include <QString>

#include <string>

namespace pemi {

class BalloonHost;
class CLife;
class CPimDispatch;
class CTalkBalloon;

class CLauncherTalk {
public:
    CLauncherTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host);

private:
    void Add();
    void Change();
    void Delete();
    void Open();
    // 227: the file name shown (1) or not (0); `later`: never mind at a
    // later stage ("[06W]").  1 when answered.
    int AskShowName(CTalkBalloon &owner, const char *code, bool later, int *flag);
    // 228: the comment, preset with `*name`.
    int AskComment(CTalkBalloon &owner, const char *code, bool later, std::string *name);
    // 232: the place in the list, 1 to the number of entries.
    int AskOrder(CTalkBalloon &owner, int *order);

    CLife &life_;
    CPimDispatch &secretary_;
    BalloonHost &host_;
};

// A dropped path the launcher can keep: an existing file or folder whose
// path Big5 holds (and gives back as the same path) in at most 255 bytes.
// False with her words (Big5) when not.
bool KeepablePath(const QString &path, std::string *big5, std::string *why);

}  // namespace pemi

/*
 * Draws the room by copying the background picture into the off-screen buffer and laying the
 * sprites over it. It also batches redraws: the first dirty rectangle posts a flush message, and
 * handling that message composes and shows the whole dirty list.
 */
#include "presentation/room.h"

#include "pemi/transcript.h"

namespace pemi {
namespace {

constexpr uint32_t kFlushMessage = kWmUser + 1;  // compose and show what is dirty

}  // namespace

CRoom::CRoom(CImageBank *banks) : banks_(banks) {}

bool CRoom::SetBackground(const std::string &picture, int effect) {
    const bool loaded = background_.Load(picture, banks_);
    backgroundName_ = picture;
    TranscriptBig5("background", picture + (effect ? " effect " + std::to_string(effect) : std::string()));
    // The buffer is rebuilt only when the size changes, and without drawing, because the full
    // render with the requested effect follows at once.
    if (Buffer().GetWidth() != background_.GetWidth() || Buffer().GetHeight() != background_.GetHeight())
        CreateBuffer(background_, false);
    const Rect all = Buffer().GetRect();
    Render(all, effect);
    DrawBuffer(all);
    return loaded;
}

bool CRoom::ShowFadeFrame(const std::string &picture, int effect) {
    if (!background_.Load(picture, banks_)) return false;
    const Rect all = Buffer().GetRect();
    Render(all, effect);
    DrawBuffer(all);
    return true;
}

void CRoom::Render(const Rect &r, int effect) {
    background_.CopyBits(Buffer(), r.left, r.top, r.Width(), r.Height(), r.left, r.top, effect, kNoTransparency,
                         nullptr);
    // Sprites are drawn only with effect 0, so every background effect, each fade frame included,
    // shows the picture alone.
    if (effect == 0) sprites_.Render(Buffer(), r);
}

void CRoom::Present(const Rect &r) {
    if (present) present(r);
}

void CRoom::DirtyAdded() {
    // flushPosted_ keeps at most one flush message pending. It is cleared before rendering, so
    // changes made during the flush post a new one.
    if (flushPosted_) return;
    flushPosted_ = true;
    Post(kFlushMessage);
}

intptr_t CRoom::HandleMessage(uint32_t msg, intptr_t, intptr_t) {
    if (msg == kFlushMessage) {
        flushPosted_ = false;
        RenderAndDrawDirty();
    }
    return 0;
}

}  // namespace pemi

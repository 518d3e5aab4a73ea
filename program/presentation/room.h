// Her room as it is drawn: the background picture and the sprites over it,
// composed in the off-screen buffer.  The window that shows the room sets
// `present` (show this rectangle of the buffer); the room composes what is
// dirty soon after a change, on its own posted message.
#pragma once

#include <functional>
#include <string>

#include "pemi/messages.h"
#include "presentation/dib.h"
#include "presentation/osb_view.h"
#include "presentation/sprite.h"

namespace pemi {

class CImageBank;

class CRoom : public COSBView, public MessageTarget {
public:
    explicit CRoom(CImageBank *banks);

    // Shows a picture at once with a background effect (0 plain, 1-4
    // darker, 5 black).  A picture the banks lack is not drawn (the old one
    // stays on show) but the name changes all the same: her day goes on
    // without it.  False when it could not be loaded.
    bool SetBackground(const std::string &picture, int effect);
    // One frame of a cross-fade: `picture` drawn with `effect`, sprites left
    // out; false (nothing drawn) when it cannot be loaded.
    bool ShowFadeFrame(const std::string &picture, int effect);
    const std::string &BackgroundName() const { return backgroundName_; }

    CSpriteList &Sprites() { return sprites_; }
    CImageBank *Banks() const { return banks_; }

    void Render(const Rect &r, int effect) override;
    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

    // Set by the window: show rectangle r of the buffer.
    std::function<void(const Rect &r)> present;

protected:
    void Present(const Rect &r) override;
    void DirtyAdded() override;

private:
    CImageBank *banks_;
    CDIB background_;
    std::string backgroundName_;
    CSpriteList sprites_{this};
    bool flushPosted_ = false;
};

}  // namespace pemi

// The off-screen view: a 16-bit composition buffer the size of the room and
// a list of dirty rectangles.  Only dirty rectangles are composed (Render)
// and shown (Present, which the window implements by repainting that area).
#pragma once

#include <vector>

#include "presentation/dib.h"
#include "presentation/geometry.h"

namespace pemi {

class COSBView {
public:
    virtual ~COSBView() = default;

    // A buffer with the size of `background`; with `update_now`, composes and
    // shows everything.  False (the old buffer stays) for a bad size.
    bool CreateBuffer(const CDIB &background, bool update_now);
    // Merged into the first listed rectangle it intersects, else appended.
    void AddDirty(const Rect &r);
    // Composes every dirty rectangle, then shows them one by one.
    void RenderAndDrawDirty();
    // Shows a rectangle of the buffer (the whole buffer when empty), minus
    // the excluded rectangle.
    void DrawBuffer(const Rect &r = {});
    void SetExcluded(const Rect &r) { excluded_ = r; }
    void ClearExcluded() { excluded_ = {}; }
    const Rect &Excluded() const { return excluded_; }

    CDIB &Buffer() { return buffer_; }
    const CDIB &Buffer() const { return buffer_; }
    const std::vector<Rect> &DirtyList() const { return dirty_; }

    // Composes rectangle r of the buffer with the given background effect.
    virtual void Render(const Rect &r, int effect) = 0;

protected:
    // The window shows `r` of the buffer (clipped already).
    virtual void Present(const Rect &r) = 0;
    // Something became dirty: the window arranges a RenderAndDrawDirty soon.
    virtual void DirtyAdded() {}

private:
    CDIB buffer_;
    std::vector<Rect> dirty_;
    Rect excluded_;
};

}  // namespace pemi

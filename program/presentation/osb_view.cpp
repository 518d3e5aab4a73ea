/*
 * Keeps the composition buffer and its dirty list. AddDirty records changes, and
 * RenderAndDrawDirty composes each rectangle through the subclass's Render before handing it to
 * Present.
 */
#include "presentation/osb_view.h"

namespace pemi {

bool COSBView::CreateBuffer(const CDIB &background, bool update_now) {
    if (!buffer_.Create(background.GetWidth(), background.GetHeight())) return false;
    // Dirty rectangles of the previous buffer no longer apply, so they are dropped.
    dirty_.clear();
    if (update_now) {
        Rect all = buffer_.GetRect();
        Render(all, 0);
        DrawBuffer(all);
    }
    return true;
}

void COSBView::AddDirty(const Rect &r) {
    if (r.IsEmpty()) return;
    // DirtyAdded fires only when the list goes from empty to non-empty, so a batch of changes asks
    // for one flush.
    if (dirty_.empty()) DirtyAdded();
    for (Rect &d : dirty_) {
        // Merging is a single pass: a union that grows into other listed rectangles is not merged
        // with them, so the list can hold overlaps.
        if (d.Intersects(r)) {
            d = d.Union(r);
            return;
        }
    }
    dirty_.push_back(r);
}

void COSBView::RenderAndDrawDirty() {
    for (const Rect &r : dirty_) Render(r.Intersection(buffer_.GetRect()), 0);
    std::vector<Rect> list;
    // The list is emptied before presenting, so an AddDirty during Present starts a new batch and
    // calls DirtyAdded again.
    list.swap(dirty_);
    for (const Rect &r : list) DrawBuffer(r);
}

void COSBView::DrawBuffer(const Rect &r) {
    Rect clip = r.IsEmpty() ? buffer_.GetRect() : r.Intersection(buffer_.GetRect());
    if (clip.IsEmpty()) return;
    Present(clip);
}

}  // namespace pemi

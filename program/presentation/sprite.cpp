/*
 * Implements sprites, phased sprites that show one cell of a grid, and the depth-ordered sprite
 * list. Every change works out the smallest room rectangle it can affect from opaque bounds and
 * cell differences, both cached per picture. Notify passes that rectangle to the list's notifier,
 * which re-sorts the list on depth changes and marks the rectangles dirty in the view. The view
 * later composes through CSpriteList::Render, which draws the sprites tail to head.
 */
#include "presentation/sprite.h"

#include <map>
#include <tuple>

#include "presentation/osb_view.h"

namespace pemi {
namespace {

// Where a picture (divided into cells of w x h) has pixels other than its
// transparent colour, relative to a cell's corner: the union over all cells.
// Pictures from the banks never change, so the answer is kept per picture.
Rect OpaqueBounds(const CDIB &pic, int cw, int ch, uint16_t transparent) {
    // The key is the pixel pointer, cell size and transparent colour. Only pictures that do not
    // own their bits are cached; a picture with its own bits is scanned on every call.
    static std::map<std::tuple<const unsigned char *, int, int, uint16_t>, Rect> cache;
    const bool cacheable = !pic.OwnsBits();
    const auto key = std::make_tuple(pic.Bits(), cw, ch, transparent);
    if (cacheable) {
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    Rect r;
    if (cw > 0 && ch > 0) {
        if (transparent == kNoTransparency) {
            r = {0, 0, cw, ch};
        } else {
            // Minimums start at the cell size and maximums at -1, so a fully transparent picture
            // leaves maxX at -1 and r empty.
            int minX = cw, minY = ch, maxX = -1, maxY = -1;
            const int w = pic.GetWidth(), h = pic.GetHeight();
            for (int y = 0; y < h; ++y) {
                const uint16_t *row = pic.Row(y);
                // Each pixel is folded into its place within its cell, so the bounds cover all
                // cells at once; e.g. with cells 40 wide, x = 95 gives cx = 15.
                const int cy = y % ch;
                for (int x = 0; x < w; ++x) {
                    if (row[x] == transparent) continue;
                    const int cx = x % cw;
                    if (cx < minX) minX = cx;
                    if (cx > maxX) maxX = cx;
                    if (cy < minY) minY = cy;
                    if (cy > maxY) maxY = cy;
                }
            }
            if (maxX >= 0) r = {minX, minY, maxX + 1, maxY + 1};
        }
    }
    if (cacheable) cache.emplace(key, r);
    return r;
}

// Where two cells of a picture differ, relative to a cell's corner: what a
// change from one cell to the other repaints (a blink redraws the eyes, a
// gesture the arm, not her whole figure).  Kept per picture and pair.
Rect CellDifference(const CDIB &pic, int cw, int ch, int r1, int c1, int r2, int c2) {
    static std::map<std::tuple<const unsigned char *, int, int, int, int>, Rect> cache;
    // A cell is encoded as row*1000+column and the pair is ordered, so a change A→B and B→A share
    // one cache entry; e.g. row 1, column 2 gives 1002.
    const int a = r1 * 1000 + c1, b = r2 * 1000 + c2;
    const auto key = std::make_tuple(pic.Bits(), cw, ch, std::min(a, b), std::max(a, b));
    const bool cacheable = !pic.OwnsBits();
    if (cacheable) {
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    int minX = cw, minY = ch, maxX = -1, maxY = -1;
    for (int y = 0; y < ch; ++y) {
        // The two cells are compared pixel by pixel at the same offset inside each; the rows and
        // columns passed must lie inside the grid.
        const uint16_t *p1 = pic.Row(r1 * ch + y) + c1 * cw;
        const uint16_t *p2 = pic.Row(r2 * ch + y) + c2 * cw;
        for (int x = 0; x < cw; ++x) {
            if (p1[x] == p2[x]) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    // Identical cells give an empty rectangle, so switching between them repaints nothing.
    Rect r = maxX >= 0 ? Rect{minX, minY, maxX + 1, maxY + 1} : Rect{};
    if (cacheable) cache.emplace(key, r);
    return r;
}

}  // namespace

CSprite::CSprite() = default;
CSprite::~CSprite() = default;

bool CSprite::Load(std::string_view name, CImageBank *banks) {
    // The old drawn area is taken before loading, so the notice covers both where the old picture
    // was and where the new one is.
    const Rect before = hasPicture_ ? DrawRect() : Rect{};
    if (!CDIB::Load(name, banks)) return false;
    hasPicture_ = true;
    Initialise();
    Notify(kNoticeCell, before.Union(DrawRect()));
    return true;
}

bool CSprite::LoadResource(std::string_view resource_name, CImageBank *banks) {
    const Rect before = hasPicture_ ? DrawRect() : Rect{};
    if (!CDIB::LoadResource(resource_name, banks)) return false;
    hasPicture_ = true;
    Initialise();
    Notify(kNoticeCell, before.Union(DrawRect()));
    return true;
}

void CSprite::Initialise() {
    // An empty picture gets kNoTransparency, which makes OpaqueBounds treat the whole cell as
    // opaque.
    transparent_ = CDIB::GetWidth() > 0 && CDIB::GetHeight() > 0 ? Pixel(0, 0) : kNoTransparency;
    ComputeOpaqueBounds();
}

void CSprite::ComputeOpaqueBounds() {
    // Goes through the virtual GetWidth/GetHeight, so a phased sprite is measured per cell, not
    // over the whole picture.
    opaque_ = hasPicture_ ? OpaqueBounds(*this, GetWidth(), GetHeight(), transparent_) : Rect{};
}

Rect CSprite::GetRect() const { return {x_, y_, x_ + GetWidth(), y_ + GetHeight()}; }

Rect CSprite::DrawRect() const {
    if (!hasPicture_) return {};
    Rect r = opaque_;
    // The second picture widens the area only when a transparent colour is in use; without one,
    // opaque_ already spans the whole cell.
    if (second_ && transparent_ != kNoTransparency)
        r = r.Union(OpaqueBounds(*second_, GetWidth(), GetHeight(), transparent_));
    // Moves the cell-relative bounds into room coordinates and clips them to the sprite's
    // rectangle.
    return r.Offset(x_, y_).Intersection(GetRect());
}

void CSprite::Render(CDIB &dest, const Rect &clip) const {
    if (!visible_ || !hasPicture_) return;
    const Rect r = GetRect().Intersection(clip);
    if (r.IsEmpty()) return;
    // The source point is the clip's offset inside the sprite plus the current cell's origin; e.g.
    // a sprite at x 100 showing column 2 of 40-wide cells, clipped from x 110, reads from source x
    // 10 + 80 = 90.
    CopyBits(dest, r.left, r.top, r.Width(), r.Height(), r.left - x_ + CellX(), r.top - y_ + CellY(), effect_,
             transparent_, second_.get());
}

bool CSprite::HitTest(int x, int y) const {
    if (!visible_ || !hasPicture_) return false;
    // The edges do not count: with x_ = 10 and width 20, only x from 11 to 29 can hit.
    if (!(x_ < x && x < x_ + GetWidth() && y_ < y && y < y_ + GetHeight())) return false;
    return Pixel(x - x_ + CellX(), y - y_ + CellY()) != transparent_;
}

void CSprite::SetPosition(int x, int y) {
    if (x == x_ && y == y_) return;
    const Rect before = DrawRect();
    x_ = x;
    y_ = y;
    // A position notice carries the old and the new rectangle, and the notifier marks both dirty.
    Notify(kNoticePosition, before, DrawRect());
}

void CSprite::SetDepth(int depth) {
    if (depth == depth_) return;
    depth_ = depth;
    // A depth notice makes the list re-sort this sprite before its area is marked dirty.
    Notify(kNoticeDepth, DrawRect());
}

void CSprite::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Notify(kNoticeCell, DrawRect());
}

void CSprite::SetEffect(int effect) {
    if (effect == effect_) return;
    effect_ = effect;
    Notify(kNoticeCell, DrawRect());
}

bool CSprite::LoadSecondPicture(std::string_view name, CImageBank *banks) {
    auto pic = std::make_unique<CDIB>();
    if (!pic->Load(name, banks)) return false;
    second_ = std::move(pic);
    // When loading fails, the current second picture stays and no notice is sent.
    Notify(kNoticeCell, DrawRect());
    return true;
}

void CSprite::DropSecondPicture() {
    if (!second_) return;
    // The area is taken while the second picture still counts, so everything it covered is
    // repainted.
    const Rect before = DrawRect();
    second_.reset();
    Notify(kNoticeCell, before);
}

void CSprite::Notify(int notice, const Rect &a, const Rect &b) {
    if (notify_) notify_->OnSpriteChange(*this, notice, a, b);
}

void CPhasedSprite::Initialise() {
    // A fresh picture is a single cell covering the whole image until SetCellRows or
    // SetCellColumns divides it.
    rows_ = columns_ = 1;
    row_ = column_ = 0;
    cellW_ = CDIB::GetWidth();
    cellH_ = CDIB::GetHeight();
    // The base Initialise runs last because ComputeOpaqueBounds needs the cell size set just
    // above.
    CSprite::Initialise();
}

bool CPhasedSprite::SetCellRows(int n) {
    // Cell size uses integer division: a picture 100 high with n = 3 gives 33-pixel cells, leaving
    // one pixel row outside every cell. An n larger than the height is refused.
    if (n <= 0 || CDIB::GetHeight() / n <= 0) return false;
    const Rect before = DrawRect();
    rows_ = n;
    cellH_ = CDIB::GetHeight() / n;
    row_ = 0;
    // The opaque bounds depend on the cell size, so they are recomputed before the new draw
    // rectangle is taken.
    ComputeOpaqueBounds();
    Notify(kNoticeCell, before.Union(DrawRect()));
    return true;
}

bool CPhasedSprite::SetCellColumns(int n) {
    if (n <= 0 || CDIB::GetWidth() / n <= 0) return false;
    const Rect before = DrawRect();
    columns_ = n;
    cellW_ = CDIB::GetWidth() / n;
    column_ = 0;
    ComputeOpaqueBounds();
    Notify(kNoticeCell, before.Union(DrawRect()));
    return true;
}

bool CPhasedSprite::SetCurrentRow(int r) {
    if (r < 0 || r >= rows_ || r == row_) return false;
    const int before = row_;
    row_ = r;
    // Only the pixels that differ between the old and the new cell are marked for repainting.
    Notify(kNoticeCell, CellChangeRect(before, column_));
    return true;
}

bool CPhasedSprite::SetCurrentColumn(int c) {
    if (c < 0 || c >= columns_ || c == column_) return false;
    const int before = column_;
    column_ = c;
    Notify(kNoticeCell, CellChangeRect(row_, before));
    return true;
}

Rect CPhasedSprite::CellChangeRect(int old_row, int old_column) const {
    // A hidden or picture-less sprite falls back to DrawRect, which is empty when there is no
    // picture.
    if (!hasPicture_ || !visible_) return DrawRect();
    // With a dissolve under way the second picture shows too: repaint all.
    if (second_ && effect_ != 0) return DrawRect();
    return CellDifference(*this, cellW_, cellH_, old_row, old_column, row_, column_)
        .Offset(x_, y_)
        .Intersection(GetRect());
}

bool CPhasedSprite::HitTest(int x, int y) const { return CSprite::HitTest(x, y); }

CSpriteList::CSpriteList(COSBView *view) : notifier_(this, view) {}

void CSpriteList::Insert(CSprite *sprite) {
    // The notifier is attached first, so every later change of this sprite reaches the view.
    sprite->SetNotificationObject(&notifier_);
    auto it = sprites_.begin();
    while (it != sprites_.end() && (*it)->GetDepth() < sprite->GetDepth()) ++it;
    sprites_.insert(it, sprite);
    notifier_.OnSpriteChange(*sprite, kNoticeCell, sprite->DrawRect(), {});
}

CSprite *CSpriteList::Remove(CSprite *sprite) {
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        if (*it == sprite) {
            sprites_.erase(it);
            // The area is marked after erasing, so the repaint no longer draws this sprite.
            // Detaching afterwards means its later changes reach no view.
            notifier_.OnSpriteChange(*sprite, kNoticeCell, sprite->DrawRect(), {});
            sprite->SetNotificationObject(nullptr);
            return sprite;
        }
    }
    return nullptr;
}

void CSpriteList::Reorder(CSprite *sprite) {
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        if (*it == sprite) {
            sprites_.erase(it);
            auto at = sprites_.begin();
            while (at != sprites_.end() && (*at)->GetDepth() < sprite->GetDepth()) ++at;
            sprites_.insert(at, sprite);
            return;
        }
    }
}

bool CSpriteList::Contains(const CSprite *sprite) const {
    for (const CSprite *s : sprites_)
        if (s == sprite) return true;
    return false;
}

void CSpriteList::Render(CDIB &dest, const Rect &clip) const {
    // Tail first: deeper sprites are painted first, so the smaller depths end on top.
    for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it) (*it)->Render(dest, clip);
}

CSprite *CSpriteList::HitTest(int x, int y) const {
    // Head first: the smallest depth, which is drawn on top, wins.
    for (CSprite *s : sprites_)
        if (s->HitTest(x, y)) return s;
    return nullptr;
}

void CSpriteList::ListNotify::OnSpriteChange(CSprite &sprite, int notice, const Rect &a, const Rect &b) {
    // Re-sorting happens even with no view, so a list built without one still keeps its order.
    if (notice & kNoticeDepth) list_->Reorder(&sprite);
    if (!view_) return;
    view_->AddDirty(a);
    // Only position notices carry a second rectangle worth marking.
    if (notice & kNoticePosition) view_->AddDirty(b);
}

}  // namespace pemi

// Sprites: 16-bit pictures with a position, a depth (smaller values in
// front) and a transparent colour taken from their top-left pixel, drawn
// over the background by the off-screen view.  A phased sprite shows one cell
// of a grid of equal cells.  Every change is reported to the list's
// notification object, which marks the affected rectangles dirty.
#pragma once

#include <list>
#include <memory>

#include "presentation/dib.h"

namespace pemi {

class CSprite;
class COSBView;

// Change notices: 1 depth (the sprite's rectangle), 2 position (old and new
// rectangle), 4 picture or cell (the sprite's rectangle).
enum SpriteNotice { kNoticeDepth = 1, kNoticePosition = 2, kNoticeCell = 4 };

class CSpriteNotify {
public:
    virtual ~CSpriteNotify() = default;
    virtual void OnSpriteChange(CSprite &sprite, int notice, const Rect &a, const Rect &b) = 0;
};

class CSprite : public CDIB {
public:
    CSprite();
    ~CSprite() override;

    // Loads the picture by name, then initialises (transparent colour from
    // the top-left pixel).  A picture that is not found leaves the sprite
    // without a picture: it then draws nothing and answers no hit test.
    bool Load(std::string_view name, CImageBank *banks = nullptr) override;
    bool LoadResource(std::string_view resource_name, CImageBank *banks = nullptr) override;
    virtual void Initialise();

    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetDepth() const { return depth_; }
    uint16_t Transparent() const { return transparent_; }
    bool Visible() const { return visible_; }
    bool HasPicture() const { return hasPicture_; }
    int Effect() const { return effect_; }
    const CDIB *Second() const { return second_.get(); }

    // Room rectangle of the sprite (its cell for a phased sprite).
    Rect GetRect() const override;
    // The part of GetRect that can hold visible pixels (any cell, and the
    // second picture): what a change of this sprite can repaint.
    Rect DrawRect() const;

    // Draws the part of the sprite inside `clip` into `dest`.
    void Render(CDIB &dest, const Rect &clip) const;
    // Strictly inside the rectangle and on a pixel that is not transparent.
    virtual bool HitTest(int x, int y) const;

    void SetPosition(int x, int y);
    void SetDepth(int depth);
    void SetVisible(bool visible);
    void SetEffect(int effect);
    // Has the view draw the sprite's rectangle again.
    void Redraw() { Notify(kNoticeCell, GetRect()); }
    void SetNotificationObject(CSpriteNotify *n) { notify_ = n; }
    // The dissolve target (Load of CDIB); false when it cannot be found.
    bool LoadSecondPicture(std::string_view name, CImageBank *banks = nullptr);
    void DropSecondPicture();

protected:
    void Notify(int notice, const Rect &a, const Rect &b = {});
    // Source offset of the current cell.
    virtual int CellX() const { return 0; }
    virtual int CellY() const { return 0; }
    void ComputeOpaqueBounds();

    int x_ = 0, y_ = 0, depth_ = 50;
    uint16_t transparent_ = kNoTransparency;
    bool visible_ = true;
    bool hasPicture_ = false;
    int effect_ = 0;
    std::unique_ptr<CDIB> second_;
    CSpriteNotify *notify_ = nullptr;
    Rect opaque_;  // within one cell, relative to the cell's top-left corner
};

class CPhasedSprite : public CSprite {
public:
    void Initialise() override;

    int GetWidth() const override { return cellW_; }
    int GetHeight() const override { return cellH_; }
    int GetCellRows() const { return rows_; }
    int GetCellColumns() const { return columns_; }
    int GetCurrentRow() const { return row_; }
    int GetCurrentColumn() const { return column_; }

    // n must be positive and give cells at least one pixel; the current row
    // (column) returns to 0.  False: nothing changes.
    bool SetCellRows(int n);
    bool SetCellColumns(int n);
    // Accepted only inside the grid and when it differs from the current one.
    bool SetCurrentRow(int r);
    bool SetCurrentColumn(int c);

    bool HitTest(int x, int y) const override;

protected:
    // What a change of cell repaints: where the old and the new cell differ.
    Rect CellChangeRect(int old_row, int old_column) const;
    int CellX() const override { return column_ * cellW_; }
    int CellY() const override { return row_ * cellH_; }

private:
    int rows_ = 1, columns_ = 1, row_ = 0, column_ = 0;
    int cellW_ = 0, cellH_ = 0;
};

// Sprites ordered by ascending depth from the head; drawn from the tail, so
// the smallest depth ends up in front.  The list does not own its sprites.
class CSpriteList {
public:
    explicit CSpriteList(COSBView *view = nullptr);

    // Gives the sprite the list's notifications and puts it before the first
    // sprite whose depth is greater or equal (a new equal depth goes in
    // front of the existing ones), else at the tail.
    void Insert(CSprite *sprite);
    CSprite *Remove(CSprite *sprite);
    void Reorder(CSprite *sprite);
    bool Contains(const CSprite *sprite) const;

    const std::list<CSprite *> &Sprites() const { return sprites_; }
    // Renders every visible sprite into `dest` inside `clip`, tail to head.
    void Render(CDIB &dest, const Rect &clip) const;
    // The topmost visible sprite under a point, or nothing.
    CSprite *HitTest(int x, int y) const;
    CSpriteNotify *Notification() { return &notifier_; }

private:
    class ListNotify : public CSpriteNotify {
    public:
        ListNotify(CSpriteList *list, COSBView *view) : list_(list), view_(view) {}
        void OnSpriteChange(CSprite &sprite, int notice, const Rect &a, const Rect &b) override;

    private:
        CSpriteList *list_;
        COSBView *view_;
    };
    std::list<CSprite *> sprites_;
    ListNotify notifier_;
};

}  // namespace pemi

// Rectangles in room coordinates: left and top inside, right and bottom
// outside, as the window system always counted them.
#pragma once

#include <algorithm>

namespace pemi {

struct Point {
    int x = 0, y = 0;
};

// Half-open: a rectangle from 0 to 10 covers pixels 0 to 9, so Contains excludes right and bottom.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Intersects(const Rect &o) const { return !Intersection(o).IsEmpty(); }
    Rect Intersection(const Rect &o) const {
        // Disjoint rectangles give an inverted result, which IsEmpty counts as empty; Intersects
        // relies on that.
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect Union(const Rect &o) const {
        // Empty sides are ignored: an empty {0,0,0,0} with {10,10,20,20} gives the latter, not
        // {0,0,20,20}.
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Compares coordinates, so two empty rectangles in different places are unequal.
    bool operator==(const Rect &o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

}  // namespace pemi

// The icon bar along the bottom of her room: schedule, address book, to-do
// list, launcher, main menu and settings.  An icon lights up under the
// pointer, shows a third look while its PIM window is open, and a click
// posts its command to the controller.  Icons are sprite holders that can
// also run a frame sequence.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/sprite.h"

namespace pemi {

class CWave;
class MessageTarget;

// A sprite with an optional frame sequence (x, y, depth, row, column, delay;
// a negative row ends it), a hit rectangle and a sound of its own, played when
// the second frame is reached.
class CSpriteActor {
public:
    struct Frame {
        int x, y, depth, row, column, delay;
        bool sound = false;  // plays the holder's sound when reached
    };

    CSpriteActor();
    ~CSpriteActor();

    // Loads the picture with its grid and places it at the first frame (or
    // at 0, 0, depth 0, cell 0, 0 without frames).
    bool Load(CSpriteList &list, const std::string &picture, int rows, int columns,
              std::vector<Frame> frames = {});
    // As Load, with the frame table given as six numbers a frame (x, y,
    // depth, row, column, delay), a hit rectangle, the sound file (a loose
    // WAVE file or its resource; empty: none) and a second picture for the
    // sprite (empty: none).
    bool LoadWithFrames(CSpriteList &list, const std::string &picture, int rows, int columns, int frame_count,
                        const int *frame_table, const Rect &hit, const std::string &sound_file,
                        const std::string &second_picture);
    void SetRect(const Rect &r) { rect_ = r; }
    bool ContainsPoint(Point p) const { return rect_.Contains(p); }
    // Cell, depth and position in one go (the view redraws what changed).
    void SetCell(int x, int y, int row, int column, int depth);
    void Start();
    void Stop();
    // Moves to the next frame; false (and stopped) at the end.
    bool NextFrame();
    bool Running() const { return running_; }
    // The delay of the frame on show (0 before the sequence runs).
    int FrameDelay() const { return delay_; }
    int CurrentFrame() const { return current_; }
    CPhasedSprite &Sprite() { return sprite_; }
    const CPhasedSprite &Sprite() const { return sprite_; }
    // The holder's sound (null when none was loaded).
    const CWave *Sound() const { return sound_.get(); }

private:
    void Apply(const Frame &f);

    CPhasedSprite sprite_;
    std::vector<Frame> frames_;
    int current_ = -1;
    int delay_ = 0;
    bool running_ = false;
    Rect rect_;
    std::unique_ptr<CWave> sound_;
};

class CIconBar {
public:
    static constexpr int kIcons = 6;
    // `window_open(k)` answers whether the PIM window of icon k (1-4) is open;
    // `pointer` where the pointer is now (room coordinates).
    CIconBar(CSpriteList &list, MessageTarget *controller, std::function<bool(int)> window_open,
             std::function<Point()> pointer = {});

    void Create();          // on first use: the bar's pictures into the room
    void Show(bool show);   // hidden: moved out of the room, not reacting
    // Sets the look of all six icons for the pointer at `p` (force: even
    // those whose hover state did not change).
    void UpdateIcons(bool force, Point p);
    // The same for the pointer where it is now.
    void UpdateIcons(bool force);
    // Posts the command of the icon under `p`; false when none (or hidden).
    bool ClickIcons(Point p);

    bool Shown() const { return shown_; }
    bool Enabled() const { return enabled_; }
    int Hovered() const { return hovered_; }
    int IconRow(int k) const { return icons_[k - 1].Sprite().GetCurrentRow(); }

    static const Rect &HotRect(int k);
    static int CommandOf(int k);

private:
    CSpriteList &list_;
    MessageTarget *controller_;
    std::function<bool(int)> windowOpen_;
    std::function<Point()> pointer_;
    CSprite background_;
    std::array<CSpriteActor, kIcons> icons_;
    bool created_ = false, shown_ = false, enabled_ = false;
    int hovered_ = 0;
};

}  // namespace pemi

/*
 * Drives the bottom icon bar and the sprite actors it is made of. Each CSpriteActor owns one
 * phased sprite inserted into the shared list and can step through a frame list, the caller timing
 * steps by FrameDelay. CIconBar puts a background and six actors into the room, switches each
 * icon's cell row between rest, pointer over it and window open, and turns a click in a hot
 * rectangle into a posted command. Public icon numbers run 1-6 and index the tables at k - 1.
 */
#include "presentation/icon_bar.h"

#include "life/protocol.h"
#include "pemi/messages.h"
#include "pemi/transcript.h"
#include "sound/wave.h"

namespace pemi {
namespace {

constexpr int kBarX = 5, kBarY = 428, kOutX = 640, kOutY = 480;

const char *const kPictures[CIconBar::kIcons] = {"BMPS\\ICON_SCH.BMP", "BMPS\\ICON_ADD.BMP", "BMPS\\ICON_TD.BMP",
                                                 "BMPS\\ICON_LUN.BMP", "BMPS\\ICON_CAL.BMP", "BMPS\\ICON_SYS.BMP"};
const Rect kHot[CIconBar::kIcons] = {{14, 440, 41, 462},  {55, 440, 80, 462},   {90, 440, 126, 462},
                                     {135, 440, 169, 462}, {175, 440, 205, 462}, {223, 440, 251, 467}};
// 行程表, 住址表, 行程管理, 登錄器, 主選單, Config
constexpr Command kCommands[CIconBar::kIcons] = {Command::CalendarIcon, Command::AddressIcon, Command::ToDoIcon,
                                                 Command::LauncherIcon, Command::CallHer,      Command::Settings};

}  // namespace

CSpriteActor::CSpriteActor() = default;
CSpriteActor::~CSpriteActor() = default;

bool CSpriteActor::Load(CSpriteList &list, const std::string &picture, int rows, int columns,
                        std::vector<Frame> frames) {
    // The grid, frames and first cell are set even when the picture fails to load; only the return
    // value tells.
    const bool ok = sprite_.Load(picture);
    sprite_.SetCellRows(rows);
    sprite_.SetCellColumns(columns);
    frames_ = std::move(frames);
    // The second frame carries the holder's sound.
    if (frames_.size() > 1) frames_[1].sound = true;
    if (!frames_.empty()) Apply(frames_.front());
    else SetCell(0, 0, 0, 0, 0);
    delay_ = 0;
    // Checked first so loading the same actor again does not insert its sprite twice.
    if (!list.Contains(&sprite_)) list.Insert(&sprite_);
    return ok;
}

bool CSpriteActor::LoadWithFrames(CSpriteList &list, const std::string &picture, int rows, int columns,
                                  int frame_count, const int *frame_table, const Rect &hit,
                                  const std::string &sound_file, const std::string &second_picture) {
    std::vector<Frame> frames;
    // Six ints per frame; a null table gives no frames.
    for (int i = 0; frame_table && i < frame_count; ++i) {
        const int *f = frame_table + 6 * i;
        frames.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    const bool ok = Load(list, picture, rows, columns, std::move(frames));
    // Any earlier sound is dropped; the new one is kept only if its file loads.
    sound_.reset();
    if (!sound_file.empty()) {
        auto wave = std::make_unique<CWave>();
        if (wave->LoadFile(sound_file)) sound_ = std::move(wave);
    }
    SetRect(hit);
    if (!second_picture.empty()) sprite_.LoadSecondPicture(second_picture);
    return ok;
}

void CSpriteActor::SetCell(int x, int y, int row, int column, int depth) {
    sprite_.SetCurrentRow(row);
    sprite_.SetCurrentColumn(column);
    sprite_.SetDepth(depth);
    sprite_.SetPosition(x, y);
}

void CSpriteActor::Apply(const Frame &f) {
    SetCell(f.x, f.y, f.row, f.column, f.depth);
    delay_ = f.delay;
}

void CSpriteActor::Start() {
    if (frames_.empty()) return;
    current_ = 0;
    running_ = true;
    Apply(frames_.front());
    sprite_.Redraw();
}

void CSpriteActor::Stop() {
    sprite_.Redraw();
    running_ = false;
    current_ = -1;
}

bool CSpriteActor::NextFrame() {
    if (!running_) return false;
    ++current_;
    // Ends past the last frame or at one with a negative row, calling Stop so current_ returns to
    // -1.
    if (current_ >= static_cast<int>(frames_.size()) || frames_[current_].row < 0) {
        Stop();
        return false;
    }
    const Frame &f = frames_[current_];
    if (f.sound && sound_) sound_->Play();
    Apply(f);
    sprite_.Redraw();
    return true;
}

CIconBar::CIconBar(CSpriteList &list, MessageTarget *controller, std::function<bool(int)> window_open,
                   std::function<Point()> pointer)
    : list_(list), controller_(controller), windowOpen_(std::move(window_open)), pointer_(std::move(pointer)) {}

const Rect &CIconBar::HotRect(int k) { return kHot[k - 1]; }
int CIconBar::CommandOf(int k) { return ToInt(kCommands[k - 1]); }

void CIconBar::Create() {
    // created_ is set before Show(true), which calls Create again; the flag makes that call return
    // at once.
    if (created_) return;
    created_ = true;
    if (background_.Load("BMPS\\ICON_B.BMP")) {
        background_.SetDepth(50);
        background_.SetPosition(kBarX, kBarY);
        list_.Insert(&background_);
    }
    for (int k = 0; k < kIcons; ++k) {
        // Three rows, one column: rows 0, 1, 2 are the rest, lit and open looks set by
        // UpdateIcons; all six icons share the bar origin.
        icons_[k].Load(list_, kPictures[k], 3, 1);
        icons_[k].SetRect(kHot[k]);
        icons_[k].SetCell(kBarX, kBarY, 0, 0, 40);
    }
    Show(true);
}

void CIconBar::Show(bool show) {
    if (show) {
        Create();
        background_.SetDepth(50);
        background_.SetPosition(kBarX, kBarY);
        shown_ = true;
        for (CSpriteActor &icon : icons_) icon.Sprite().SetPosition(kBarX, kBarY);
        enabled_ = true;
    } else {
        // 640, 480 is the bottom-right corner of the 640 x 480 room, outside it; enabled_ false
        // makes UpdateIcons and ClickIcons do nothing.
        for (CSpriteActor &icon : icons_) icon.Sprite().SetPosition(kOutX, kOutY);
        background_.SetPosition(kOutX, kOutY);
        enabled_ = false;
        shown_ = false;
    }
}

void CIconBar::UpdateIcons(bool force, Point p) {
    if (!enabled_) return;
    int under = 0;
    for (int k = 1; k <= kIcons; ++k) {
        // Only icons 1-4 ask about a window, so 5 and 6 never show row 2.
        const bool open = k <= 4 && windowOpen_ && windowOpen_(k);
        if (kHot[k - 1].Contains(p)) {
            // Without force only changes are set: moving from icon 2 to 3 sets 3 to row 1 and 2
            // back to row 0, leaving the rest.
            if (force || k != hovered_) icons_[k - 1].SetCell(kBarX, kBarY, open ? 2 : 1, 0, 40);
            under = k;
        } else if (force || k == hovered_) {
            icons_[k - 1].SetCell(kBarX, kBarY, open ? 2 : 0, 0, 40);
        }
    }
    hovered_ = under;
}

// No pointer source gives (-1, -1), inside no hot rectangle, so every icon drops to its rest or
// open look.
void CIconBar::UpdateIcons(bool force) { UpdateIcons(force, pointer_ ? pointer_() : Point{-1, -1}); }

bool CIconBar::ClickIcons(Point p) {
    if (!enabled_) return false;
    for (int k = 1; k <= kIcons; ++k) {
        if (kHot[k - 1].Contains(p)) {
            // Logged before posting; true is returned even without a controller.
            Transcript("posted", std::to_string(ToInt(kCommands[k - 1])));
            if (controller_) controller_->PostCommand(ToInt(kCommands[k - 1]));
            return true;
        }
    }
    return false;
}

}  // namespace pemi

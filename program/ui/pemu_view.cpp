#include "ui/pemu_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cstring>

#include "character/character.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "text/story_flags.h"
#include "ui/main_frame.h"

namespace pemi {
namespace {

constexpr uint32_t kFlushMessage = kWmUser + 1;  // compose and show what is dirty
constexpr int kAnimationTimer = 1;

}  // namespace

CPemuView::CPemuView(CMainFrame *frame, std::string command_line)
    : QWidget(frame), frame_(frame), commandLine_(std::move(command_line)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    RegisterWindowTarget(static_cast<QWidget *>(this), this);
    tickClock_.start();
    flags_ = std::make_unique<CStoryFlags>(&frame_->Registry());
    character_ = std::make_unique<CCharacter>(*this, sprites_, &frame_->Registry(), flags_.get());
}

CPemuView::~CPemuView() {
    KillTimer(kAnimationTimer);
    character_.reset();
    UnregisterWindowTarget(static_cast<QWidget *>(this));
}

void CPemuView::InitialUpdate() {
    flags_->Load();
    character_->Condition().Load(frame_->Registry());
    SetBackground("BMPS\\ROOM_11.BMP", 0);
    character_->Place();
    character_->ShowResting(true, false, false);
    SetTimer(kAnimationTimer, 50);
}

bool CPemuView::MayClose() { return WaitDepth() == 0; }

void CPemuView::PrepareClose() {}

void CPemuView::FrameStateChanged(bool) {}

bool CPemuView::SetBackground(const std::string &picture, int effect) {
    if (!background_.Load(picture)) return false;
    backgroundName_ = picture;
    character_->background = picture;
    TranscriptBig5("background", picture + (effect ? " effect " + std::to_string(effect) : std::string()));
    if (Buffer().GetWidth() != background_.GetWidth() || Buffer().GetHeight() != background_.GetHeight())
        CreateBuffer(background_, false);
    Rect all = Buffer().GetRect();
    Render(all, effect);
    DrawBuffer(all);
    return true;
}

void CPemuView::Render(const Rect &r, int effect) {
    background_.CopyBits(Buffer(), r.left, r.top, r.Width(), r.Height(), r.left, r.top, effect, kNoTransparency,
                         nullptr);
    if (effect == 0) sprites_.Render(Buffer(), r);
}

void CPemuView::DirtyAdded() {
    if (flushPosted_) return;
    flushPosted_ = true;
    Post(kFlushMessage);
}

void CPemuView::Present(const Rect &r) {
    QRegion region(r.left, r.top, r.Width(), r.Height());
    const Rect &ex = Excluded();
    if (!ex.IsEmpty()) region -= QRegion(ex.left, ex.top, ex.Width(), ex.Height());
    update(region);
}

void CPemuView::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    const CDIB &buf = Buffer();
    const QRect area = e->rect().intersected(QRect(0, 0, buf.GetWidth(), buf.GetHeight()));
    if (area.isEmpty()) return;
    // The buffer is bottom-up; copy the rows of the area top-down.
    QImage part(area.width(), area.height(), QImage::Format_RGB555);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(part.scanLine(y), buf.Row(area.top() + y) + area.left(), static_cast<size_t>(area.width()) * 2);
    p.drawImage(area.topLeft(), part);
}

void CPemuView::mousePressEvent(QMouseEvent *) {}

intptr_t CPemuView::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t) {
    if (msg == kFlushMessage) {
        flushPosted_ = false;
        RenderAndDrawDirty();
        return 0;
    }
    if (msg == kWmTimer && wparam == kAnimationTimer) {
        character_->AnimationTick(tickClock_.elapsed());
        return 0;
    }
    return 0;
}

bool CPemuView::IsIdle() const { return WaitDepth() == 0 && !character_->AnySlotAnimating(); }

}  // namespace pemi

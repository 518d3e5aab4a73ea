/*
 * Shows the room's picture buffer scaled to the screen's device pixel ratio, and passes mouse
 * presses, pointer moves, leaving and plain keys to the controller's room input. Nothing is
 * painted or passed on until Attach, which also installs the room's present callback: each changed
 * room rectangle becomes an update region. With PEMI_FIRST_FRAME_FILE set, the time of the first
 * paint is written to that file.
 */
#include "ui/pemu_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "life/controller.h"
#include "life/room_input.h"
#include "pemi/timebase.h"
#include "presentation/device_scale.h"
#include "presentation/room.h"
#include "ui/balloon_stage.h"

namespace pemi {

CPemuView::CPemuView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (const char *file = std::getenv("PEMI_FIRST_FRAME_FILE")) firstFrameFile_ = file;
}

void CPemuView::Attach(CRoom *room, CController *controller, CBalloonStage *stage) {
    room_ = room;
    controller_ = controller;
    stage_ = stage;
    // The changed rectangle minus the room's Excluded rectangle is what gets repainted. An empty
    // Excluded leaves the whole rectangle.
    room_->present = [this](const Rect &r) {
        QRegion region(r.left, r.top, r.Width(), r.Height());
        const Rect &ex = room_->Excluded();
        if (!ex.IsEmpty()) region -= QRegion(ex.left, ex.top, ex.Width(), ex.Height());
        update(region);
    };
}

void CPemuView::NoteFirstFrame() {
    // When the first frame was painted, for the start-up benchmark: the time
    // is taken now, the file written once the paint is over.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const long long ns = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    // The file name is copied into the call, so the write needs nothing from the view once the
    // paint is over.
    PostCall([file = firstFrameFile_, ns] {
        if (FILE *f = std::fopen(file.c_str(), "w")) {
            std::fprintf(f, "%lld\n", ns);
            std::fclose(f);
        }
    });
}

void CPemuView::paintEvent(QPaintEvent *e) {
    if (!firstPainted_) {
        firstPainted_ = true;
        if (!firstFrameFile_.empty()) NoteFirstFrame();
    }
    if (!room_) return;
    QPainter p(this);
    // On a high-density screen the art is scaled by whole device pixels
    // (nearest neighbour); balloons and their text draw at full resolution.
    QPoint at;
    const QImage part = RoomImage(room_->Buffer(), e->rect(), devicePixelRatioF(), &at);
    if (part.isNull()) return;
    // at is in device pixels. Dividing by the image's ratio brings it back to the logical
    // coordinates the painter uses.
    p.drawImage(QPointF(at) / part.devicePixelRatio(), part);
    if (outlineHotSpots_) {
        p.setPen(QColor(255, 0, 0));
        // A rectangle drawn with a pen covers one pixel more than its size, hence the minus one on
        // each side.
        for (const HotSpotRect &h : HotSpotRects())
            p.drawRect(h.rect.left, h.rect.top, h.rect.Width() - 1, h.rect.Height() - 1);
    }
}

QImage RoomImage(const CDIB &room, const QRect &logical, qreal dpr, QPoint *device_left_top) {
    const Rect whole = DeviceRect({0, 0, room.GetWidth(), room.GetHeight()}, dpr);
    // QRect's right and bottom are inclusive, hence the +1. The result is clipped to the room, and
    // an empty part gives a null image that paintEvent skips.
    const Rect device =
        DeviceRect({logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1}, dpr).Intersection(whole);
    if (device.IsEmpty()) return {};
    QImage image(device.Width(), device.Height(), QImage::Format_RGB555);
    ScaleNearest(room, device, dpr, reinterpret_cast<uint16_t *>(image.bits()), static_cast<int>(image.bytesPerLine()));
    image.setDevicePixelRatio(dpr);
    *device_left_top = {device.left, device.top};
    return image;
}

void CPemuView::mousePressEvent(QMouseEvent *e) {
    // Presses wait for Attach and for the stage to allow view input, while moves and leaving are
    // not gated by the stage. Only the left and right buttons count.
    if (!controller_ || !stage_->ViewInputEnabled()) return;
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton) controller_->Input().Click({pt.x(), pt.y()});
    else if (e->button() == Qt::RightButton) controller_->Input().RightClick({pt.x(), pt.y()});
}

void CPemuView::leaveEvent(QEvent *e) {
    if (controller_) controller_->Input().Leave();
    QWidget::leaveEvent(e);
}

void CPemuView::mouseMoveEvent(QMouseEvent *e) {
    if (controller_) {
        const QPoint pt = e->position().toPoint();
        controller_->Input().Move({pt.x(), pt.y()});
    }
    QWidget::mouseMoveEvent(e);
}

void CPemuView::keyPressEvent(QKeyEvent *e) {
    const QString text = e->text();
    // Only a single character below 0x80 is forwarded. Arrows, modifiers and any other text go to
    // QWidget.
    if (!controller_ || text.size() != 1 || text[0].unicode() >= 0x80) return QWidget::keyPressEvent(e);
    controller_->Input().Key(static_cast<char>(text[0].unicode()));
}

}  // namespace pemi

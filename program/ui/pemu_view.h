// The room view: the main window's only child.  It shows the room's 16-bit
// buffer (repainting only what changed) and forwards the user's clicks, the
// pointer and keys to her life.  Her behaviour lives in program/life.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>

namespace pemi {

class CRoom;
class CController;
class CBalloonStage;
class CDIB;

// The part of the room under `logical` (room coordinates) as the screen
// shows it at `dpr` device pixels per room pixel: nearest-neighbour art at
// device resolution, with that ratio set on the image.  `device_left_top`
// receives where it goes, in device pixels.
QImage RoomImage(const CDIB &room, const QRect &logical, qreal dpr, QPoint *device_left_top);

class CPemuView : public QWidget {
    Q_OBJECT
public:
    explicit CPemuView(QWidget *parent);
    void Attach(CRoom *room, CController *controller, CBalloonStage *stage);
    // Outlines the room's hot spots over the picture (a switch for finding
    // where the objects of a room picture must be).
    void SetOutlineHotSpots(bool on) { outlineHotSpots_ = on; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void NoteFirstFrame();

    CRoom *room_ = nullptr;
    CController *controller_ = nullptr;
    CBalloonStage *stage_ = nullptr;
    std::string firstFrameFile_;  // for the start-up benchmark
    bool firstPainted_ = false;
    bool outlineHotSpots_ = false;
};

}  // namespace pemi

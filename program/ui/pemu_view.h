// The room view: the main window's only child.  It shows the room's 16-bit
// buffer (repainting only what changed) and forwards the user's clicks, the
// pointer and keys to her life.  Her behaviour lives in program/life.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

namespace pemi {

class CRoom;
class CController;
class CBalloonStage;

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

// The controller view: draws the room through the off-screen view and takes
// the commands and requests that drive her life.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "pemi/messages.h"
#include "presentation/dib.h"
#include "presentation/osb_view.h"
#include "presentation/sprite.h"

namespace pemi {

class CMainFrame;
class CCharacter;
class CLineTable;
class CStoryFlags;

class CPemuView : public QWidget, public COSBView, public MessageTarget {
    Q_OBJECT
public:
    CPemuView(CMainFrame *frame, std::string command_line);
    ~CPemuView() override;

    void InitialUpdate();
    // The close request: false while she is busy (the frame then refuses).
    bool MayClose();
    void PrepareClose();
    void FrameStateChanged(bool minimised);

    // Shows a room picture ("BMPS\ROOM_11.BMP") with a background effect.
    bool SetBackground(const std::string &picture, int effect);
    const std::string &BackgroundName() const { return backgroundName_; }

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;
    void Render(const Rect &r, int effect) override;

    // True when nothing is under way but waiting for the user.
    bool IsIdle() const;

    CCharacter &Character() { return *character_; }

protected:
    void Present(const Rect &r) override;
    void DirtyAdded() override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    CMainFrame *frame_;
    std::string commandLine_;
    CDIB background_;
    std::string backgroundName_;
    CSpriteList sprites_{this};
    std::unique_ptr<CStoryFlags> flags_;
    std::unique_ptr<CCharacter> character_;
    bool flushPosted_ = false;
    QElapsedTimer tickClock_;
};

}  // namespace pemi

// The scene panel: the window in which a scene is read.  A strip of 520 x
// 115 pixels over the bottom (or the top) of her room shows three lines of
// the running script, or its answers with the one under the pointer
// highlighted; a click (or Enter) goes on, a click on an answer picks it,
// Escape ends the scene.  It is a balloon like the others: closing every
// balloon closes it, and its ending mark brings her letter when she leaves.
#pragma once

#include "conversations/balloon_dialog.h"
#include "life/scene_run.h"
#include "life/stage.h"

namespace pemi {

class CScenePanel : public CBalloonDialog {
public:
    CScenePanel(int dialog, BalloonHost *host, CSceneRun &run, SceneWorld &world, ScenePlacement placement);

    static constexpr int kWidth = 520, kHeight = 115;
    // Busy by itself only while a voice of the scene is heard: afterwards it
    // waits for the user.
    bool WorkingByItself() const override { return view_ && view_->VoicePlaying(); }
    // The rectangle of display line i (0-2), in panel coordinates.
    static QRect LineRect(int i);

protected:
    void OnInit() override;
    bool OnCommand(int id) override;
    void OnTimer(int id) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Runs the script on to the next text, answers or end.
    void Advance();
    int LineAt(const QPoint &p) const;

    CSceneRun &run_;
    SceneWorld &world_;
    ScenePlacement placement_;
    int steps_ = 0;  // texts and answers shown so far (the tester watches it)
};

}  // namespace pemi

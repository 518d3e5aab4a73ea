/*
 * Runs one album visit for the ShowAlbum command. It checks her friendship and a busy flag, parses
 * TEXT_ALBAM into a scene player, and offers the available labels in CAlbumViewer, a balloon that
 * paints one page of thumbnails over the saved geometry of its hidden placeholder controls. A
 * confirmed pick ends the viewer with 1. ShowAlbum then plays that label's section, reads the
 * table again and opens a new viewer on the same page, and it repeats until an answer other than
 * 1. The busy flag stays set for the whole visit.
 */
#include "extras/album.h"

#include <QMap>
#include <QMouseEvent>
#include <QPainter>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversations/balloon_controls.h"
#include "conversations/balloon_dialog.h"
#include "extras/album_pages.h"
#include "extras/extras_templates.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/scene_player.h"
#include "pemi/big5.h"
#include "pemi/transcript.h"
#include "presentation/dib.h"

namespace pemi {
namespace {

constexpr int kThumbWidth = 110, kThumbHeight = 85;
constexpr int kNextPage = 1193, kPreviousPage = 3;
// Page 0 has five entries and every other page six; these arrays map an entry's position on its
// page to the control whose rectangle it takes.
constexpr int kPageZeroSlots[] = {1743, 1738, 1741, 1739, 1742};
constexpr int kPageSlots[] = {1737, 1738, 1739, 1740, 1741, 1742};

// The album viewer: the thumbnails of one page in the places of its hidden
// statics, the page arrows in the places of its hidden page buttons.
class CAlbumViewer : public CBalloonDialog {
public:
    CAlbumViewer(BalloonHost *host, CImageBank *banks, std::vector<std::string> available, std::string line,
                 bool next_mode, int remembered_page)
        : CBalloonDialog(318, host, nullptr, std::move(line)),
          banks_(banks),
          available_(std::move(available)),
          pages_(available_),
          nextMode_(next_mode),
          page_(pages_.Start(remembered_page)) {}

    int Page() const { return page_; }
    // The picked label (after confirm).
    const std::string &Picked() const { return pickedLabel_; }

protected:
    void OnInit() override {
        EnableControl(1, false);
        if (nextMode_) SetControlText(2, Big5("算了"));
        // Each placeholder's rectangle is saved before the control is hidden; painting and hit
        // testing use only these saved rectangles.
        for (int id : {1737, 1738, 1739, 1740, 1741, 1742, 1743, kNextPage, kPreviousPage}) {
            if (QWidget *w = Control(id)) {
                rects_[id] = w->geometry();
                w->hide();
            }
        }
        ShowPage(page_);
    }
    void showEvent(QShowEvent *e) override {
        CBalloonDialog::showEvent(e);
        // The balloon is moved only on its first show, so later shows do not shift it again.
        if (placed_) return;
        placed_ = true;
        // 10 pixels lower, the left edge 18 pixels in from the main window's.
        const QWidget *main = Host() && Host()->HostWindow() ? Host()->HostWindow()->window() : nullptr;
        move(main ? main->frameGeometry().left() + 18 : x(), y() + 10);
    }
    bool OnCommand(int id) override {
        if (id == kNextPage || id == kPreviousPage) {
            ShowPage(id == kNextPage ? pages_.Next(page_) : pages_.Previous(page_));
            return true;
        }
        return CBalloonDialog::OnCommand(id);
    }
    void OnOk() override {
        // A pick made on another page does not confirm: after a page turn, OK needs a pick on the
        // page in view.
        if (picked_ < 0 || !OnPage(picked_)) return;
        pickedLabel_ = AlbumLabel(picked_);
        EndWith(1);
    }
    void paintEvent(QPaintEvent *e) override {
        CBalloonDialog::paintEvent(e);
        QPainter p(this);
        const std::vector<int> entries = AlbumPageEntries(page_);
        for (size_t i = 0; i < entries.size(); ++i) {
            const QRect slot = SlotRect(i);
            const int entry = entries[i];
            if (!pages_.Available(entry)) {
                p.drawPixmap(slot.left(), slot.top(), kThumbWidth, kThumbHeight, ProgramBitmap(964));
                continue;
            }
            const QImage &thumb = Thumbnail(entry, entry == picked_);
            // The thumbnail sits 5 pixels right and 4 pixels down inside its slot.
            if (!thumb.isNull()) p.drawImage(QRect(slot.left() + 5, slot.top() + 4, kThumbWidth, kThumbHeight), thumb);
        }
        const QRect next = rects_.value(kNextPage), previous = rects_.value(kPreviousPage);
        p.drawPixmap(next.left(), next.top(), ProgramBitmap(330));
        p.drawPixmap(previous.right() + 1 - 20, previous.top(), ProgramBitmap(328));
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (!InputBlocked()) Clicked(e->position().toPoint(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (!InputBlocked()) Clicked(e->position().toPoint(), true);
    }

private:
    QRect SlotRect(size_t i) const {
        // i must be below 5 on page 0 and below 6 elsewhere, which the sizes returned by
        // AlbumPageEntries keep.
        const int id = page_ == 0 ? kPageZeroSlots[i] : kPageSlots[i];
        return rects_.value(id);
    }
    bool OnPage(int entry) const {
        for (int e : AlbumPageEntries(page_))
            if (e == entry) return true;
        return false;
    }
    void ShowPage(int page) {
        page_ = page;
        // OK is checked again because the picked entry may not be on the new page.
        EnableControl(1, picked_ >= 0 && OnPage(picked_));
        Transcript("album-page", std::to_string(page_));
        update();
    }
    void Clicked(QPoint at, bool confirm) {
        if (rects_.value(kNextPage).contains(at)) {
            // The arrows are posted as commands, so page turns go through OnCommand like button
            // presses.
            Post(kWmCommand, kNextPage, 0);
            return;
        }
        if (rects_.value(kPreviousPage).contains(at)) {
            Post(kWmCommand, kPreviousPage, 0);
            return;
        }
        const std::vector<int> entries = AlbumPageEntries(page_);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!SlotRect(i).contains(at) || !pages_.Available(entries[i])) continue;
            picked_ = entries[i];
            Transcript("album-pick", AlbumLabel(picked_));
            EnableControl(1, true);
            update();
            // A double click picks and confirms at once, through the same OnOk check.
            if (confirm) OnOk();
            return;
        }
    }
    const QImage &Thumbnail(int entry, bool picked) {
        // Each entry has two cached images, plain and picked; a failed load is cached as a null
        // image, so it is not retried and nothing is drawn for it.
        const int key = entry * 2 + (picked ? 1 : 0);
        auto it = thumbs_.find(key);
        if (it != thumbs_.end()) return it->second;
        CDIB dib;
        QImage image;
        if (dib.Load(AlbumThumbnail(entry, picked), banks_)) image = DibToImage(dib);
        return thumbs_[key] = image;
    }

    CImageBank *banks_;
    std::vector<std::string> available_;
    CAlbumPages pages_;
    bool nextMode_;
    int page_;
    int picked_ = -1;
    std::string pickedLabel_;
    QMap<int, QRect> rects_;
    std::map<int, QImage> thumbs_;
    bool placed_ = false;
};

}  // namespace

CAlbum::CAlbum(CLife &life, BalloonHost &host) : life_(life), host_(host) {
    AddExtrasTemplates();
    life.dispatcher.On(Command::ShowAlbum, [this] { ShowAlbum(); });
}

int CAlbum::ShowAlbum() {
    CLife &l = life_;
    // 1.
    if (l.character.Condition().Friendship() < 0) {
        l.Say("[05X]");
        return 2;
    }
    // 2-6. The minute checks wait while the album is open, whichever way it ends.
    if (l.run.albumBusy) return 2;
    l.run.albumBusy = true;
    struct Busy {
        CLife &l;
        ~Busy() { l.run.albumBusy = false; }
    } busy{l};
    CScenePlayer player(l, dialog::kScenePanelAlbum);
    std::optional<std::string> script = l.svc.tables("TEXT_ALBAM");
    if (!script || !player.ParseScript(*script)) return 2;
    auto flagSet = [&l](std::string_view name) { return l.flags.TestFlags(name); };
    std::vector<std::string> available = AvailableAlbumLabels(*script, flagSet);
    if (available.empty()) {
        l.Say(Big5("[05X]一張都看不到的時候"));
        return 2;
    }
    l.Say(Big5("[06X]＞可以看相簿的時候"));
    auto viewer = std::make_unique<CAlbumViewer>(&host_, l.svc.pictures, available, std::string(), false, 0);
    int result = viewer->RunModal();
    if (result != 1) {
        // Her cancel line is skipped while the stage is being dismissed.
        if (!l.stage.Dismissing()) l.Say(Big5("[08X]＞算了"));
        return result;
    }
    while (result == 1) {
        l.PauseRoom();
        player.PlayLabel(viewer->Picked(), ScenePlacement::Bottom);
        l.ResumeRoom();
        // The page is kept so the next viewer opens where the pick was made; CAlbumPages::Start
        // falls back to the first page if the kept one is out of range.
        const int page = viewer->Page();
        // Playing used up the script: again, with the flags as they are now.
        script = l.svc.tables("TEXT_ALBAM");
        if (!script || !player.ParseScript(*script)) return 2;
        available = AvailableAlbumLabels(*script, flagSet);
        viewer = std::make_unique<CAlbumViewer>(&host_, l.svc.pictures, available,
                                                Big5("[07X]＞看下一張圖時的聲音"), true, page);
        l.Say(Big5("[07X]＞可以看相簿的時候"));
        result = viewer->RunModal();
        if (result != 1 && !l.stage.Dismissing()) l.Say(Big5("[08X]＞算了"));
    }
    return result;
}

}  // namespace pemi

/*
 * Carries out the launcher's add, change, delete and open answers as talk balloons with the user.
 * The constructor registers four handlers on the secretary. Each handler runs modal CTalkBalloons
 * on the stack, whose lambdas capture the balloon and the local results by reference until
 * RunModal returns. Add checks a dropped file through KeepablePath, then asks in child balloons
 * whether to show the file name and what comment to keep. Change asks only the questions its check
 * boxes pick. Each outcome, written or not, is spoken through life_.Say.
 */
#include "conversations/launcher_talk.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

#include "PemiPim.h"
#include "conversations/balloon_controls.h"
#include "conversations/talk_balloon.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_dispatch.h"
#include "pemi/big5.h"
#include "pemi/paths.h"
#include "pemi/qt_bridge.h"
#include "pim_text.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

constexpr int kMaxEntries = 15;
// The path field's size less one byte: the most bytes a kept path may use.
constexpr int kPathBytes = static_cast<int>(sizeof(PimLaunchItem::path)) - 1;

// A launcher path that is not a link: where it lies (relative and
// backslashed names resolve as the program's own do).
bool PathExists(const std::string &big5) {
    const QString path = ToQString(big5);
    // A link counts as present without any check.
    if (path.contains(QStringLiteral("://")) || path.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return true;  // a link: the desktop decides
    // An absolute path is checked as it stands; any other path goes through LocalPath first.
    return QFileInfo::exists(path.startsWith(QLatin1Char('/')) ? path : ToQString(LocalPath(big5)));
}

}  // namespace

bool KeepablePath(const QString &path, std::string *big5, std::string *why) {
    // The round trip back to QString must give the same path, so a name that Big5 can only
    // approximate is refused rather than stored changed.
    if (!FromQString(path, big5) || ToQString(*big5) != path) {
        *why = Big5("這個檔名有我寫不出來的字……換個名字再給我好嗎？");
        return false;
    }
    if (static_cast<int>(big5->size()) > kPathBytes) {
        *why = Big5("這個檔案放得太深了，路徑長得我記不下來……");
        return false;
    }
    if (!QFileInfo::exists(path)) {
        *why = Big5("咦？這個檔案找不到耶……");
        return false;
    }
    return true;
}

CLauncherTalk::CLauncherTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host)
    : life_(life), secretary_(secretary), host_(host) {
    using namespace answer;
    // The handlers capture this, so the object must outlive the secretary's use of them.
    secretary.OnAnswer(4, kAddLaunch, [this] { Add(); });
    secretary.OnAnswer(4, kChangeLaunch, [this] { Change(); });
    secretary.OnAnswer(4, kDeleteLaunch, [this] { Delete(); });
    secretary.OnAnswer(4, kOpenLaunch, [this] { Open(); });
}

int CLauncherTalk::AskShowName(CTalkBalloon &owner, const char *code, bool later, int *flag) {
    CTalkBalloon b(dialog::kLaunchShowName, &host_, &owner, Big5(code));
    b.onCommand = [&](int id) {
        if (NeverMindAt(b, id, later)) return true;
        // Only the two name answers end the balloon with 1; any other id returns false, as not
        // handled here.
        if (id != answer::kShowName && id != answer::kHideName) return false;
        *flag = id == answer::kShowName ? 1 : 0;
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false);
}

int CLauncherTalk::AskComment(CTalkBalloon &owner, const char *code, bool later, std::string *name) {
    CTalkBalloon b(dialog::kLaunchComment, &host_, &owner, Big5(code));
    b.onInit = [&] {
        b.SetControlText(control::kComment, *name);
        // OK stays disabled while the comment is blank, with wide spaces counting as blank, both
        // at the start and after each change.
        b.EnableControl(answer::kOk, !b.ControlBlank(control::kComment));
    };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, !b.ControlBlank(control::kComment)); };
    b.onCommand = [&](int id) {
        if (NeverMindAt(b, id, later)) return true;
        if (id == answer::kOk) *name = b.ControlText(control::kComment);
        return false;
    };
    return b.RunModal(false);
}

int CLauncherTalk::AskOrder(CTalkBalloon &owner, int *order) {
    // At least 1, so the range is 1 to 1 even when the count reads zero.
    const int count = std::max(1, GetPimLauncharCount());
    CTalkBalloon b(dialog::kLaunchOrder, &host_, &owner);
    b.onInit = [&] {
        if (CCarrySpin *spin = b.AttachSpinner(control::kOrderSpin, control::kComment, nullptr, *order)) {
            spin->SetRange(1, count, -1);
            spin->Clamp(*order);
        }
    };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        int n = 0;
        // ReadNumber admits 0, which becomes 1 below: with 5 entries, 7 is refused and 0 is kept
        // as place 1.
        if (!b.ReadNumber(control::kComment, &n) || n > count) {
            b.Refuse(Big5("請輸入 1 到 " + std::to_string(count) + " 的數字"), control::kComment);
            return true;
        }
        *order = std::max(1, n);
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false);
}

void CLauncherTalk::Add() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    // The limit is checked before any balloon opens.
    if (GetPimLauncharCount() >= kMaxEntries) {
        life_.Say(Big5("登錄器已經放滿十五個了……先刪掉一個再給我吧。"));
        return;
    }
    std::string path, name;
    int flag = 0;
    CTalkBalloon b(dialog::kLaunchDrop, &host_);
    QLabel *icon = nullptr;
    b.onInit = [&] {
        b.EnableControl(kOk, false);
        // The file's icon takes the place of 1158.
        QWidget *place = b.Control(control::kIconPlace);
        icon = new QLabel(&b);
        icon->setGeometry(place->geometry());
        place->hide();
    };
    b.onChange = [&](int id) {
        auto *frame = qobject_cast<CDropFrame *>(b.Control(control::kDropFrame));
        if (id != control::kDropFrame || !frame || frame->Dropped().isEmpty()) return;
        const QUrl first = frame->Dropped().front();  // of several, the first
        std::string big5, why;
        if (!first.isLocalFile()) {
            b.Refuse(Big5("這不是電腦裡的檔案耶……我只收得下檔案或資料夾。"));
            return;
        }
        const QString local = QFileInfo(first.toLocalFile()).absoluteFilePath();
        if (!KeepablePath(local, &big5, &why)) {
            b.Refuse(why);
            return;
        }
        const QFileInfo file(local);
        path = big5;
        // The entry's name is the file name without its last suffix, such as report.tar for
        // report.tar.gz, falling back to the full name when that is empty, as for .bashrc.
        FromQString(file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName(), &name);
        std::string label;
        FromQString(file.fileName(), &label);
        b.SetControlText(control::kFileLabel, label);
        icon->setPixmap(QFileIconProvider().icon(file).pixmap(icon->size()));
        // OK is enabled only after a drop passes every check; a refused drop leaves any file
        // accepted earlier in place.
        b.EnableControl(kOk, true);
    };
    b.onCommand = [&](int id) {
        if (id != kOk) return false;
        b.HideBalloon();
        // The main balloon hides while its child questions run; the comment is asked only after
        // the name question was answered with 1.
        int r = AskShowName(b, "[03L]", false, &flag);
        if (r == 1) r = AskComment(b, "[04L]", true, &name);
        // The answer is kOk only when every question that was asked returned 1.
        b.EndWith(r == 1 ? kOk : kCancel);
        return true;
    };
    if (b.RunModal(false) != kOk) return;
    // Value-initialised, so every field not set below is zero.
    PimLaunchItem item{};
    pim::CopyField(item.path, path);
    pim::CopyField(item.name, name);
    item.show_file = flag;
    if (!AppendPimLaunchar(&item)) {
        life_.Say(CouldNotWrite());
        return;
    }
    life_.Say(Big5("[04W]＞對應登錄的ＢＡＣＫ"));
    secretary_.LaunchEntryAdded(item);
}

void CLauncherTalk::Change() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    PimLaunchItem item{};
    const int position = GetPimSelectLaunch(&item);
    // A negative position means no entry is selected, and nothing is asked.
    if (position < 0) return;
    // order is counted from 1, as AskOrder shows it, while position is counted from 0.
    int flag = item.show_file, order = position + 1;
    std::string name(pim::FieldText(item.name));
    CTalkBalloon b(dialog::kLaunchChange, &host_);
    auto marked = [&](int id) { return qobject_cast<CBalloonCheck *>(b.Control(id))->State(); };
    b.onInit = [&] { b.EnableControl(kOk, false); };
    b.onChange = [&](int) {
        b.EnableControl(kOk, marked(control::kCheckShowName) || marked(control::kCheckComment) ||
                                 marked(control::kCheckOrder));
    };
    b.onCommand = [&](int id) {
        if (id != kOk) return false;
        b.HideBalloon();
        const bool comment = marked(control::kCheckComment), place = marked(control::kCheckOrder);
        int r = 1;
        if (marked(control::kCheckShowName))
            r = AskShowName(b, "[06L]＞選擇「標示檔案名．不標示」之後．選擇「是」", !comment && !place, &flag);
        if (r == 1 && comment) r = AskComment(b, "[07L]＞選擇「注釋」之後．選擇「是」", !place, &name);
        if (r == 1 && place) r = AskOrder(b, &order);
        b.EndWith(r == 1 ? kOk : kCancel);
        return true;
    };
    const int r = b.RunModal(false);
    // Ending with kEndPim calls HidePim before returning.
    if (r == kEndPim) HidePim();
    if (r != kOk) return;
    item.show_file = flag;
    pim::CopyField(item.name, name);
    const bool written =
        ReplacePimLaunchar(position, &item) && (order == position + 1 || MovePimLaunchar(position, order - 1));
    life_.Say(written ? Big5("[03W]＞對應變更的ＢＡＣＫ") : CouldNotWrite());
}

void CLauncherTalk::Delete() {
    PimTalkScope scope(life_.character);
    PimLaunchItem item{};
    const int position = GetPimSelectLaunch(&item);
    if (position < 0) return;
    CTalkBalloon b(dialog::kLaunchDelete, &host_);
    // The balloon's answer and a callback that deletes the entry go to AfterDeleteQuestion, whose
    // result is what she says.
    life_.Say(AfterDeleteQuestion(b.RunModal(false), [&] { return DeletePimLaunchar(position) != 0; }));
}

void CLauncherTalk::Open() {
    PimTalkScope scope(life_.character);
    PimLaunchItem item{};
    const int position = GetPimSelectLaunch(&item);
    if (position < 0) return;
    // A missing target is reported and not opened; links pass PathExists without a check.
    if (!PathExists(std::string(pim::FieldText(item.path)))) {
        life_.Say(Big5("這個檔案已經不在原來的地方了耶……要不要把它從登錄器刪掉？"));
        return;
    }
    life_.Say(Big5("[09L]＞使用登錄器"));
    // When the desktop will not open it, the library tells her so (992).
    ExecPimLaunchar(position);
}

}  // namespace pemi

/*
 * Opens launcher entries and shows them in the launcher pane. OpenLaunchTarget tells URLs from
 * local files and resolves files through LocalFile. Under the transcript it only logs the path;
 * otherwise it starts or opens the target. LauncherPane builds its owner list from the store's
 * launch items, keeping one icon and kind per path in icons_. A pick stores the library's launch
 * selection, an open goes through PimLibrary::OpenLaunchPath, and Delete or LA_DEL goes through
 * DeleteEntry.
 */
#include "pim_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "PemiPim.h"
#include "pemi/paths.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_library.h"
#include "pim_state.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

// "mailto:" carries no "://", so it is tested on its own, ignoring case.
bool IsUrl(const QString &path) {
    return path.contains(QStringLiteral("://")) || path.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

// A launcher path as a local file: relative and backslashed names resolve
// like the program's own relative names.
QString LocalFile(const std::string &big5_path) {
    const QString path = ToQString(big5_path);
    // A path starting with '/' is kept as written; anything else goes through LocalPath before it
    // is made absolute.
    if (path.startsWith(QLatin1Char('/'))) return path;
    return QFileInfo(ToQString(LocalPath(big5_path))).absoluteFilePath();
}

}  // namespace

bool OpenLaunchTarget(const std::string &big5_path) {
    const QString path = ToQString(big5_path);
    const bool url = IsUrl(path);
    // A URL gets an empty QFileInfo, so the file system is never consulted for it.
    const QFileInfo file(url ? QString() : LocalFile(big5_path));
    // A missing local file answers false even under the transcript, so the automation sees the
    // same failure as the desktop.
    if (!url && !file.exists()) return false;
    if (TranscriptActive()) {
        TranscriptBig5("open", big5_path);
        return true;
    }
    if (url) return QDesktopServices::openUrl(QUrl(path));
    // Only a plain executable file starts detached, with its own directory as working directory;
    // an executable directory fails isFile and goes to the desktop opener.
    if (file.isFile() && file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

LauncherPane::LauncherPane(QWidget *panel, PimLibrary &lib) : PimPane(panel, lib, "launcher", 142) {
    PimOwnerList::Look look;
    look.brush = 211;
    look.selected_brush = 212;
    look.background = QColor(0xF7, 0xEF, 0xFF);           // 0xFFEFF7
    look.selected_background = QColor(0xD6, 0xDE, 0xFF);  // 0xFFDED6
    look.line_height = 36;
    look.icon_size = 32;
    list_ = new PimOwnerList(this, 1081, QRect(15, 38, 272, 180), look);
    list_->setObjectName("list1081");
    list_->setAccessibleName(QString::fromUtf8("登錄器"));
    auto *del = AddButton(kDeleteButton, "LA_DEL", {245, 0}, "刪除");
    AddCloseButton("LA_CLOS");
    provider_.setOptions(QAbstractFileIconProvider::DontUseCustomDirectoryIcons);
    connect(del, &QAbstractButton::clicked, this, [this] { DeleteEntry(); });
    // A single click only records the row; nothing is opened.
    list_->onPicked = [this](int row) { lib_.LaunchSelection() = row; };
    list_->onOpened = [this](int row) {
        // A row outside the store's launch items opens nothing.
        if (row >= 0 && row < lib_.Store().LaunchCount())
            lib_.OpenLaunchPath(std::string(FieldText(lib_.Store().Launch(row).path)));
    };
    list_->onDeleteKey = [this] { DeleteEntry(); };
}

const LauncherPane::Icon &LauncherPane::IconFor(const std::string &big5_path) {
    // A cached entry is reused, so a path that later appears or vanishes keeps the kind found the
    // first time.
    if (auto it = icons_.find(big5_path); it != icons_.end()) return it->second;
    Icon icon;
    if (IsUrl(ToQString(big5_path))) {
        icon = {provider_.icon(QAbstractFileIconProvider::Network), "url"};
    } else {
        const QFileInfo file(LocalFile(big5_path));
        if (file.isDir()) icon = {provider_.icon(file), "folder"};
        // Only a plain file is asked about its kind: a pipe or a device is
        // never opened to look at it.
        else if (file.isFile()) icon = {provider_.icon(file), file.isExecutable() ? "program" : "file"};
        else icon = {provider_.icon(QAbstractFileIconProvider::File), file.exists() ? "file" : "missing"};
    }
    // The returned reference stays valid, since std::map never moves existing nodes on insertion.
    return icons_.emplace(big5_path, std::move(icon)).first->second;
}

void LauncherPane::Refresh() {
    std::vector<PimOwnerList::Line> lines;
    for (int i = 0; i < lib_.Store().LaunchCount(); ++i) {
        const PimLaunchItem &item = lib_.Store().Launch(i);
        const Icon &icon = IconFor(std::string(FieldText(item.path)));
        // Each line carries its store index as its row, which the pick and open callbacks receive.
        lines.push_back({LaunchLabel(item), i, Qt::black, icon.icon, icon.kind});
    }
    list_->SetLines(std::move(lines));
    list_->SetSelectedRow(lib_.LaunchSelection());
}

void LauncherPane::DeleteEntry() {
    const int position = lib_.LaunchSelection();
    // A selection of -1 or past the end deletes nothing.
    if (position < 0 || position >= lib_.Store().LaunchCount()) return;
    // When the host takes the command it has already been posted the action, so the pane deletes
    // nothing itself.
    if (lib_.HostRunsCommand(PIM_ACTION_DELETE_LAUNCH) || !LibraryOpen()) return;
    if (!lib_.Store().DeleteLaunch(position)) return;
    lib_.RefreshLauncher();  // a selection beyond the end moves to the last entry
    // Commit comes last because it ends by speaking notices, during which the host may close the
    // library.
    lib_.Commit();
}

void LauncherPane::WriteState() const {
    Transcript("pim-state", "launcher " + std::to_string(list_->Count()));
    WriteListState(list_);
}

}  // namespace pemi::pim

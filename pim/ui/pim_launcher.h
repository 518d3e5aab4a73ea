// The launcher: up to 15 programs, documents and folders, each a 36-pixel
// line with the desktop's icon for its path; a double click or Enter opens
// one (the host is not asked), LA_DEL removes one (through the host when it
// takes it).
#pragma once

#include <QFileIconProvider>

#include <map>
#include <string>

#include "pim_panel.h"

namespace pemi::pim {

// Opens a launcher path: a URL as one, an executable file as a program of
// its own (detached, no shell, no arguments), anything else with the
// desktop's default action.  Under the automation nothing is opened and the
// transcript says "open PATH".  False when the path is gone or would not
// open.
bool OpenLaunchTarget(const std::string &big5_path);

class LauncherPane : public PimPane {
    Q_OBJECT
public:
    LauncherPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    void WriteState() const override;
    PimOwnerList *List() const { return list_; }

protected:
    QWidget *MainControl() const override { return list_; }

private:
    struct Icon {
        QIcon icon;
        std::string kind;  // "folder", "program", "file", "url" or "missing"
    };
    // Looked up when the list is built and kept by path.
    const Icon &IconFor(const std::string &big5_path);
    void DeleteEntry();

    PimOwnerList *list_;
    QFileIconProvider provider_;
    std::map<std::string, Icon> icons_;
};

}  // namespace pemi::pim

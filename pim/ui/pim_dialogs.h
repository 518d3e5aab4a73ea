// The library's own dialogs: the schedule dialog (133 "時間表"), its search
// (140 "檢索時間表") and the date picker (142 "月曆") of the calendar; the card
// dialog (134 "登錄通訊錄"), the company dialog (144 "公司情報設定") and the
// address search (141 "從通訊錄檢索") of the address book; the to-do dialog
// (139 "登錄工作").  Each runs modally over the panel; when the user confirms
// it makes its change through the library, which saves it.  Enter confirms,
// Escape cancels; input errors are said by her (992) and keep the dialog
// open with the keyboard on the wrong field.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "pim_controls.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

namespace pemi::pim {

class PimLibrary;

// What a dialog run ended with.
enum DialogResult { kDialogGone = 0, kDialogConfirmed = 1, kDialogCancelled = 2 };

// The frame of every library dialog: a frameless window with a caption bar
// (drag it to move the dialog), controls with ids, the transcript's
// "pim-dialog ID" and "pim-dialog-closed ID RESULT", the host told about the
// user's input (977), and the library told that it runs so that ClosePim can
// cancel it.
class PimDialog : public QDialog {
    Q_OBJECT
public:
    PimDialog(PimLibrary &lib, int id, const char *utf8_caption, QSize size, QColor face);
    ~PimDialog() override;
    int Id() const { return id_; }
    // ClosePim while the dialog runs: it is cancelled, nothing is stored,
    // and it no longer belongs to the panel that is about to go.
    void Abandon();
    bool Abandoned() const { return abandoned_; }
    // Runs a dialog made with new: kDialogConfirmed or kDialogCancelled, or
    // kDialogGone when the library closed meanwhile (the dialog is then
    // deleted and nothing of the library may be touched).
    static DialogResult Run(PimDialog *dialog);

protected:
    // Called when the user confirms; false keeps the dialog open.
    virtual bool Confirm() { return true; }
    // She says what is wrong and the keyboard goes to the field (if any).
    void Refuse(const std::string &big5_words, QWidget *field);
    void done(int result) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    // Places the dialog over the panel, or with its left and bottom edges on
    // the pane's (the to-do dialog).
    void PlaceOverPanel(bool bottom_left = false);

    // Controls, placed in pixels below the caption bar.
    QLabel *Label(const char *utf8, QRect where);
    QLineEdit *Edit(int id, QRect where, int max_bytes);
    QPlainTextEdit *TextBox(int id, QRect where, int max_bytes);
    QPushButton *Button(int id, const char *utf8, QRect where);
    QCheckBox *Check(int id, const char *utf8, QRect where);
    PimNumberEdit *Number(int id, QRect where, int digits);
    // The confirm button (1) is the default: Enter presses it.
    QPushButton *ConfirmButton(const char *utf8, QRect where);
    // The date row of the schedule and to-do dialogs at height y: the edits
    // with their spins (bitmap 206) and 年 月 日 after them.
    DateFields DateRow(int y, DateFieldIds ids);
    // The row's "日期" button: the date picker on the row's date (an empty
    // field takes `fallback`'s), which it fills when confirmed.
    QPushButton *DatePickerButton(int id, int y, DateFields &row, std::function<CalendarDate()> fallback);

    PimLibrary &lib_;
    static constexpr int kCaptionHeight = 20;

private:
    int id_;
    QString caption_;
    QColor face_;
    bool abandoned_ = false;
    QPoint drag_;
};

// The date picker: year and month with their spins, a small month grid.
// True with the chosen date when the user confirmed.
bool RunDatePicker(PimLibrary &lib, QWidget *over, CalendarDate *date);

// slot -1: a new schedule.  True when the user confirmed and it was stored.
// An anniversary (a record with a repeat kind) is not edited here: false.
bool RunScheduleDialog(PimLibrary &lib, int slot);
void RunScheduleSearchDialog(PimLibrary &lib);
// id -1: a new card.  True when the user confirmed and it was stored.
bool RunCardDialog(PimLibrary &lib, int id);
void RunAddressSearchDialog(PimLibrary &lib);
// slot -1: a new to-do.  True when the user confirmed and it was stored; an
// edited to-do that was deleted meanwhile is not stored again (she says so).
bool RunToDoDialog(PimLibrary &lib, int slot);

}  // namespace pemi::pim

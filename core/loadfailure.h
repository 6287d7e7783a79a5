#pragma once
#include <QSqlError>
#include <QString>

#include <initializer_list>

class DQModel;
class QDialog;
class QSqlQueryModel;
class QWidget;

// A dialog that opens a stored record by its key and cannot read it (the
// connection lost, the record deleted meanwhile) says so and does not open:
// a blank form there would be taken for the record, and saved over it or
// as a new one. So does a window that cannot read the lists it opens on (a
// catalogue's rows, a chooser's choices, a register's list): empty, it
// would pass for a list with nothing in it, and a document made in it would
// be made of empty choices.
namespace LoadFailure {

// Why a read failed, for the user: a lost connection in the words the lists
// use, a record that is not there, or what the server refused
// (DQReconnect::userText).
QString reason(const QSqlError &error);
// The same for a record of the record layer whose load returned false
// (its own text, the record layer's English or the statement that failed,
// goes to the log).
QString reason(const DQModel &record);
// Why a code the clerk typed (a part on a line, a document's number) cannot
// be taken, `record` having been loaded by it in vain: "Không nhận mã VT9:
// không có trong danh mục vật tư phụ tùng." when nothing has that code in
// `catalogue`, else why the read failed, in the words of reason().
QString codeRefused(const QString &code, const QString &catalogue, const DQModel &record);
// The same for a code whose read failed with `error`.
QString codeRefused(const QString &code, const QSqlError &error);
// The same for a list (a query or table model) whose read failed; empty
// when it tells nothing (no error kept, no loss said).
QString reason(const QSqlQueryModel *list);

// Says so: a warning "Không tải được dữ liệu" naming what was to be opened
// (such as "khách hàng KH17050001") and why.
void tell(QWidget *parent, const QString &what, const QString &reason);
// Says so and refuses the window.
void refuse(QWidget *window, const QString &what, const QString &reason);
// Refuses a window that told the user itself: shown (by exec(), open() or
// show()), it closes again at once without appearing; a dialog is rejected.
// A register shown in a desk's MDI area goes with its sub-window, without
// its own closing (which would keep the state of a header with no
// columns): chosen again, it is made anew and reads again.
void refuse(QWidget *window);
// True for a window refused so, which ends as soon as it is shown.
bool isRefused(const QWidget *window);

// Runs a dialog that deletes itself on close modally, as exec() does,
// unless it was refused as it was built: that one has told the clerk why,
// and is deleted without being shown (Rejected), so that what the same action does next (a register
// reading its list again after its document) does not tell a lost
// connection a second time.
int execUnlessRefused(QDialog *dialog);

// A record that could not be read for the lost connection: says so in the
// user's words (its own error would be the driver's) and refuses the
// window, true. False for any other failure, which the window tells in its
// own words.
bool refuseWhenLost(QWidget *window, const QString &what, const DQModel &record);

// Why the first of the lists a window read as it opened could not be read;
// empty when every one was. A list whose statement failed keeps its error
// (lastError()); one with no column (a table model whose setTable found
// none on a lost connection, a list never given its statement) was not
// read either: give only the lists that were to be read (one left unread
// on purpose, for no right or no period chosen, has no columns).
QString unread(std::initializer_list<const QSqlQueryModel *> lists);
// Refuses the window, saying that what could not be read, unless every
// list was read: true when they were.
bool refuseUnlessRead(QWidget *window, const QString &what, std::initializer_list<const QSqlQueryModel *> lists);

} // namespace LoadFailure

#pragma once
#include <QSqlError>
#include <QString>

class DQModel;
class QDialog;
class QWidget;

// A dialog that opens a stored record by its key and cannot read it (the
// connection lost, the record deleted meanwhile) says so and does not open:
// a blank form there would be taken for the record, and saved over it or
// as a new one.
namespace LoadFailure {

// Why a read failed, for the user: a lost connection in the words the lists
// use, a record that is not there, or the server's own text.
QString reason(const QSqlError &error);
// The same for a record of the record layer whose load returned false.
QString reason(const DQModel &record);

// Says so: a warning "Không tải được dữ liệu" naming what was to be opened
// (such as "khách hàng KH17050001") and why.
void tell(QWidget *parent, const QString &what, const QString &reason);
// Says so and refuses the dialog.
void refuse(QDialog *dialog, const QString &what, const QString &reason);
// Refuses a dialog that told the user itself: shown (by exec(), open() or
// show()), it closes again at once, rejected, without appearing.
void refuse(QDialog *dialog);

} // namespace LoadFailure

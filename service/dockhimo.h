#pragma once

#include <QString>

class QDialog;
class QSqlQueryModel;
class QSqlTableModel;

// What a service window reads as it opens (the lists its fields choose
// from, the columns of its line grids, a new document's number, the list a
// chooser shows, the record it opens), checked as it is read. The first read
// that failed is kept with the words the user is given, so that the window
// says so once and does not open: a new repair order whose job types and
// grids are empty would take entries it cannot store, a chooser without rows
// chooses nothing. A lost connection has been said by the read already (once
// per action): the refusal then adds no second box.
class DocKhiMo
{
public:
    // A list of a table for the window's fields, read here: its columns and
    // its rows.
    bool danhMuc(QSqlTableModel *model, const QString &table);
    // The columns of a table model read elsewhere (a document's lines, read
    // or written later).
    bool cot(const QSqlTableModel *model);
    // A list read by a statement: ok is what the read returned.
    bool danhSach(bool ok, const QSqlQueryModel *model);
    // A new document's number: empty when its series could not be read.
    bool so(const QString &so, const QString &loi);

    bool hong() const { return !m_lyDo.isEmpty(); }
    QString lyDo() const { return m_lyDo; }

    // When a read failed: says so, naming what was to be opened ("phiếu sửa
    // chữa mới"), and refuses the dialog. True then.
    bool tuChoi(QDialog *dialog, const QString &cai) const;

    // Why a table model holds nothing to show: its columns or its rows could
    // not be read.
    static QString lyDoBang(const QSqlTableModel *model);

private:
    bool ghi(bool ok, const QString &lyDo);

    QString m_lyDo;
};

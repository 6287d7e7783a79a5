#ifndef NHANVIENTIEPXUCMODEL_H
#define NHANVIENTIEPXUCMODEL_H

#include <QSqlTableModel>
#include <QString>

// The contact grants of one customer, edited in memory and written with
// submitAll(): column 0 the customer's KHID, column 1 the granted account's
// display name (TEN_NV, read only through the join), column 2 the account's
// login name, which is what a new row stores in NHAN_VIEN_TIEP_XUC.USERNAME.
// A grant is deleted by the table's key (KHID, USERNAME). Grants whose
// account no longer exists are not listed.
class NhanVienTiepXucModel : public QSqlTableModel
{
    Q_OBJECT

public:
    enum Columns { ColKhid = 0, ColTenNv, ColUsername };

    explicit NhanVienTiepXucModel(const QString &khid, QObject *parent = nullptr,
                                  const QSqlDatabase &db = QSqlDatabase());

    QString khid() const { return m_khid; }

protected:
    QString selectStatement() const override;

private:
    QString m_khid;
};

#endif

/*
 * Lists one customer's contact grants by replacing the table model's SELECT with a join that adds
 * each account's display name, filtered to the customer key given at construction.
 */
#include "nhanvientiepxucmodel.h"

#include <QSqlDriver>
#include <QSqlField>

NhanVienTiepXucModel::NhanVienTiepXucModel(const QString &khid, QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
    , m_khid(khid)
{
    setTable(QStringLiteral("NHAN_VIEN_TIEP_XUC"));
    // Edits stay in the model until submitAll writes them.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
}

QString NhanVienTiepXucModel::selectStatement() const
{
    // The customer key goes through the driver's own quoting and escaping.
    QSqlField khid(QStringLiteral("KHID"), QVariant::String);
    khid.setValue(m_khid);
    return QStringLiteral("SELECT NHAN_VIEN_TIEP_XUC.KHID, TAI_KHOAN.TEN_NV, NHAN_VIEN_TIEP_XUC.USERNAME "
                          "FROM NHAN_VIEN_TIEP_XUC JOIN TAI_KHOAN ON TAI_KHOAN.USERNAME = NHAN_VIEN_TIEP_XUC.USERNAME "
                          "WHERE NHAN_VIEN_TIEP_XUC.KHID = ")
           + database().driver()->formatValue(khid);
}

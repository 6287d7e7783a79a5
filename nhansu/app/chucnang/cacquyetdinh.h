#pragma once
#include <QSqlQuery>
#include <QString>

// A personnel decision of CAC_QUYET_DINH. It never sets the employee's
// resignation flag.
class CacQuyetDinh
{
public:
    CacQuyetDinh();

    // Inserts the decision held in the fields.
    bool themQuyetDinh();
    // Deletes one decision (true also when there was none).
    bool xoaQuyetDinh(const QString &quyetDinhId);

    QString cacQuyetDinhId;
    QString nhanVienId;
    // Effective date as "yyyy-M-d".
    QString ngayCoHieuLuc;
    QString noiDung;
    QString lyDo;
    bool nghiViec = false;

private:
    QSqlQuery m_query;
};

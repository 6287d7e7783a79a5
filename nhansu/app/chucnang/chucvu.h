#pragma once
#include <QSqlQuery>
#include <QString>

// A position of the catalogue CHUC_VU: inserts a new one and deletes one by
// its key. Failures are shown to the user.
class ChucVu
{
public:
    ChucVu();

    // Inserts tenChucVu with the three amounts; the key comes from the
    // database.
    bool themChucVu();
    // Deletes the position; false when it failed or removed no row.
    bool xoaChucVu(const QString &chucVuId);

    QString tenChucVu;
    int luongCoBan = 0;
    int luongThoiGian = 0;
    int phuCapChucVu = 0;

private:
    QSqlQuery m_query;
};

#pragma once
#include <QSqlQuery>
#include <QString>

// A recruitment period (KY_TUYEN_NHAN_VIEN): the hiring drive's text, head
// count, basic requirements and note. The database assigns its key.
class KyTuyenNhanVien
{
public:
    QString noiDungTuyen; // NOI_DUNG_TUYEN
    int soLuong = 0;      // SO_LUONG
    QString yeuCauCoBan;  // YEU_CAU_CO_BAN
    QString ghiChu;       // GHI_CHU
    QSqlQuery query;

    // Inserts the period; true when the insert ran. On failure the query's
    // lastError() holds the database's text.
    bool themKyTuyen();
};

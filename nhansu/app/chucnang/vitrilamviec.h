#pragma once
#include <QSqlQuery>
#include <QString>

// The department and position of one employee, as the post dialog changes
// them. Only the two keys are written: the note, salaries and resigned flag
// are carried for completeness and left alone in the database.
class ViTriLamViec
{
public:
    ViTriLamViec();

    // Writes PHONGBANID and CHUCVUID of nhanVienId; true when it ran.
    bool luuViTri();

    QString nhanVienId;
    QString phongBanId;
    QString chucVuId;
    QString ghiChu;
    int luongCoBan = 0;
    int luongThoiGian = 0;
    bool daNghi = false;
    QSqlQuery query;
};

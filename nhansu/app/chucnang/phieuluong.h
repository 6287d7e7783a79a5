#pragma once

#include <QSqlQuery>
#include <QString>

// The pay slip. For now it holds the prints that the attendance desk calls;
// each works from its arguments only and previews its template from the
// "reports" folder beside the program.
class PhieuLuong
{
public:
    PhieuLuong();

    // Rice-voucher list of the period.
    bool inDanhSachPhieuGao(int kyId);
    // Lunch-allowance payment list of the period.
    bool inThanhToanTienCom(int kyId);
    // Remaining leave of the period; phongBanId 99999 means all departments.
    bool inNgayNghi(int kyId, int phongBanId);

private:
    QSqlQuery m_query;
    QString m_nhanVienId;
    QString m_hoVaTen;
};

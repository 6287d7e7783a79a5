#pragma once
#include <QSqlQuery>
#include <QString>

// A labour contract of HOP_DONG. For now it deletes and previews stored
// contracts; the contract's own fields come with the contract dialog.
class HopDong
{
public:
    HopDong();

    // Deletes the contract and, in the same transaction, points the
    // employee's current contract at the newest remaining one or clears it.
    // True only when both were done.
    bool xoaHopDong(const QString &hopDongId, const QString &nhanVienId);
    // Previews the stored contract with the template reports/hop_dong.lrxml.
    void inHopDong(const QString &hopDongId);
    // The contract workbook import is not available yet: does nothing.
    void nhapExcel(const QString &duongDan);

private:
    QSqlQuery m_query;
};

#pragma once
#include <QDate>
#include <QSqlQuery>
#include <QString>

// One expense of a pay period (a row of CHI_TIEU) to be inserted.
class ChiTieu
{
public:
    ChiTieu();

    // Inserts the record as an expense of the period under the next code
    // ("C" and at least five digits, one above the greatest number stored);
    // a code taken meanwhile by another user is replaced once. False, with
    // the reason in loi(), when it failed.
    bool themChiTieu(int kyid);
    QString loi() const { return m_loi; }

    QString chiTieuId;
    int soTien = 0;
    QString ghiChu;
    bool laTienMat = false;
    QDate ngayChi;

private:
    QSqlQuery m_query;
    QString m_loi;
};

/*
 * Sets up the shared register for ordinary purchase requests: all of them, newest first, each
 * opened in DV_DeNghiTT.
 */
#include "dv_hosodenghitt.h"

#include "dv_denghitt.h"

DV_HoSoDeNghiTT::DV_HoSoDeNghiTT(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoDeNghiTT");
    s.title = QStringLiteral("Phiếu đề nghị thông thường");
    s.placeholder = QStringLiteral("Số phiếu, ngày lập, lý do");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHK_DN_THONG_THUONG.PHKDNTTID, PHK_DN_THONG_THUONG.SOPHIEUID,"
        "PHK_DN_THONG_THUONG.NGAY_LAP FROM PHK_DN_THONG_THUONG WHERE %1");
    // "WHERE 1 order by NGAY_LAP desc": every request, newest first.
    s.defaultCondition = QStringLiteral("1 order by NGAY_LAP desc");
    s.searchColumns = QStringList{QStringLiteral("NGAY_LAP"), QStringLiteral("SOPHIEUID")};
    // A search drops the ordering and matches only the date or the number.
    s.searchKeepsDefault = false;
    s.hideKey = true;
    s.columns = {
        {1, QStringLiteral("Số phiếu"), QHeaderView::Stretch},
        {2, QStringLiteral("Ngày lập"), QHeaderView::Stretch}
    };
    s.rawColumns = {2};
    s.rightAligned = {};
    setUp(s);
}

QDialog *DV_HoSoDeNghiTT::createDialog(const QString &key)
{
    return new DV_DeNghiTT(key, this);
}

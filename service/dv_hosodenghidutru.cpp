/*
 * Sets up the shared register for reserve purchase requests: all of them, newest first, opened in
 * DV_PDNDuTru.
 */
#include "dv_hosodenghidutru.h"

#include "dv_pdndutru.h"

DV_HoSoDeNghiDuTru::DV_HoSoDeNghiDuTru(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoDeNghiDuTru");
    s.title = QStringLiteral("Phiếu đề nghị dự trữ");
    s.placeholder = QStringLiteral("Số phiếu, ngày lập, lý do");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHK_DN_DU_TRU.PHKDNDUTRUID, PHK_DN_DU_TRU.SOPHIEUID,PHK_DN_DU_TRU.NGAY_LAP,"
        "PHK_DN_DU_TRU.LY_DO , PHK_DN_DU_TRU.TONG_TIEN FROM PHK_DN_DU_TRU WHERE %1");
    // Filling %1 gives "WHERE 1 order by NGAY_LAP desc", so every request is listed, newest first.
    s.defaultCondition = QStringLiteral("1 order by NGAY_LAP desc");
    s.searchColumns = QStringList{QStringLiteral("NGAY_LAP"), QStringLiteral("LY_DO"), QStringLiteral("SOPHIEUID")};
    // A search drops that condition with its ordering and matches the date, reason or number by
    // LIKE.
    s.searchKeepsDefault = false;
    s.hideKey = true;
    s.columns = {
        {1, QStringLiteral("Số phiếu id"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Ngày lập"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Lý do"), QHeaderView::Stretch},
        {4, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {4};
    setUp(s);
}

QDialog *DV_HoSoDeNghiDuTru::createDialog(const QString &key)
{
    return new DV_PDNDuTru(key, this);
}

/*
 * Lists commission payout proposals from PHIEU_DX_CHI_HOA_HONG by filling a Setup and handing it
 * to the base register through setUp, and opens one in DV_PhieuDXHoaHong through createDialog. The
 * base fills %1 of the statement with the condition, and the column entries are indexed in the
 * order of the SELECT.
 */
#include "dv_hosodexuathoahong.h"

#include "dv_phieudxhoahong.h"

DV_HoSoDeXuatHoaHong::DV_HoSoDeXuatHoaHong(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoDeXuatHoaHong");
    s.title = QStringLiteral("Phiếu đề xuất hoa hồng");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHIEU_DX_CHI_HOA_HONG.PHIEUDEXUATHHID, PHIEU_DX_CHI_HOA_HONG.SO_PHIEU,"
        "PHIEU_DX_CHI_HOA_HONG.PHIEUSUACHUAID, PHIEU_DX_CHI_HOA_HONG.PHIEUBANVTID ,"
        " PHIEU_DX_CHI_HOA_HONG.KHACH_HANG,PHIEU_DX_CHI_HOA_HONG.DIA_CHI ,"
        " PHIEU_DX_CHI_HOA_HONG.NV_DE_XUAT,PHIEU_DX_CHI_HOA_HONG.NGAY_TAO,"
        " PHIEU_DX_CHI_HOA_HONG.NGAY_CHI FROM PHIEU_DX_CHI_HOA_HONG WHERE %1");
    // The condition 1 holds for every row, so the default list has every proposal.
    s.defaultCondition = QStringLiteral("1");
    s.searchColumns = QStringList{QStringLiteral("SO_PHIEU"), QStringLiteral("KHACH_HANG")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    s.columns = {
        {0, QStringLiteral("Phiếu đề xuất hoa hồng id"), QHeaderView::Interactive},
        {1, QStringLiteral("Số phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Phiếu sữa chữa id"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Phiếu bán vật tư id"), QHeaderView::ResizeToContents},
        {4, QStringLiteral("Khách hàng"), QHeaderView::Stretch},
        {5, QStringLiteral("Địa chỉ"), QHeaderView::ResizeToContents},
        {6, QStringLiteral("Nhân viên đề xuất"), QHeaderView::ResizeToContents},
        {7, QStringLiteral("Ngày tạo"), QHeaderView::ResizeToContents},
        {8, QStringLiteral("Ngày chi"), QHeaderView::ResizeToContents}
    };
    // Index 2 is PHIEUSUACHUAID and 7 is NGAY_TAO, counted from 0 in the SELECT above, as every
    // column index in this Setup is.
    s.rawColumns = {2};
    s.rightAligned = {7};
    setUp(s);
}

QDialog *DV_HoSoDeXuatHoaHong::createDialog(const QString &key)
{
    // A new proposal with the flag 0, a stored one with 1.
    return new DV_PhieuDXHoaHong(key, key.isEmpty() ? 0 : 1, this);
}

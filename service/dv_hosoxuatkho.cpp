/*
 * Lists stock issues, the rows of PHK_NHAP_XUAT whose IS_PHIEU_NHAP is false, joined to KHO for
 * the store name, through the base register's Setup, and opens one in DV_PhieuXuat.
 */
#include "dv_hosoxuatkho.h"

#include "dv_phieuxuat.h"

DV_HoSoXuatKho::DV_HoSoXuatKho(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoXuatKho");
    s.title = QStringLiteral("Phiếu xuất kho");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHK_NHAP_XUAT.PHIEUNXID,PHK_NHAP_XUAT.SOPHIEUID,PHK_NHAP_XUAT.SOPHIEUNX,"
        "PHK_NHAP_XUAT.NGAY_PHIEU,KHO.TEN,PHK_NHAP_XUAT.TONG_TIEN,"
        "PHK_NHAP_XUAT.NGAYNX FROM PHK_NHAP_XUAT LEFT JOIN KHO on KHO.KHOID = PHK_NHAP_XUAT.KHOID "
        "where %1");
    // Receipts share the same table; this flag leaves only issues.
    s.defaultCondition = QStringLiteral("IS_PHIEU_NHAP = false");
    s.searchColumns = QStringList{QStringLiteral("TEN_KH"), QStringLiteral("SOPHIEUID")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    // Indices follow the SELECT: 2 is SOPHIEUNX, 4 is KHO.TEN, which takes the spare width, and 5
    // is TONG_TIEN, right-aligned; column 0, PHIEUNXID, has no entry.
    s.columns = {
        {1, QStringLiteral("Sô phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Số phiếu nhập xuất"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Ngày phiếu"), QHeaderView::ResizeToContents},
        {4, QStringLiteral("Tên"), QHeaderView::Stretch},
        {5, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents},
        {6, QStringLiteral("Ngày nhập xuất"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {5};
    setUp(s);
}

void DV_HoSoXuatKho::on_tableViewHoSo_activated(const QModelIndex &)
{
}

QDialog *DV_HoSoXuatKho::createDialog(const QString &key)
{
    return new DV_PhieuXuat(key, this);
}

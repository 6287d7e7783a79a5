/*
 * Lists stock receipts, the rows of PHK_NHAP_XUAT whose IS_PHIEU_NHAP is true, joined to KHO for
 * the store name, through the base register's Setup, and opens one in DV_PhieuNhap.
 */
#include "dv_hosonhapkho.h"

#include "dv_phieunhap.h"

DV_HoSoNhapKho::DV_HoSoNhapKho(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoNhapKho");
    s.title = QStringLiteral("Phiếu nhập kho");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHK_NHAP_XUAT.PHIEUNXID,PHK_NHAP_XUAT.SOPHIEUID,PHK_NHAP_XUAT.NGAY_PHIEU,"
        "PHK_NHAP_XUAT.TEN_NCC,KHO.TEN,PHK_NHAP_XUAT.TONG_TIEN,"
        "PHK_NHAP_XUAT.NGAYNX FROM PHK_NHAP_XUAT LEFT JOIN KHO on KHO.KHOID = PHK_NHAP_XUAT.KHOID "
        "where %1");
    // Issues share the same table; this flag keeps them out.
    s.defaultCondition = QStringLiteral("IS_PHIEU_NHAP = true");
    s.searchColumns = QStringList{QStringLiteral("TEN_KH"), QStringLiteral("SOPHIEUID")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    // Column 0, PHIEUNXID, has no entry; indices follow the SELECT, so 2 is NGAY_PHIEU, 4 is
    // KHO.TEN and 5 is TONG_TIEN, the right-aligned one.
    s.columns = {
        {1, QStringLiteral("Số phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Ngày phiếu"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Tên nhà cung cấp"), QHeaderView::Stretch},
        {4, QStringLiteral("Tên"), QHeaderView::ResizeToContents},
        {5, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents},
        {6, QStringLiteral("Ngày nhập xuất"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {5};
    setUp(s);
}

void DV_HoSoNhapKho::on_tableViewHoSo_activated(const QModelIndex &)
{
}

QDialog *DV_HoSoNhapKho::createDialog(const QString &key)
{
    return new DV_PhieuNhap(key, this);
}

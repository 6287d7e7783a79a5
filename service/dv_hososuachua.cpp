/*
 * Lists the repair orders of PHIEU_SUA_CHUA not yet completed through the base register's Setup
 * and opens one in DV_PhieuSC; a search looks at the plate, the customer name and the order
 * number.
 */
#include "dv_hososuachua.h"

#include "dv_phieusc.h"

DV_HoSoSuaChua::DV_HoSoSuaChua(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoSuaChua");
    s.title = QStringLiteral("Phiêu sửa chữa");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHIEU_SUA_CHUA.PHIEUSUACHUAID, PHIEU_SUA_CHUA.SOPHIEUID,PHIEU_SUA_CHUA.BIEN_SO,"
        "PHIEU_SUA_CHUA.NGAY_GIO_NHAN, PHIEU_SUA_CHUA.NGAY_GIO_GIAO, PHIEU_SUA_CHUA.TEN_KH,"
        " PHIEU_SUA_CHUA.TEN_LOAI_CV,PHIEU_SUA_CHUA.TEN_CVDV,"
        "PHIEU_SUA_CHUA.TONG_TIEN FROM PHIEU_SUA_CHUA WHERE %1");
    // Completed orders drop out of this list; the completed-order registers select HOAN_TAT = true
    // instead.
    s.defaultCondition = QStringLiteral("HOAN_TAT = false");
    s.searchColumns = QStringList{QStringLiteral("BIEN_SO"), QStringLiteral("TEN_KH"), QStringLiteral("SOPHIEUID")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    // Indices follow the SELECT: 2 is BIEN_SO, listed in rawColumns, and 8 is TONG_TIEN,
    // right-aligned; column 0, the key, has no entry.
    s.columns = {
        {1, QStringLiteral("Số phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Biển số"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Ngày vào"), QHeaderView::ResizeToContents},
        {4, QStringLiteral("Ngày ra"), QHeaderView::ResizeToContents},
        {5, QStringLiteral("Khách hàng"), QHeaderView::Stretch},
        {6, QStringLiteral("Loại công việc"), QHeaderView::Stretch},
        {7, QStringLiteral("Tên cố vấn"), QHeaderView::ResizeToContents},
        {8, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {8};
    setUp(s);
}

QDialog *DV_HoSoSuaChua::createDialog(const QString &key)
{
    return new DV_PhieuSC(key, this);
}

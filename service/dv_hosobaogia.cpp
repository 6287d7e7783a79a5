/*
 * Sets up the shared register for service quotations not yet completed, searched by plate,
 * customer name or number with that restriction kept, each opened in DV_BaoGia.
 */
#include "dv_hosobaogia.h"

#include "dv_baogia.h"

DV_HoSoBaoGia::DV_HoSoBaoGia(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoBaoGia");
    s.title = QStringLiteral("Phiếu báo giá");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHIEU_BAO_GIA.PHIEUBAOGIAID, PHIEU_BAO_GIA.SOPHIEUID,PHIEU_BAO_GIA.BIEN_SO,"
        "PHIEU_BAO_GIA.NGAY_BAO_GIA, PHIEU_BAO_GIA.TEN_KH, PHIEU_BAO_GIA.TEN_LOAI_CV,"
        "PHIEU_BAO_GIA.TEN_CVDV,PHIEU_BAO_GIA.TONG_TIEN FROM PHIEU_BAO_GIA where %1");
    // Kept in every search as well, so completed quotations never appear: "HOAN_TAT = false and
    // (BIEN_SO like ? or ...)".
    s.defaultCondition = QStringLiteral("HOAN_TAT = false");
    s.searchColumns = QStringList{QStringLiteral("BIEN_SO"), QStringLiteral("TEN_KH"), QStringLiteral("SOPHIEUID")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    // Column 0 of the select, the quotation key, has no header here; hideKey hides it, and a
    // double-click opens by it.
    s.columns = {
        {1, QStringLiteral("Sô phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Biển số"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Ngày báo giá"), QHeaderView::ResizeToContents},
        {4, QStringLiteral("Tên khách hàng"), QHeaderView::Stretch},
        {5, QStringLiteral("Tên loại cv"), QHeaderView::ResizeToContents},
        {6, QStringLiteral("Tên cố vấn dv"), QHeaderView::ResizeToContents},
        {7, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {7};
    setUp(s);
}

QDialog *DV_HoSoBaoGia::createDialog(const QString &key)
{
    return new DV_BaoGia(key, this);
}

/*
 * Sets up the shared register for parts-sale orders: only those not completed, searched by plate,
 * customer name or order number with that restriction kept, each opened in DV_PhieuBanVT.
 */
#include "dv_hosobanvt.h"

#include "dv_phieubanvt.h"

DV_HoSoBanVt::DV_HoSoBanVt(QWidget *parent)
    : DV_HoSoBase(parent)
{
    Setup s;
    s.objectName = QStringLiteral("DV_HoSoBanVt");
    s.title = QStringLiteral("Phiếu bán phụ tùng");
    s.placeholder = QStringLiteral("Biển sô, tên khách hàng or số phiếu");
    s.sqlTemplate = QStringLiteral(
        "SELECT PHIEU_BAN_VT.PHIEUBANVTID, PHIEU_BAN_VT.SOPHIEUID,PHIEU_BAN_VT.BIEN_SO,"
        "PHIEU_BAN_VT.NGAY_BAO_GIA , PHIEU_BAN_VT.TEN_KH, PHIEU_BAN_VT.TEN_LOAI_CV,"
        "PHIEU_BAN_VT.TEN_CVDV,PHIEU_BAN_VT.TONG_TIEN FROM PHIEU_BAN_VT WHERE %1");
    // Because searchKeepsDefault is true, this condition fronts every search too: "HOAN_TAT =
    // false and (BIEN_SO like ? or TEN_KH like ? or SOPHIEUID like ?)".
    s.defaultCondition = QStringLiteral("HOAN_TAT = false");
    s.searchColumns = QStringList{QStringLiteral("BIEN_SO"), QStringLiteral("TEN_KH"), QStringLiteral("SOPHIEUID")};
    s.searchKeepsDefault = true;
    s.hideKey = true;
    // Indices count from the select list; column 0, the order key, is hidden and is what a
    // double-click opens.
    s.columns = {
        {1, QStringLiteral("Số phiếu"), QHeaderView::ResizeToContents},
        {2, QStringLiteral("Biển số"), QHeaderView::ResizeToContents},
        {3, QStringLiteral("Ngày vào"), QHeaderView::ResizeToContents},
        {4, QStringLiteral("Khách hàng"), QHeaderView::Stretch},
        {5, QStringLiteral("Loại công việc"), QHeaderView::Stretch},
        {6, QStringLiteral("Tên cố vấn"), QHeaderView::ResizeToContents},
        {7, QStringLiteral("Tổng tiền"), QHeaderView::ResizeToContents}
    };
    s.rawColumns = {2};
    s.rightAligned = {7};
    setUp(s);
}

QDialog *DV_HoSoBanVt::createDialog(const QString &key)
{
    return new DV_PhieuBanVT(key, this);
}

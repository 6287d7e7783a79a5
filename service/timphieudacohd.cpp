/*
 * Searches parts-sale orders and repair orders together through a UNION of two selects that share
 * one template. The constructor fills the template once to open the list, and sqlTemplate returns
 * it unfilled for searches. Column 0 of either half is the order's own key.
 */
#include "timphieudacohd.h"

TimPhieuDaCoHD::TimPhieuDaCoHD(QWidget *parent)
    : BaseFind(parent)
{
    // %1 and %2 each appear in both halves, so a single arg() call fills both. Each half carries
    // its own limit, and UNION drops rows that come out identical.
    m_template = QStringLiteral(
        "(SELECT PHIEU_BAN_VT.PHIEUBANVTID,PHIEU_BAN_VT.SOPHIEUID,PHIEU_BAN_VT.BIEN_SO,PHIEU_BAN_VT.NGAY_HOAN_TAT,"
        "PHIEU_BAN_VT.HDID FROM PHIEU_BAN_VT where (PHIEU_BAN_VT.HDID != '' or  PHIEU_BAN_VT.HDID is not null) "
        "and %1 limit %2)"
        " UNION "
        "(SELECT PHIEU_SUA_CHUA.PHIEUSUACHUAID,PHIEU_SUA_CHUA.SOPHIEUID,PHIEU_SUA_CHUA.BIEN_SO,"
        "PHIEU_SUA_CHUA.NGAY_HOAN_TAT,PHIEU_SUA_CHUA.HDID FROM PHIEU_SUA_CHUA where (PHIEU_SUA_CHUA.HDID != '' or  "
        "PHIEU_SUA_CHUA.HDID is not null) AND %1 limit %2)");
    searchColumns << QStringLiteral("TEN_KH like ") << QStringLiteral("BIEN_SO like ");
    setReturnColumn(0);
    setTitle(tr("Tìm khách hàng"));
    // The condition "1" is always true, so the opening list takes up to 30 rows from each table.
    moDanhSach(runQuery(m_template.arg(QStringLiteral("1"), QStringLiteral("30"))),
               QStringLiteral("danh sách phiếu đã có hóa đơn"));
}

QString TimPhieuDaCoHD::sqlTemplate()
{
    return m_template;
}

QString TimPhieuDaCoHD::placeholder()
{
    // This search shows no placeholder text.
    return QString();
}

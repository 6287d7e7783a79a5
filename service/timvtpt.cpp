/*
 * A part search over the parts catalogue joined to its stock rows, limited to one warehouse. Both
 * the opening list and the search template filter on TON_KHO.KHOID = :kho, and bindValues fills
 * :kho from the current warehouse setting. Column 0, VTPTID, is returned.
 */
#include "timvtpt.h"

#include "loginstate.h"
#include "thamso.h"

#include <QSqlQuery>

namespace {

// The where clause on TON_KHO.KHOID drops the catalogue rows that LEFT JOIN leaves without stock,
// so only parts stocked in that warehouse appear.
const char *const chonVtpt =
    "SELECT DC_DANH_MUC_VTPT.VTPTID,DC_DANH_MUC_VTPT.TEN_VTPT,DC_DANH_MUC_VTPT.TEN_DVT,DC_DANH_MUC_VTPT.DON_GIA_BAN,"
    "TON_KHO.SL_TON_HT,TON_KHO.VI_TRI_KHO FROM DC_DANH_MUC_VTPT LEFT JOIN TON_KHO ON TON_KHO.VTPTID = "
    "DC_DANH_MUC_VTPT.VTPTID where TON_KHO.KHOID = :kho";

} // namespace

TimVtpt::TimVtpt(QWidget *parent)
    : BaseFind(parent)
{
    searchColumns << QStringLiteral("DC_DANH_MUC_VTPT.VTPTID like ") << QStringLiteral("TEN_VTPT like ");
    setReturnColumn(0);
    setTitle(tr("Tìm vtpt"));
    // The opening list adds no condition and a ten-row limit, and still needs :kho bound.
    moDanhSach(runQuery(tr(chonVtpt) + QStringLiteral(" limit 10")), QStringLiteral("danh sách vật tư phụ tùng"));
}

QString TimVtpt::sqlTemplate()
{
    // The condition and the limit go after the warehouse filter, joined with "and".
    return QLatin1String(chonVtpt) + QStringLiteral(" and  %1 limit %2");
}

QString TimVtpt::placeholder()
{
    return tr("Tìm mã, tên or mst khách hàng");
}

void TimVtpt::bindValues(QSqlQuery &query)
{
    // An unset warehouse is the empty id, never NULL.
    const QString kho = thamSo ? thamSo->khoHienTai : QString();
    // A missing thamSo and a null warehouse both bind the empty string.
    query.bindValue(QStringLiteral(":kho"), kho.isNull() ? QStringLiteral("") : kho);
}

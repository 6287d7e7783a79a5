/*
 * A supplier search dialog over NHA_CUNG_CAP. The constructor sets the searchable columns, returns
 * NCCID from column 0 and opens the first ten suppliers unfiltered. sqlTemplate gives the same
 * column list with a condition slot and a limit slot.
 */
#include "timnhacungcap.h"

TimNhaCungCap::TimNhaCungCap(QWidget *parent)
    : BaseFind(parent)
{
    // The supplier's name column here is TEN_KH, which is also the second column selected.
    searchColumns << QStringLiteral("NCCID like ") << QStringLiteral("TEN_KH like ") << QStringLiteral("MST like ");
    setReturnColumn(0);
    setTitle(tr("Tìm khách hàng"));
    // The opening list has no condition and a ten-row limit.
    moDanhSach(setQuery(tr("SELECT NHA_CUNG_CAP.NCCID,NHA_CUNG_CAP.TEN_KH,NHA_CUNG_CAP.DIA_CHI,NHA_CUNG_CAP.DIEN_THOAI,"
                           "NHA_CUNG_CAP.FAX,NHA_CUNG_CAP.MST FROM NHA_CUNG_CAP limit 10")),
               QStringLiteral("danh sách nhà cung cấp"));
}

QString TimNhaCungCap::sqlTemplate()
{
    // %1 is the condition and %2 the limit.
    return QStringLiteral("SELECT NHA_CUNG_CAP.NCCID,NHA_CUNG_CAP.TEN_KH,NHA_CUNG_CAP.DIA_CHI,NHA_CUNG_CAP.DIEN_THOAI,"
                          "NHA_CUNG_CAP.FAX,NHA_CUNG_CAP.MST FROM NHA_CUNG_CAP where %1 limit %2");
}

QString TimNhaCungCap::placeholder()
{
    return tr("Tìm mã, tên or mst khách hàng");
}

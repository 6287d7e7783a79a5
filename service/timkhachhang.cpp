/*
 * A customer search dialog over KHACH_HANG. The constructor sets the searchable columns, returns
 * column 0 and opens an unfiltered list of ten customers. sqlTemplate supplies the filtered query
 * with a condition slot and a row limit.
 */
#include "timkhachhang.h"

TimKhachHang::TimKhachHang(QWidget *parent)
    : BaseFind(parent)
{
    // The key, name and tax-code columns, each ending in "like ".
    searchColumns << QStringLiteral("KHID like ") << QStringLiteral("TEN like ") << QStringLiteral("MST like ");
    // Column 0 of the query is KHID.
    setReturnColumn(0);
    setTitle(tr("Tìm khách hàng"));
    // The opening list has no condition and stops at ten rows.
    moDanhSach(setQuery(tr("SELECT KHACH_HANG.KHID,KHACH_HANG.TEN,KHACH_HANG.DIA_CHI_CHI_TIET,KHACH_HANG.DIEN_THOAI,"
                           "KHACH_HANG.FAX,KHACH_HANG.MST FROM KHACH_HANG limit 10")),
               QStringLiteral("danh sách khách hàng"));
}

QString TimKhachHang::sqlTemplate()
{
    // %1 takes the where condition and %2 the row count.
    return QStringLiteral("SELECT KHACH_HANG.KHID,KHACH_HANG.TEN,KHACH_HANG.DIA_CHI_CHI_TIET,KHACH_HANG.DIEN_THOAI,"
                          "KHACH_HANG.FAX,KHACH_HANG.MST FROM KHACH_HANG where %1 limit %2");
}

QString TimKhachHang::placeholder()
{
    return tr("Tìm mã, tên or mst khách hàng");
}

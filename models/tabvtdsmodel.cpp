/*
 * Sets up the quotation's body/paint material lines. MaterialLineModel gets the header labels and
 * the column positions in this order: unit price 7, amount 9, cost 10, flag 11, then VAT 8.
 */
#include "tabvtdsmodel.h"

TabVtDSModel::TabVtDSModel(QObject *parent)
    : MaterialLineModel(Columns{false, 7, 9, 10, 11, 8},
                        {tr("Mã tự tăng"), tr("Phiếu báo giá ID"), tr("ĐVTID"), tr("Mã VTPT"), tr("Tên VTPT"), QString(),
                         tr("Số lượng"), tr("Đơn giá"), tr("VAT"), tr("Thành tiền"), tr("Giá vốn"), tr("Là VT Đồng?")},
                        parent)
{
}

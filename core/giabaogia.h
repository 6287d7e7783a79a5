#ifndef GIABAOGIA_H
#define GIABAOGIA_H

#include <QtGlobal>

// Money of the quotation lines in whole đồng, computed in exact integers.
// An amount that does not fit into 64 bits is refused (false), never clamped.

// VAT-inclusive price: gia + floor(gia × vat / 100 + 0.5), the VAT rate taken
// to a hundredth of a percent (10 -> 10.00 %). False for a negative price or
// rate, or a result out of range.
bool giaCoVat(qint64 gia, double vatPhanTram, qint64 *ketQua);

// donGia × soLuong; false when out of range or either is negative.
bool thanhTienDong(qint64 donGia, qint64 soLuong, qint64 *ketQua);

#endif

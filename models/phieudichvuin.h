#pragma once

#include <QString>

// Previews one of the service desk's report templates for one document: the
// template "reports/<name>.lrxml" beside the executable, given the document
// key as the variable "maphieuuuid". Every print of the repair orders,
// parts-sale orders and purchase requests goes through here.
void xemTruocPhieuDichVu(const QString &tenMau, const QString &maPhieuUuid);

#pragma once
#include <QString>

// The statement behind the employee lists: the active employees with their
// post, department, insurance, bank, identity, address, probation and
// contract data. Filters are appended as " and ..." conditions with bound
// values.
namespace DanhSachNhanVien {

enum class Kieu {
    // The employee list window: a serial column first, the household
    // address as column 26.
    CuaSo,
    // The staff report: no serial column, no household address.
    BaoCao,
    // The staff-list workbook: the household address last, ordered by
    // department and id.
    XuatExcel,
};

QString cauLenh(Kieu kieu);

} // namespace DanhSachNhanVien

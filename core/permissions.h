#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The permission keys that the rights documents of NHOM_QUYEN grant, in the
// order of the shared key list.
namespace PermissionKeys {
constexpr char capSo[] = "capSo";
constexpr char traSo[] = "traSo";
constexpr char taoHD[] = "taoHD";
constexpr char xemChiTietNV[] = "xemChiTietNV";
constexpr char thayDoiTKNH[] = "thayDoiTKNH";
constexpr char quyDinhLuong[] = "quyDinhLuong";
constexpr char taiKhoanNganHang[] = "taiKhoanNganHang";
constexpr char taoHDThuViec[] = "taoHDThuViec";
constexpr char xemSinhNhat[] = "xemSinhNhat";
constexpr char HDGanHetHan[] = "HDGanHetHan";
constexpr char tamUng[] = "tamUng";
constexpr char timvaxem[] = "timvaxem";
constexpr char xemFormNV[] = "xemFormNV";
constexpr char quiDinhHeSo[] = "quiDinhHeSo";
constexpr char phanQuyen[] = "phanQuyen";
constexpr char taoTK[] = "taoTK";
constexpr char thaiDoiTK[] = "thaiDoiTK";
constexpr char xemTinhLuong[] = "xemTinhLuong";
constexpr char suangayphep[] = "suangayphep";
constexpr char xemnpconlai[] = "xemnpconlai";
constexpr char qlHD[] = "qlHD";
constexpr char qlThuViec[] = "qlThuViec";
constexpr char qlChucVu[] = "qlChucVu";
constexpr char qlBaoHiem[] = "qlBaoHiem";
constexpr char qlTuyenNV[] = "qlTuyenNV";
constexpr char qlQuyetDinh[] = "qlQuyetDinh";
constexpr char qlNghiLuu[] = "qlNghiLuu";
constexpr char qlTamUng[] = "qlTamUng";
constexpr char Quyen[] = "Quyen";
constexpr char qlthuong[] = "qlthuong";
constexpr char SSQL[] = "SSQL";
constexpr char chinhmaubc[] = "chinhmaubc";
constexpr char adkd[] = "adkd";

// All 33 keys in list order.
QStringList all();
} // namespace PermissionKeys

// Names of the department lists inside a rights document.
namespace RightsDocument {
constexpr char chamCong[] = "chamCong";
constexpr char tinhLuong[] = "tinhLuong";
constexpr char danhSach[] = "danhSach";
constexpr char nvChiTiet[] = "nvChiTiet";
} // namespace RightsDocument

// Whether the logged-in user holds the key: the first rights object (in
// danhSachQuyen order) that has the key decides, and only the JSON value true
// grants it. False before any login.
bool hasPermission(const QString &key);

// Appends to the combo box the departments of the user's list "chamCong"
// (list 0) or "danhSach" (list 1) over all rights objects, skipping keys the
// combo already holds as item data. Items already there stay.
void fillDepartmentsByRight(QComboBox *comboBox, int list);
// The department keys of the same lists, each once, in the order the combo
// box would offer them; empty before any login.
QStringList departmentsByRight(int list);

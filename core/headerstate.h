#pragma once
#include <QString>

class QTableView;

// Table header layout kept between runs in the settings store of
// organisation and application "Torvo": under the first key the horizontal
// header's geometry, under the second its state.
void restoreHeaderState(QTableView *view, const QString &geometryKey, const QString &stateKey);
void saveHeaderState(QTableView *view, const QString &geometryKey, const QString &stateKey);

// Sizes the columns of a list to what it holds: every column as wide as its
// header and its cells (at most maxWidth pixels, so one long text does not
// push the rest out of sight), the last one stretching to the view's width.
// Call it after the rows are loaded.
void fitColumnsToContents(QTableView *view, int maxWidth = 420);
// The same, the first time the view holds rows only, so that a list that is
// reloaded (a search typed letter by letter) keeps the widths the user set.
void fitColumnsOnce(QTableView *view);

// Key pairs (geometry, state) of the tables whose layout is kept.
namespace HeaderKeys {
// customer register
inline const char *const KhachHangGeo = "BTXUCGEOSTATE";
inline const char *const KhachHangState = "FTXUCSTATE";
// contact history
inline const char *const TiepXucGeo = "TB_HSTX_GEOSTATE";
inline const char *const TiepXucState = "F_HSTX";
// quotation register and contract register
inline const char *const HoSoBaoGiaGeo = "TRHSBAOGIASTATE";
inline const char *const HoSoBaoGiaState = "FHSBAOGIASTATE";
// accessory table of the quotation forms
inline const char *const BangBaoGiaPhuKienGeo = "BBANGBAOGIAPHUKIENGEOSTATE";
inline const char *const BangBaoGiaPhuKienState = "FBANGBAOGIAPHUKIENSTATE";
// vehicle lines of the quotation form
inline const char *const BaoGiaGeo = "TB_BG_GEOSTATE";
inline const char *const BaoGiaState = "F_BG";
// the two vehicle-detail choosers
inline const char *const ChonXeChiTietGeo = "TB_CHONXECHITIET_GEOSTATE";
inline const char *const ChonXeChiTietState = "F_CHONXECHITIET_FORMSATE";
// vehicle lines of the price proposal
inline const char *const GiaBanGeo = "TB_GB_GEOSTATE";
inline const char *const GiaBanState = "F_GB";
// accessory table of the price proposal
inline const char *const PhuKienGeo = "TB_PK_GEOSTATE";
inline const char *const PhuKienState = "F_PK";
// body-order, vehicle-stock and vehicle-order registers
inline const char *const DatHangThungGeo = "TRDATHANGTHUNGGEOSTATE";
inline const char *const DatHangThungState = "FDATHANGTHUNGSTATE";
// defined, not used by any table
inline const char *const TrangBaoGiaGeo = "TRANGBAOGIAGEOSTATE";
inline const char *const TrangBaoGiaState = "FDANGBAOGIASTATE";
} // namespace HeaderKeys

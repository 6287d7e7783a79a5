/*
 * Saves, deletes and prints apprenticeship and probation agreements held in the public fields of
 * HocThuViec. Both saves first go through chenThoaThuan, which inserts one HOC_THU_VIEC row built
 * from the fields. They then call capNhatNhanVien, which writes the period into the NHAN_VIEN row
 * of nhanVienId; themThuViec wraps both steps in one transaction, themHocViec does not. Every
 * statement shares the member query, and each step clears it before preparing its own. The two
 * helpers turn the "yyyy-M-d" texts of the fields into a date or a display text.
 */
#include "hocthuviec.h"

#include "dataaccess.h"
#include "lrreportengine.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QSqlError>
#include <memory>

namespace {

// A "yyyy-M-d" text as a date; NULL when it does not read as one.
QVariant ngay(const QString &s)
{
    // A text the format rejects, an empty one included, fails isValid and becomes a NULL of date
    // type, so the employee column is set to NULL rather than to a bad value.
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-M-d"));
    return d.isValid() ? QVariant(d) : QVariant(QVariant::Date);
}

// A "yyyy-M-d" text as "dd/MM/yyyy"; an empty text when it is not a date.
QVariant ngayHienThi(const QString &s)
{
    // A null text (a field never set) stays NULL; an empty but non-null text goes on to the parse
    // and comes back as an empty string, not NULL.
    if (s.isNull())
        return QVariant(QVariant::String);
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-M-d"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(QLatin1String(""));
}

} // namespace

bool HocThuViec::chenThoaThuan(bool laThuViec, const QVariant &tu, const QVariant &den)
{
    // Drops whatever the shared query held from the last statement; forward-only is enough because
    // the insert returns no rows to scroll.
    query.clear();
    query.setForwardOnly(true);
    // A failed prepare is only logged; the binds and the exec still run, and the method's result
    // comes from the exec alone.
    if (!query.prepare(QStringLiteral(
            "INSERT INTO HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID, TIEN_LUONG, GHI_CHU, CHUC_VU, HOC_VIEC_TU_NGAY, "
            "HOC_VIEC_DEN_NGAY, MUC_LUONG, NGAY_LAP,  TEN_NLD, QUOC_TICH_NLD, NGAY_SINH_NLD, TRINH_DO_NLD, "
            "NGANH_NLD, DIA_CHI_NLD, SO_CMND_NLD, NOI_CAP_CMND_NLD, CHUC_DANH, NOI_LAM_VIEC, TEN_GIAM_DOC, "
            "TEN_CONG_TY, DIA_CHI_CONG_TY, DIEN_THOAI_CONG_TY, PHUONG_TIEN_DI_LAM,NGAY_CAP_CMND_NLD, "
            "THOI_GIAN_LAM_VIEC,TIEN_CHU_CONG,THOI_GIAN_THU_VIEC,PHAN_TRAM_CUA_LUONG_CB,QUY_DINH_LUONG_CB_HT,"
            "THU_VIEC_TU,THU_VIEC_DEN,LA_THU_VIEC) VALUES (:hocthuviecid, :nhanvienid, :tienLuong, :ghiChu, "
            ":chucVu, :tuNgay, :denNgay, :mucLuong, :ngayLap, :tenNld, :quocTichNld, :ngaySinhNld, :trinhDoNld, "
            ":nganhNld, :diaChiNld,:soCmndNld, :noiCapCmndNld, :chucDanh, :noiLamViec, :tenGiamDoc, :tenCongTy,"
            ":diaChiCongTy, :dienThoaiCongTy, :phuongTienDiLam, :ngayCapCmndNld, :thoiGianLamViec,:tienChuCong,"
            ":thoiGianThuViec,:phanTramCuaLuongCb,:quyDinhLuongCbHt,:thuViecTu,:thucViecDen,:laThuViec)")))
        qDebug() << (laThuViec ? "chuan bi chay thu viec" : "chuan bi chay") << query.lastError().text();
    // Text fields go through Sql::textOrNull, while tienLuong, mucLuong, nganhNld,
    // phanTramCuaLuongCb and quyDinhLuongCbHt are bound as the numbers they are.
    query.bindValue(QStringLiteral(":hocthuviecid"), Sql::textOrNull(hocThuViecId));
    query.bindValue(QStringLiteral(":nhanvienid"), Sql::textOrNull(nhanVienId));
    query.bindValue(QStringLiteral(":tienLuong"), tienLuong);
    query.bindValue(QStringLiteral(":ghiChu"), Sql::textOrNull(ghiChu));
    query.bindValue(QStringLiteral(":chucVu"), Sql::textOrNull(chucVu));
    query.bindValue(QStringLiteral(":tuNgay"), Sql::textOrNull(hocViecTuNgay));
    query.bindValue(QStringLiteral(":denNgay"), Sql::textOrNull(hocViecDenNgay));
    query.bindValue(QStringLiteral(":mucLuong"), mucLuong);
    query.bindValue(QStringLiteral(":ngayLap"), Sql::textOrNull(ngayLap));
    query.bindValue(QStringLiteral(":tenNld"), Sql::textOrNull(tenNld));
    query.bindValue(QStringLiteral(":quocTichNld"), Sql::textOrNull(quocTichNld));
    query.bindValue(QStringLiteral(":ngaySinhNld"), Sql::textOrNull(ngaySinhNld));
    query.bindValue(QStringLiteral(":trinhDoNld"), Sql::textOrNull(trinhDoNld));
    query.bindValue(QStringLiteral(":nganhNld"), nganhNld);
    query.bindValue(QStringLiteral(":diaChiNld"), Sql::textOrNull(diaChiNld));
    query.bindValue(QStringLiteral(":soCmndNld"), Sql::textOrNull(soCmndNld));
    query.bindValue(QStringLiteral(":noiCapCmndNld"), Sql::textOrNull(noiCapCmndNld));
    query.bindValue(QStringLiteral(":chucDanh"), Sql::textOrNull(chucDanh));
    query.bindValue(QStringLiteral(":noiLamViec"), Sql::textOrNull(noiLamViec));
    query.bindValue(QStringLiteral(":tenGiamDoc"), Sql::textOrNull(tenGiamDoc));
    query.bindValue(QStringLiteral(":tenCongTy"), Sql::textOrNull(tenCongTy));
    query.bindValue(QStringLiteral(":diaChiCongTy"), Sql::textOrNull(diaChiCongTy));
    query.bindValue(QStringLiteral(":dienThoaiCongTy"), Sql::textOrNull(dienThoaiCongTy));
    query.bindValue(QStringLiteral(":phuongTienDiLam"), Sql::textOrNull(phuongTienDiLam));
    query.bindValue(QStringLiteral(":ngayCapCmndNld"), Sql::textOrNull(ngayCapCmndNld));
    query.bindValue(QStringLiteral(":thoiGianLamViec"), Sql::textOrNull(thoiGianLamViec));
    query.bindValue(QStringLiteral(":tienChuCong"), Sql::textOrNull(tienChuCong));
    query.bindValue(QStringLiteral(":thoiGianThuViec"), Sql::textOrNull(thoiGianThuViec));
    query.bindValue(QStringLiteral(":phanTramCuaLuongCb"), phanTramCuaLuongCb);
    query.bindValue(QStringLiteral(":quyDinhLuongCbHt"), quyDinhLuongCbHt);
    // The probation values come from the caller: NULL strings for an apprenticeship, and
    // "dd/MM/yyyy" texts (or NULL) for a probation.
    query.bindValue(QStringLiteral(":thuViecTu"), tu);
    query.bindValue(QStringLiteral(":thucViecDen"), den);
    query.bindValue(QStringLiteral(":laThuViec"), laThuViec);
    if (!Sql::exec(query)) {
        qDebug() << "Khong the tao hoc thu viec " << query.lastError().text();
        return false;
    }
    return true;
}

bool HocThuViec::capNhatNhanVien(const QString &cot1, const QString &cot2, const QString &tu, const QString &den)
{
    query.clear();
    // The column names are spliced into the text with arg, so only the fixed names the two callers
    // pass belong here; the values themselves are bound.
    query.prepare(QStringLiteral("update NHAN_VIEN set %1=:tu, %2=:den where NHANVIENID=:nvid").arg(cot1, cot2));
    query.bindValue(QStringLiteral(":tu"), ngay(tu));
    query.bindValue(QStringLiteral(":den"), ngay(den));
    query.bindValue(QStringLiteral(":nvid"), nhanVienId);
    if (Sql::exec(query))
        return true;
    qDebug() << "Khong the cap nhat thoi gian hoc thu viec cua nhan vien" << query.lastError().text();
    return false;
}

bool HocThuViec::themHocViec(const QString &id)
{
    nhanVienId = id;
    // An apprenticeship row carries no probation period, so both probation values are NULL
    // strings.
    if (!chenThoaThuan(false, QVariant(QVariant::String), QVariant(QVariant::String)))
        return false;
    // The update's result is not checked and no transaction surrounds the two steps: once the
    // insert succeeded the call returns true even if the employee's dates were not written.
    capNhatNhanVien(QStringLiteral("HOC_VIEC_TU"), QStringLiteral("HOC_VIEC_DEN"), nvHocViecTu, nvHocViecDen);
    return true;
}

bool HocThuViec::themThuViec(const QString &id)
{
    nhanVienId = id;
    // The agreement and the employee's probation dates together, or neither.
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "Khong the bat dau luu thu viec" << tx.errorText();
        return false;
    }
    // Both writes use the same thuViecTu and thuViecDen fields: the agreement gets "dd/MM/yyyy"
    // text from ngayHienThi, the employee row gets a date from ngay. Each early return leaves tx
    // uncommitted.
    if (!chenThoaThuan(true, ngayHienThi(thuViecTu), ngayHienThi(thuViecDen)))
        return false;
    if (!capNhatNhanVien(QStringLiteral("THU_VIEC_TU"), QStringLiteral("THU_VIEC_DEN"), thuViecTu, thuViecDen))
        return false;
    return tx.commit();
}

bool HocThuViec::xoa(const QString &id)
{
    query.clear();
    query.prepare(QStringLiteral("delete from HOC_THU_VIEC where HOCTHUVIECID = :hocthuviecid"));
    query.bindValue(QStringLiteral(":hocthuviecid"), id);
    // numRowsAffected is not read, so an id that matched no row is not told apart from a real
    // deletion.
    if (!Sql::exec(query)) {
        qDebug() << "Khong the xoa hoc thu viec " << query.lastError().text();
        return false;
    }
    return true;
}

void HocThuViec::inHocViec(const QString &id)
{
    // Unlike inThuViec, this also stores the id in hocThuViecId and asks for a progress dialog
    // while the report runs.
    hocThuViecId = id;
    auto report = std::make_unique<LimeReport::ReportEngine>();
    // The template is read from reports/ beside the executable and finds the agreement only
    // through the report variable.
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/thu_hoc_viec.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("hocthuviecid"), id);
    report->setShowProgressDialog(true);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

void HocThuViec::inThuViec(const QString &id)
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/thu_viec.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("thuviecid"), id);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

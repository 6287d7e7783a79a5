/*
 * Implements the repair order record. fieldList maps its columns, and the setters change the
 * order's header or one part line through PhieuDonHangSql::capNhat on the record's own query.
 * bangDong chooses between the two line tables: the VT_DS table when vatTuDS is set, otherwise
 * VTPT_GC. kiemTraXuatKho asks whether a line may be deleted, and the in* methods preview the
 * order's report templates.
 */
#include "phieusc.h"

#include "phieudichvuin.h"
#include "phieudonhangsql.h"

// A QSqlQuery given an invalid database uses the application's default connection. Setting it
// forward-only lets results be read with next() only.
PhieuSC::PhieuSC()
    : query(QString(), QSqlDatabase())
{
    query.setForwardOnly(true);
    id.setName(QStringLiteral("PHIEUSUACHUAID"));
}

PhieuSC::~PhieuSC()
{
}

QList<DQFieldInfo> PhieuSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUSUACHUAID"), &PhieuSC::PHIEUSUACHUAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PhieuSC::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuSC::USERNAME),
        new DQFieldInfo(QStringLiteral("KHID"), &PhieuSC::KHID),
        new DQFieldInfo(QStringLiteral("TEN_NV_SUA"), &PhieuSC::TEN_NV_SUA),
        new DQFieldInfo(QStringLiteral("TEN_LOAI_CV"), &PhieuSC::TEN_LOAI_CV),
        new DQFieldInfo(QStringLiteral("PHIEU_DX_CHI_HH"), &PhieuSC::PHIEU_DX_CHI_HH),
        new DQFieldInfo(QStringLiteral("SO_KM_CU"), &PhieuSC::SO_KM_CU),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PhieuSC::TONG_TIEN),
        new DQFieldInfo(QStringLiteral("LOI_NHUAN"), &PhieuSC::LOI_NHUAN),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuSC::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("YEU_CAU_KH"), &PhieuSC::YEU_CAU_KH),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &PhieuSC::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("NGAY_IN"), &PhieuSC::NGAY_IN),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuSC::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_CO_THE"), &PhieuSC::HOA_HONG_CO_THE),
        new DQFieldInfo(QStringLiteral("NGAY_XUAT_HOA_DON"), &PhieuSC::NGAY_XUAT_HOA_DON),
        new DQFieldInfo(QStringLiteral("CO_CHI_HH"), &PhieuSC::CO_CHI_HH),
        new DQFieldInfo(QStringLiteral("DA_IN"), &PhieuSC::DA_IN),
        new DQFieldInfo(QStringLiteral("HOAN_TAT"), &PhieuSC::HOAN_TAT),
        new DQFieldInfo(QStringLiteral("DA_CHI_HH"), &PhieuSC::DA_CHI_HH),
        new DQFieldInfo(QStringLiteral("IS_BAO_GIA_BAN"), &PhieuSC::IS_BAO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuSC::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &PhieuSC::BIEN_SO),
        new DQFieldInfo(QStringLiteral("NHANVIENID"), &PhieuSC::NHANVIENID),
        new DQFieldInfo(QStringLiteral("LOAICONGVIECID"), &PhieuSC::LOAICONGVIECID),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PhieuSC::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PhieuSC::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PhieuSC::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PhieuSC::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PhieuSC::MST_KH),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &PhieuSC::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &PhieuSC::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PhieuSC::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SO_KM_MOI"), &PhieuSC::SO_KM_MOI),
        new DQFieldInfo(QStringLiteral("NGAY_HEN"), &PhieuSC::NGAY_HEN),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_GIAO"), &PhieuSC::NGAY_GIO_GIAO),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_NHAN"), &PhieuSC::NGAY_GIO_NHAN),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_CVDV"), &PhieuSC::DIEN_THOAI_CVDV),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuSC::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("TEN_CVDV"), &PhieuSC::TEN_CVDV),
        new DQFieldInfo(QStringLiteral("DA_XUAT_KHO"), &PhieuSC::DA_XUAT_KHO),
        new DQFieldInfo(QStringLiteral("NGAY_HOAN_TAT"), &PhieuSC::NGAY_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("GHI_CHU_QUYET_TOAN"), &PhieuSC::GHI_CHU_QUYET_TOAN),
        new DQFieldInfo(QStringLiteral("HDID"), &PhieuSC::HDID),
        nullptr};
    // The nullptr at the end of the array tells fieldListFromArray where the entries stop.
    result << fieldListFromArray(entries);
    return result;
}

namespace {

// For example, bangDong(true) gives PHIEU_SUA_CHUA_VT_DS and bangDong(false) gives
// PHIEU_SUA_CHUA_VTPT_GC.
QString bangDong(bool vatTuDS)
{
    return vatTuDS ? QStringLiteral("PHIEU_SUA_CHUA_VT_DS") : QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC");
}

} // namespace

// Sets one column of one part's line on one order. The table and column names are pasted into the
// SQL, while the value and both keys are bound. For example, setTamXuat with vatTuDS false runs
// "UPDATE PHIEU_SUA_CHUA_VTPT_GC set IS_TAM_XUAT = :giaTri where VTPTID = :vtpid and
// PHIEUSUACHUAID = :maPhieuuuid". The result is false when no line matched.
bool PhieuSC::capNhatDong(const char *tenHam, const QString &cot, const QString &vtptId, const QString &maPhieuUuid,
                          const QVariant &giaTri, bool vatTuDS)
{
    return PhieuDonHangSql::capNhat(
        query,
        QStringLiteral("UPDATE %1 set %2 = :giaTri where VTPTID = :vtpid and PHIEUSUACHUAID = :maPhieuuuid")
            .arg(bangDong(vatTuDS), cot),
        {{QStringLiteral(":giaTri"), giaTri}, {QStringLiteral(":vtpid"), vtptId},
         {QStringLiteral(":maPhieuuuid"), maPhieuUuid}},
        "PhieuSC", tenHam,
        QStringLiteral("Khong co cot nao duoc cap nhat vtpid%1 maPhieuuuid %2").arg(vtptId, maPhieuUuid));
}

bool PhieuSC::setNoKhach(const QString &vtptId, const QString &maPhieuUuid, bool isNoKhach, bool vatTuDS)
{
    return capNhatDong("setNoKhach", QStringLiteral("IS_NO_KHACH"), vtptId, maPhieuUuid, isNoKhach, vatTuDS);
}

bool PhieuSC::setTamXuat(const QString &vtptId, const QString &maPhieuUuid, bool isTamXuat, bool vatTuDS)
{
    // Writes only IS_TAM_XUAT; no date column is touched.
    return capNhatDong("setTamXuat", QStringLiteral("IS_TAM_XUAT"), vtptId, maPhieuUuid, isTamXuat, vatTuDS);
}

bool PhieuSC::setSlthucXuat(const QString &vtptId, const QString &maPhieuUuid, float soLuong, bool vatTuDS)
{
    // The float is widened to double before binding, so 2.5f is bound as 2.5.
    return capNhatDong("setSlthucXuat", QStringLiteral("SL_THUC_XUAT"), vtptId, maPhieuUuid,
                       static_cast<double>(soLuong), vatTuDS);
}

// Acts on the order key passed in, not on this record's own key. With coNgay, NGAY_HOAN_TAT is
// also set to today; without it, the stored date stays as it was.
bool PhieuSC::setHoanTat(const QString &maPhieuUuid, bool hoanTat, bool coNgay)
{
    QList<QPair<QString, QVariant>> giaTri{{QStringLiteral(":is_hoanTat"), hoanTat},
                                           {QStringLiteral(":uuid"), maPhieuUuid}};
    // :ngayHT is bound only when the statement that uses it is chosen.
    if (coNgay)
        giaTri.append({QStringLiteral(":ngayHT"), QDate::currentDate()});
    return PhieuDonHangSql::capNhat(
        query,
        coNgay ? QStringLiteral("UPDATE PHIEU_SUA_CHUA set HOAN_TAT = :is_hoanTat,NGAY_HOAN_TAT = :ngayHT where "
                                "PHIEUSUACHUAID =:uuid")
               : QStringLiteral("UPDATE PHIEU_SUA_CHUA set HOAN_TAT = :is_hoanTat where PHIEUSUACHUAID =:uuid"),
        giaTri, "PhieuSC", "setHoanTat", QStringLiteral("Khong co cot nao duoc cap nhat uuid") + maPhieuUuid);
}

// Writes DA_XUAT_KHO on this record's own PHIEUSUACHUAID, so that key must be loaded first.
bool PhieuSC::setDaNhapKho(bool daXuatKho)
{
    const QString key = PHIEUSUACHUAID->toString();
    return PhieuDonHangSql::capNhat(
        query, QStringLiteral("UPDATE PHIEU_SUA_CHUA set DA_XUAT_KHO = :isXuatKho  where PHIEUSUACHUAID = :maPhieuuuid"),
        {{QStringLiteral(":isXuatKho"), daXuatKho}, {QStringLiteral(":maPhieuuuid"), key}}, "PhieuSC", "setDaNhapKho",
        QStringLiteral("Khong co cot nao duoc cap nhat  ") + key);
}

// The order key comes from this record; only the part id and the line table come from the caller.
bool PhieuSC::kiemTraXuatKho(const QString &vtptId, bool vatTuDS)
{
    return PhieuDonHangSql::dongDaKhoa(query, bangDong(vatTuDS), QStringLiteral("PHIEUSUACHUAID"), vtptId,
                                       PHIEUSUACHUAID->toString());
}

// Each of these four print methods only names a template and passes the given key to
// xemTruocPhieuDichVu.
void PhieuSC::inPhieuDeNghiXuatVTPT(const QString &maPhieuUuid)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_phieu_sc_dn_xuat_vtpt"), maPhieuUuid);
}

void PhieuSC::inPhieuSC(const QString &maPhieuUuid)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_phieu_sua_chua"), maPhieuUuid);
}

void PhieuSC::inDuToanSC(const QString &maPhieuUuid)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_bang_du_toan_sua_chua"), maPhieuUuid);
}

void PhieuSC::inPhieuQuyetToan(const QString &maPhieuUuid)
{
    xemTruocPhieuDichVu(QStringLiteral("dv_phieu_sc_quyet_toan"), maPhieuUuid);
}

/*
 * Maps one table's columns onto record members and writes single flags straight to the server.
 * fieldList adds the columns to those DQModel already lists. The setters and kiemTraXuatKho pass
 * SQL with named placeholders to PhieuDonHangSql helpers, and return what those helpers return.
 * setNoKhach and setTamXuat act on one line, keyed by VTPTID and a key the caller passes.
 * setDaNhapKho, setHoanTat and kiemTraXuatKho take the key from the record's PHIEUBANVTID, so they
 * need a loaded record. The print methods open a preview of a named report for the key they are
 * given.
 */
#include "phieubanvt.h"

#include "phieudichvuin.h"
#include "phieudonhangsql.h"

#include <QDebug>

// The query gets no text and a default QSqlDatabase, which Qt treats as the application's default
// connection; each setter supplies its own statement later.
PhieuBanVT::PhieuBanVT()
    : query(QString(), QSqlDatabase())
{
    // Forward-only is set before any statement runs: results are read once, in order, without Qt
    // caching rows for going back.
    query.setForwardOnly(true);
    id.setName(QStringLiteral("PHIEUBANVTID"));
}

PhieuBanVT::~PhieuBanVT()
{
}

QList<DQFieldInfo> PhieuBanVT::fieldList()
{
    // The base model's fields come first; this table's columns follow, in the order listed.
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUBANVTID"), &PhieuBanVT::PHIEUBANVTID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PhieuBanVT::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuBanVT::USERNAME),
        new DQFieldInfo(QStringLiteral("KHID"), &PhieuBanVT::KHID),
        new DQFieldInfo(QStringLiteral("TEN_NV_SUA"), &PhieuBanVT::TEN_NV_SUA),
        new DQFieldInfo(QStringLiteral("TEN_LOAI_CV"), &PhieuBanVT::TEN_LOAI_CV),
        new DQFieldInfo(QStringLiteral("PHIEU_DX_CHI_HH"), &PhieuBanVT::PHIEU_DX_CHI_HH),
        new DQFieldInfo(QStringLiteral("SO_KM_CU"), &PhieuBanVT::SO_KM_CU),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PhieuBanVT::TONG_TIEN),
        new DQFieldInfo(QStringLiteral("LOI_NHUAN"), &PhieuBanVT::LOI_NHUAN),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuBanVT::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("YEU_CAU_KH"), &PhieuBanVT::YEU_CAU_KH),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &PhieuBanVT::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("NGAY_IN"), &PhieuBanVT::NGAY_IN),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuBanVT::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_CO_THE"), &PhieuBanVT::HOA_HONG_CO_THE),
        new DQFieldInfo(QStringLiteral("NGAY_XUAT_HOA_DON"), &PhieuBanVT::NGAY_XUAT_HOA_DON),
        new DQFieldInfo(QStringLiteral("CO_CHI_HH"), &PhieuBanVT::CO_CHI_HH),
        new DQFieldInfo(QStringLiteral("DA_IN"), &PhieuBanVT::DA_IN),
        new DQFieldInfo(QStringLiteral("HOAN_TAT"), &PhieuBanVT::HOAN_TAT),
        new DQFieldInfo(QStringLiteral("DA_CHI_HH"), &PhieuBanVT::DA_CHI_HH),
        new DQFieldInfo(QStringLiteral("IS_BAO_GIA_BAN"), &PhieuBanVT::IS_BAO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuBanVT::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &PhieuBanVT::BIEN_SO),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PhieuBanVT::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PhieuBanVT::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PhieuBanVT::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PhieuBanVT::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PhieuBanVT::MST_KH),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &PhieuBanVT::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &PhieuBanVT::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PhieuBanVT::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SO_KM_MOI"), &PhieuBanVT::SO_KM_MOI),
        new DQFieldInfo(QStringLiteral("NGAY_HEN"), &PhieuBanVT::NGAY_HEN),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_GIAO"), &PhieuBanVT::NGAY_GIO_GIAO),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_NHAN"), &PhieuBanVT::NGAY_GIO_NHAN),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_CVDV"), &PhieuBanVT::DIEN_THOAI_CVDV),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuBanVT::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("TEN_CVDV"), &PhieuBanVT::TEN_CVDV),
        new DQFieldInfo(QStringLiteral("DA_XUAT_KHO"), &PhieuBanVT::DA_XUAT_KHO),
        new DQFieldInfo(QStringLiteral("NGAY_HOAN_TAT"), &PhieuBanVT::NGAY_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("HDID"), &PhieuBanVT::HDID),
        nullptr};
    // The trailing nullptr in entries marks where the array ends for fieldListFromArray.
    result << fieldListFromArray(entries);
    return result;
}

bool PhieuBanVT::setNoKhach(const QString &vtptId, const QString &maPhieuUuid, bool isNoKhach)
{
    // One detail line is picked by both VTPTID and PHIEUBANVTID, because the same VTPTID can
    // appear on other documents. The last text goes to capNhat along with the class and method
    // names.
    return PhieuDonHangSql::capNhat(query,
                                    QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET set IS_NO_KHACH = :isNoKhach where "
                                                   "VTPTID = :vtpid and PHIEUBANVTID = :maPhieuuuid"),
                                    {{QStringLiteral(":isNoKhach"), isNoKhach},
                                     {QStringLiteral(":vtpid"), vtptId},
                                     {QStringLiteral(":maPhieuuuid"), maPhieuUuid}},
                                    "PhieuBanVT", "setNoKhach", QStringLiteral("Khong co cot nao duoc cap nhat "));
}

bool PhieuBanVT::setTamXuat(const QString &vtptId, const QString &maPhieuUuid, bool isTamXuat)
{
    // The value for IS_TAM_XUAT is bound under the placeholder :isNoKhach; the statement and the
    // binding list must keep that name together. NGAY_TAM_XUAT gets today's date on every call,
    // whether isTamXuat is true or false.
    const bool result = PhieuDonHangSql::capNhat(
        query,
        QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET set IS_TAM_XUAT = :isNoKhach,NGAY_TAM_XUAT = :ngayTamXuat where "
                       "VTPTID = :vtpid and PHIEUBANVTID = :maPhieuuuid"),
        {{QStringLiteral(":isNoKhach"), isTamXuat},
         {QStringLiteral(":ngayTamXuat"), QDate::currentDate()},
         {QStringLiteral(":vtpid"), vtptId},
         {QStringLiteral(":maPhieuuuid"), maPhieuUuid}},
        "PhieuBanVT", "setTamXuat", QStringLiteral("Khong co cot nao duoc cap nhat "));
    // The debug line is printed only after capNhat reports success.
    if (result)
        qDebug() << "istamXuat " << (isTamXuat ? "true" : "false");
    return result;
}

bool PhieuBanVT::setDaNhapKho(bool daXuatKho)
{
    // The key comes from the loaded record, not from a parameter, so this writes the document the
    // model currently holds. The flag written is DA_XUAT_KHO.
    const QString key = PHIEUBANVTID->toString();
    return PhieuDonHangSql::capNhat(
        query, QStringLiteral("UPDATE PHIEU_BAN_VT set DA_XUAT_KHO = :isXuatKho  where PHIEUBANVTID = :maPhieuuuid"),
        {{QStringLiteral(":isXuatKho"), daXuatKho}, {QStringLiteral(":maPhieuuuid"), key}}, "PhieuBanVT",
        "setDaNhapKho", QStringLiteral("Khong co cot nao duoc cap nhat ") + key);
}

bool PhieuBanVT::setHoanTat(bool hoanTat, bool coNgay)
{
    const QString key = PHIEUBANVTID->toString();
    // :ngay is appended only when coNgay is set, so the bound values always match the placeholders
    // in the chosen statement.
    QList<QPair<QString, QVariant>> giaTri{{QStringLiteral(":is_hoanTat"), hoanTat}, {QStringLiteral(":uuid"), key}};
    if (coNgay)
        giaTri.append({QStringLiteral(":ngay"), QDate::currentDate()});
    // With coNgay, NGAY_HOAN_TAT is stamped with today even when hoanTat is false. For example,
    // setHoanTat(false, true) clears HOAN_TAT and still writes today's date. Without coNgay,
    // NGAY_HOAN_TAT is left as stored.
    return PhieuDonHangSql::capNhat(
        query,
        coNgay ? QStringLiteral("UPDATE PHIEU_BAN_VT set HOAN_TAT = :is_hoanTat,NGAY_HOAN_TAT=:ngay where "
                                "PHIEUBANVTID =:uuid")
               : QStringLiteral("UPDATE PHIEU_BAN_VT set HOAN_TAT = :is_hoanTat where PHIEUBANVTID =:uuid"),
        giaTri, "PhieuBanVT", "setHoanTat", QStringLiteral("Khong co cot nao duoc cap nhat uuid") + key);
}

bool PhieuBanVT::kiemTraXuatKho(const QString &vtptId)
{
    // The check looks at line vtptId of the loaded document (its PHIEUBANVTID) in the detail
    // table; its result is passed back unchanged.
    return PhieuDonHangSql::dongDaKhoa(query, QStringLiteral("PHIEU_BAN_VT_CHI_TIET"), QStringLiteral("PHIEUBANVTID"),
                                       vtptId, PHIEUBANVTID->toString());
}

void PhieuBanVT::inDuToan(const QString &maPhieuUuid)
{
    // The key printed is the one passed in, not the loaded record's, so a caller can preview any
    // stored document.
    xemTruocPhieuDichVu(QStringLiteral("dv_bang_du_toan_ban_vt"), maPhieuUuid);
}

void PhieuBanVT::inPhieuDeNghiXuat(const QString &maPhieuUuid)
{
    // Same path as inDuToan, with a different report name.
    xemTruocPhieuDichVu(QStringLiteral("dv_phieu_ban_dn_xuat_vtpt"), maPhieuUuid);
}

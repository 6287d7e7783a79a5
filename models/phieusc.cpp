#include "phieusc.h"

#include "notifier.h"
#include "phieudichvuin.h"

#include <QDebug>
#include <QSqlError>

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
    result << fieldListFromArray(entries);
    return result;
}

bool PhieuSC::ketThuc(const char *tenHam, bool ok, const QString &khongCoDong)
{
    bool result = ok && query.numRowsAffected() > 0;
    if (ok && !result)
        qDebug() << khongCoDong;
    if (!result)
        qDebug() << QStringLiteral("Loi truy van PhieuSC::%1 ").arg(QLatin1String(tenHam)) << query.lastError().text();
    return result;
}

bool PhieuSC::capNhatDong(const char *tenHam, const QString &cot, const QString &vtptId, const QString &maPhieuUuid,
                          const QVariant &giaTri, bool vatTuDS)
{
    query.clear();
    const QString bang = vatTuDS ? QStringLiteral("PHIEU_SUA_CHUA_VT_DS") : QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC");
    query.prepare(QStringLiteral("UPDATE %1 set %2 = :giaTri where VTPTID = :vtpid and PHIEUSUACHUAID = :maPhieuuuid")
                      .arg(bang, cot));
    query.bindValue(QStringLiteral(":giaTri"), giaTri);
    query.bindValue(QStringLiteral(":vtpid"), vtptId);
    query.bindValue(QStringLiteral(":maPhieuuuid"), maPhieuUuid);
    const bool ok = query.exec();
    return ketThuc(tenHam, ok,
                   QStringLiteral("Khong co cot nao duoc cap nhat vtpid%1 maPhieuuuid %2").arg(vtptId, maPhieuUuid));
}

bool PhieuSC::setNoKhach(const QString &vtptId, const QString &maPhieuUuid, bool isNoKhach, bool vatTuDS)
{
    return capNhatDong("setNoKhach", QStringLiteral("IS_NO_KHACH"), vtptId, maPhieuUuid, isNoKhach, vatTuDS);
}

bool PhieuSC::setTamXuat(const QString &vtptId, const QString &maPhieuUuid, bool isTamXuat, bool vatTuDS)
{
    return capNhatDong("setTamXuat", QStringLiteral("IS_TAM_XUAT"), vtptId, maPhieuUuid, isTamXuat, vatTuDS);
}

bool PhieuSC::setSlthucXuat(const QString &vtptId, const QString &maPhieuUuid, float soLuong, bool vatTuDS)
{
    return capNhatDong("setSlthucXuat", QStringLiteral("SL_THUC_XUAT"), vtptId, maPhieuUuid,
                       static_cast<double>(soLuong), vatTuDS);
}

bool PhieuSC::setHoanTat(const QString &maPhieuUuid, bool hoanTat, bool coNgay)
{
    query.clear();
    if (coNgay) {
        query.prepare(QStringLiteral(
            "UPDATE PHIEU_SUA_CHUA set HOAN_TAT = :is_hoanTat,NGAY_HOAN_TAT = :ngayHT where PHIEUSUACHUAID =:uuid"));
        query.bindValue(QStringLiteral(":ngayHT"), QDate::currentDate());
    } else {
        query.prepare(QStringLiteral("UPDATE PHIEU_SUA_CHUA set HOAN_TAT = :is_hoanTat where PHIEUSUACHUAID =:uuid"));
    }
    query.bindValue(QStringLiteral(":is_hoanTat"), hoanTat);
    query.bindValue(QStringLiteral(":uuid"), maPhieuUuid);
    const bool ok = query.exec();
    return ketThuc("setHoanTat", ok, QStringLiteral("Khong co cot nao duoc cap nhat uuid") + maPhieuUuid);
}

bool PhieuSC::setDaNhapKho(bool daXuatKho)
{
    const QString key = PHIEUSUACHUAID->toString();
    query.clear();
    query.prepare(QStringLiteral(
        "UPDATE PHIEU_SUA_CHUA set DA_XUAT_KHO = :isXuatKho  where PHIEUSUACHUAID = :maPhieuuuid"));
    query.bindValue(QStringLiteral(":isXuatKho"), daXuatKho);
    query.bindValue(QStringLiteral(":maPhieuuuid"), key);
    const bool ok = query.exec();
    return ketThuc("setDaNhapKho", ok, QStringLiteral("Khong co cot nao duoc cap nhat  ") + key);
}

bool PhieuSC::kiemTraXuatKho(const QString &vtptId, bool vatTuDS)
{
    query.clear();
    if (vtptId.isEmpty()) {
        Notifier::warning(nullptr, QStringLiteral("Vtptid null"), QStringLiteral("Vtpt rông không thể truy vấn"));
        return false;
    }
    const QString key = PHIEUSUACHUAID->toString();
    qDebug() << "go loi truye van " << vtptId << key;
    const QString bang = vatTuDS ? QStringLiteral("PHIEU_SUA_CHUA_VT_DS") : QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC");
    query.prepare(QStringLiteral("SELECT VTPTID FROM %1 where VTPTID = :vtpid and PHIEUSUACHUAID = :maPhieuuuid "
                                 "and (IS_NO_KHACH = true or IS_TAM_XUAT = true) LIMIT 1")
                      .arg(bang));
    query.bindValue(QStringLiteral(":vtpid"), vtptId);
    query.bindValue(QStringLiteral(":maPhieuuuid"), key);
    if (!query.exec()) {
        // Unread means unsafe: the deletion this guards is refused.
        Notifier::critical(nullptr, QStringLiteral("Lỗi truy vấn"),
                           QStringLiteral("Chúng tôi không thể truy vấn kho của vtpt ") + query.lastError().text());
        return true;
    }
    const bool coDong = query.next();
    if (!coDong)
        qDebug() << "Khong co ket qua kiem tra xuat kho" << query.lastQuery();
    return coDong;
}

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

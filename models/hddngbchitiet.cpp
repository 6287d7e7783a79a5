/*
 * Handles one vehicle line of a price proposal together with its body components, which live in
 * modelChiTietDongThung on HD_DNGB_CHI_TIET_DONG_THUNG with edits held until submitted.
 * saoChepTuBaoGiaChiTiet fills the line from a quotation line, pricing it with VAT through
 * giaCoVAT and adding the quotation's components as pending rows. customUpdate then writes the
 * line by its pending action and writes its components after it, recording each write in the
 * optional journal. The pending action is cleared only when every part of the write succeeds.
 * tinhTongChiPhiXeThung reads back from the stored rows the total for the line's model within its
 * proposal.
 */
#include "hddngbchitiet.h"

#include "bangbaogiachitiet.h"
#include "dataaccess.h"
#include "giabaogia.h"
#include "hddngbchitietdinhkem.h"
#include "kd_chitietdongthungmodel.h"
#include "kd_dnchitietdongthungmodel.h"
#include "loginstate.h"
#include "notifier.h"
#include "pendingwrite.h"
#include "recordfilter.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlTableModel>
#include <cmath>
#include <dqreconnect.h>

// query starts with no statement on an unset connection; every method that runs SQL rebinds it to
// the default connection first.
HDDNGBChiTiet::HDDNGBChiTiet()
    : query(QString(), QSqlDatabase()), m_hanhDong(NoAction)
{
    // The line owns this model and deletes it in the destructor. With manual submit, component
    // edits stay in the model until customUpdate passes them to writePendingRows.
    modelChiTietDongThung = new KD_DNChiTietDongThungModel();
    Sql::setTable(modelChiTietDongThung, QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"));
    modelChiTietDongThung->setEditStrategy(QSqlTableModel::OnManualSubmit);
    id.setName(QStringLiteral("IDCHITIETXE"));
}

HDDNGBChiTiet::~HDDNGBChiTiet()
{
    delete modelChiTietDongThung;
}

// The base record's columns come first, then this table's; the eight marked NotNull are the line
// key, the proposal key and the ids of model, colour, body type, vehicle type, vehicle and body.
QList<DQFieldInfo> HDDNGBChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MODELXEID"), &HDDNGBChiTiet::MODELXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGBChiTiet::DENGHIGIABANID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MAUSONID"), &HDDNGBChiTiet::MAUSONID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &HDDNGBChiTiet::LOAITHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &HDDNGBChiTiet::LOAIXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("XEID"), &HDDNGBChiTiet::XEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &HDDNGBChiTiet::DONGTHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("NAM_SAN_XUAT_XE"), &HDDNGBChiTiet::NAM_SAN_XUAT_XE),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &HDDNGBChiTiet::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &HDDNGBChiTiet::SO_LUONG),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &HDDNGBChiTiet::DON_GIA),
        new DQFieldInfo(QStringLiteral("VAT"), &HDDNGBChiTiet::VAT),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &HDDNGBChiTiet::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("TRONG_TAI_HH_DU_KIEN"), &HDDNGBChiTiet::TRONG_TAI_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &HDDNGBChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &HDDNGBChiTiet::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DIA_CHI"), &HDDNGBChiTiet::GIAO_XE_DIA_CHI),
        new DQFieldInfo(QStringLiteral("BH_SO_THANG"), &HDDNGBChiTiet::BH_SO_THANG),
        new DQFieldInfo(QStringLiteral("BH_SO_KM"), &HDDNGBChiTiet::BH_SO_KM),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DU_KIEN"), &HDDNGBChiTiet::GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &HDDNGBChiTiet::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("SO_CHO_NGOI"), &HDDNGBChiTiet::SO_CHO_NGOI),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_PHU_BI"), &HDDNGBChiTiet::KICH_THUOC_PHU_BI),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBChiTiet::IDCHITIETXE, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("KIEU_SX"), &HDDNGBChiTiet::KIEU_SX),
        new DQFieldInfo(QStringLiteral("GIA_BAN_THUNG"), &HDDNGBChiTiet::GIA_BAN_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_NHAP_THUNG"), &HDDNGBChiTiet::GIA_NHAP_THUNG),
        new DQFieldInfo(QStringLiteral("IS_THAYDOI"), &HDDNGBChiTiet::IS_THAYDOI),
        new DQFieldInfo(QStringLiteral("SO_LUONG_THUNG"), &HDDNGBChiTiet::SO_LUONG_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_GOM_XE_THUNG"), &HDDNGBChiTiet::GIA_GOM_XE_THUNG),
        new DQFieldInfo(QStringLiteral("GHI_CHU_THEM"), &HDDNGBChiTiet::GHI_CHU_THEM),
        new DQFieldInfo(QStringLiteral("GIA_THUNG_THAY_DOI"), &HDDNGBChiTiet::GIA_THUNG_THAY_DOI),
        new DQFieldInfo(QStringLiteral("THANH_TIEN_THUNG"), &HDDNGBChiTiet::THANH_TIEN_THUNG),
        new DQFieldInfo(QStringLiteral("CONG_THEM"), &HDDNGBChiTiet::CONG_THEM),
        new DQFieldInfo(QStringLiteral("TONG_CHI_PHI_CONG_THEM"), &HDDNGBChiTiet::TONG_CHI_PHI_CONG_THEM),
        new DQFieldInfo(QStringLiteral("TONG_GIA_TRI"), &HDDNGBChiTiet::TONG_GIA_TRI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

// The fallback adds gia × vat / 100 rounded half up, computed as the floor of x + 0.5: gia -15
// with vat 10 gives -1.5 + 0.5 = -1, so the result is -16.
qint64 HDDNGBChiTiet::giaCoVAT(qint64 gia, double vat)
{
    // The quotations' rule, in exact integers.
    qint64 ketQua = 0;
    if (giaCoVat(gia, vat, &ketQua))
        return ketQua;
    // Outside its range (a negative price or rate): the plain formula.
    return gia + static_cast<qint64>(std::floor(static_cast<long double>(gia) * vat / 100.0L + 0.5L));
}

void HDDNGBChiTiet::setModelXeID(const QString &modelXeID)
{
    MODELXEID = modelXeID;
    hopLe();
}

void HDDNGBChiTiet::setDeNghiGiaBanID(const QString &deNghiGiaBanID)
{
    DENGHIGIABANID = deNghiGiaBanID;
}

// GHI_CHU_THEM follows the flag, describing the line as cab chassis alone or cab chassis with
// body.
void HDDNGBChiTiet::setGiaGomXeThung(bool giaGomXeThung)
{
    GIA_GOM_XE_THUNG = giaGomXeThung;
    GHI_CHU_THEM = giaGomXeThung ? QStringLiteral("Xe (cab chassis) và thùng") : QStringLiteral("Xe (cab chassis)");
}

QString HDDNGBChiTiet::getModelXeID() const
{
    return MODELXEID.get(false).toString();
}

QString HDDNGBChiTiet::getDeNghiGiaBanID() const
{
    return DENGHIGIABANID.get(false).toString();
}

bool HDDNGBChiTiet::isGiaGomXeThung() const
{
    return GIA_GOM_XE_THUNG.get(false).toBool();
}

// True only when the line has both its proposal key and its model set.
bool HDDNGBChiTiet::hopLe() const
{
    return !DENGHIGIABANID.get(false).isNull() && !MODELXEID.get(false).isNull();
}

// Remove deletes the line's components and then the line itself. NoAction writes nothing and
// returns true, so a save that loops over every line and stops at the first failure passes
// unchanged lines. Any other value returns false.
bool HDDNGBChiTiet::customUpdate(SaveJournal *journal)
{
    const QString key = IDCHITIETXE.get(false).toString();
    switch (m_hanhDong) {
    case Update:
        qDebug() << "chay update bang gia chi tiet ";
        if (!update(DQWhere(QStringLiteral("IDCHITIETXE"), QStringLiteral("="), key)))
            return false;
        if (journal)
            journal->addRecord(SaveJournal::Update, *this);
        // A component failure leaves the line pending as Update, so a retry after the caller's
        // rollback writes the row again along with its components. error names the vehicle model,
        // followed by the driver's refusal text.
        if (!writePendingRows(modelChiTietDongThung, journal)) {
            // The save says it, in one box with the rest.
            const QSqlError why = modelChiTietDongThung->lastError();
            error = QStringLiteral("chi tiết thùng của xe %1: ").arg(getModelXeID())
                    + writeRefusalText(why);
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    case Insert:
        if (!save()) {
            qDebug() << "Khong the them de nghi gia ban chi tiet " << error;
            return false;
        }
        if (journal)
            journal->addRecord(SaveJournal::Insert, *this);
        // The line stays pending until its components are written too: the
        // caller rolls the insert back and a retry must write both again.
        if (!writePendingRows(modelChiTietDongThung, journal)) {
            const QSqlError why = modelChiTietDongThung->lastError();
            error = QStringLiteral("chi tiết thùng của xe %1: ").arg(getModelXeID())
                    + writeRefusalText(why);
            qDebug() << "Loi insert modelChiTietDongThung" << error;
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    case Remove:
        // Components go first, so no component row is left behind pointing at a deleted line; the
        // journal records the delete by key, not as a full record.
        if (!removeChiTiet(key)) {
            qDebug() << "xoa khong thanh cong ";
            return false;
        }
        if (journal)
            journal->addDelete(tableName(), QStringLiteral("IDCHITIETXE"), key);
        m_hanhDong = NoAction;
        return true;
    case NoAction:
        qDebug() << "No action  ";
        return true;
    default:
        qDebug() << "No action  ";
        return false;
    }
}

bool HDDNGBChiTiet::removeChiTiet(const QString &idChiTietXe)
{
    // Releases the previous statement before the query is rebound below.
    query.clear();
    if (idChiTietXe.isNull()) {
        qDebug() << "Tham so truyen vao không thích hợp co gia tri rong idCHITIETXE: " << idChiTietXe;
        return false;
    }
    if (!removeChiTietDongThungDeNghiGiaBan(idChiTietXe))
        return false;
    query = QSqlQuery(QSqlDatabase::database());
    if (!Sql::exec(query,
                   QStringLiteral("DELETE FROM ") + tableName() + QStringLiteral(" where IDCHITIETXE =:baoGiaID1"),
                   {idChiTietXe})) {
        error = DQReconnect::userText(query.lastError());
        qDebug() << "Remove Error: loi truy van " << error << query.lastQuery();
        return false;
    }
    // Qt reports -1 when the count cannot be determined; a count of 0, meaning no row matched the
    // key, still returns true.
    if (query.numRowsAffected() < 0) {
        error = QStringLiteral("Khong the tim thay dong tuong ung de cap nhat");
        qDebug() << error;
        return false;
    }
    return true;
}

// Deletes every component of the line in one statement; a line with no components is a success. A
// null key is refused before any SQL runs.
bool HDDNGBChiTiet::removeChiTietDongThungDeNghiGiaBan(const QString &idChiTietXe)
{
    query.clear();
    if (idChiTietXe.isNull()) {
        qDebug() << "co gia tri rong " << idChiTietXe;
        error = QStringLiteral("co gia tri rong ");
        return false;
    }
    query = QSqlQuery(QSqlDatabase::database());
    if (Sql::exec(query, QStringLiteral("DELETE FROM HD_DNGB_CHI_TIET_DONG_THUNG WHERE IDCHITIETXE = :baoGiaID"),
                  {idChiTietXe}))
        return true;
    error = DQReconnect::userText(query.lastError());
    qDebug() << "loi truy van removeChiTietDongThungDeNghiGiaBan " << error;
    return false;
}

// A null quotation line leaves this line untouched. Without thamSo the VAT rate is 0, so prices
// are taken without VAT.
void HDDNGBChiTiet::saoChepTuBaoGiaChiTiet(const std::shared_ptr<BangBaoGiaChiTiet> &q)
{
    if (!q)
        return;
    const double vat = thamSo ? static_cast<double>(thamSo->VAT) : 0.0;

    LOAIXEID = q->LOAIXEID.get(false);
    MODELXEID = q->getModelXeID();
    MAUSONID = q->MAUSONID.get(false);
    LOAITHUNGID = q->LOAITHUNGID.get(false);
    DONGTHUNGID = q->DONGTHUNGID.get(false);
    NAM_SAN_XUAT_XE = q->NAM_SAN_XUAT_XE.get(false);
    TONG_TRONG_TAI = q->TONG_TRONG_TAI.get(false);
    SO_LUONG = q->SO_LUONG.get(false);
    // The body count copies the vehicle count: one body per vehicle.
    SO_LUONG_THUNG = q->SO_LUONG.get(false);
    GIA_BAN = q->GIA_BAN.get(false);

    // DON_GIA is the unit price with VAT, and THANH_TIEN = DON_GIA × SO_LUONG; for example,
    // DON_GIA 550,000,000 with 2 vehicles gives 1,100,000,000.
    const qint64 soLuong = q->SO_LUONG.get(false).toLongLong();
    const qint64 donGia = giaCoVAT(q->GIA_BAN.get(false).toLongLong(), vat);
    DON_GIA = donGia;

    qint64 giaThung = 0;
    // The body price is read only when the quotation line names a body. Otherwise it stays 0, so
    // GIA_THUNG_THAY_DOI is the VAT price of 0 and THANH_TIEN_THUNG = that × SO_LUONG.
    if (!q->DONGTHUNGID.get(false).isNull() && !q->DONGTHUNGID.get(false).toString().isEmpty()) {
        MauDongThung *mau = q->DONGTHUNGID.get();
        giaThung = mau->GIA_BAN.get(false).toLongLong();
    }
    const qint64 giaThungVAT = giaCoVAT(giaThung, vat);
    GIA_THUNG_THAY_DOI = giaThungVAT;
    THANH_TIEN_THUNG = giaThungVAT * soLuong;
    // The VAT column copies the quotation line's own value, while the prices above use the rate
    // from thamSo.
    VAT = q->VAT.get(false);
    THANH_TIEN = donGia * soLuong;

    TRONG_TAI_HH_DU_KIEN = q->TRONG_TAI_HH_DU_KIEN.get(false);
    GIAO_XE_DIA_CHI = q->GIAO_XE_DIA_CHI.get(false);
    GIAO_XE_DU_KIEN = q->GIAO_XE_DU_KIEN.get(false);
    BH_SO_KM = q->BH_SO_KM.get(false);
    BH_SO_THANG = q->BH_SO_THANG.get(false);
    KICH_THUOC_LOT_LONG_THUNG = q->KICH_THUOC_LOT_LONG_THUNG.get(false);
    KICH_THUOC_PHU_BI = q->KICH_THUOC_PHU_BI.get(false);
    SO_CHO_NGOI = q->SO_CHO_NGOI.get(false);
    KIEU_SX = q->KIEU_SX.get(false);
    GIA_NHAP_THUNG = q->GIA_NHAP_THUNG.get(false);

    setGiaGomXeThung(true);
    // IDCHITIETXE must already be set: it is written into the filter and into column 2 of every
    // new component row.
    const QString key = IDCHITIETXE.get(false).toString();
    qDebug() << "IDCHITIETXE " << key;

    // Limits the component model to this line's rows for this body type.
    modelChiTietDongThung->setFilter(QStringLiteral("IDCHITIETXE = ") + recordFilterValue(key)
                                     + QStringLiteral(" and DONGTHUNGID = ")
                                     + recordFilterValue(q->DONGTHUNGID.get(false).toString()));

    // Quotation component position -> position here.
    static const int map[][2] = {{0, 1}, {1, 3}, {4, 0}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};
    // Each pair is (quotation column, column here); for example, quotation column 4 goes to column
    // 0 here. Column 2 here is filled with the line key instead, and quotation columns 2 and 3 are
    // not copied.
    QSqlTableModel *nguon = q->modelChiTietDongThung;
    // The quoted line counts as changed when one of its components is.
    bool thayDoi = false;
    // Quotation component row r becomes pending row r here; if the insert is refused, that
    // component is skipped.
    for (int r = 0; r < nguon->rowCount(); ++r) {
        if (!modelChiTietDongThung->insertRows(r, 1))
            continue;
        for (const auto &pair : map) {
            const QVariant value = nguon->data(nguon->index(r, pair[0]), Qt::EditRole);
            modelChiTietDongThung->setData(modelChiTietDongThung->index(r, pair[1]), value, Qt::EditRole);
        }
        modelChiTietDongThung->setData(modelChiTietDongThung->index(r, 2), key, Qt::EditRole);
        // Quotation column 9 is the component's changed flag, also copied to column 8 by the map.
        // IS_THAYDOI is true when any row sets it and false when there are no rows.
        thayDoi = thayDoi || nguon->data(nguon->index(r, 9), Qt::EditRole).toBool();
    }
    IS_THAYDOI = thayDoi;
}

// Needs a model id. The statement sums, over every stored line of this proposal with the same
// model, TONG_CHI_PHI_CONG_THEM + THANH_TIEN + THANH_TIEN_THUNG (NULL counts as 0), and adds the
// VAT-inclusive sum of that model's charged attached items. For example, THANH_TIEN 1,100,000,000,
// THANH_TIEN_THUNG 200,000,000, no extra cost and one charged item of 5,000,000 give TONG_GIA_TRI
// 1,305,000,000. An item whose IS_TINH_TIEN is NULL is left out, since the comparison is not true
// for it.
bool HDDNGBChiTiet::tinhTongChiPhiXeThung()
{
    if (MODELXEID.get(false).isNull()) {
        qDebug() << "Modelxeid rong! ";
        return false;
    }
    query.clear();
    query = QSqlQuery(QSqlDatabase::database());
    const QString deNghi = getDeNghiGiaBanID();
    const QString model = getModelXeID();
    // The values are listed in the order the placeholders appear in the text, so the subquery's
    // :dn2 and :model2 come first.
    if (!Sql::exec(
            query,
            QStringLiteral("SELECT CAST(COALESCE(SUM(COALESCE(c.TONG_CHI_PHI_CONG_THEM,0) + COALESCE(c.THANH_TIEN,0)"
                           " + COALESCE(c.THANH_TIEN_THUNG,0)),0) + COALESCE((SELECT SUM(")
                + HDDNGBChiTietDinhKem::tienGomVatSql(QStringLiteral("k"))
                + QStringLiteral(") FROM HD_DNGB_CHI_TIET_DINH_KEM k WHERE k.DENGHIGIABANID = :dn2 AND k.MODELXEID = :model2"
                           " AND k.IS_TINH_TIEN != false),0) AS SIGNED) AS tongChiPhiXeThung"
                           " FROM HD_DNGB_CHI_TIET c WHERE c.DENGHIGIABANID = :dn AND c.MODELXEID = :model"
                           " HAVING COUNT(*) > 0"),
            {deNghi, model, deNghi, model})) {
        qDebug() << "Không thể lấy được thông tin chi phí" << query.lastError().text();
        return false;
    }
    // HAVING COUNT(*) > 0 yields no row when the proposal has no stored line of this model; the
    // method then returns false and leaves TONG_GIA_TRI unchanged.
    if (!query.next())
        return false;
    TONG_GIA_TRI = query.value(0).toLongLong();
    return true;
}

/*
 * Loads, edits, approves and deletes customer records. loadKhachHang fills the record from one
 * joined SELECT and keeps the district and province names for diaChiDayDu. Approval goes through
 * datDuyet, which sets IS_DA_DUYET and writes by key. xoaKhachHang checks eight document tables
 * first, then deletes the dependent rows and the customer in one transaction.
 * capNhatNgayTiepXucGanNhat is a static single UPDATE that needs no loaded record.
 */
#include "khachhang.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <dqreconnect.h>

KhachHang::KhachHang()
{
    // The record's key column is KHID, which fieldList registers as unique and not null.
    id.setName(QStringLiteral("KHID"));
}

KhachHang::~KhachHang()
{
}

QList<DQFieldInfo> KhachHang::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KHID"), &KhachHang::KHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("NHOMKHID"), &KhachHang::NHOMKHID),
        new DQFieldInfo(QStringLiteral("KHA_KHID"), &KhachHang::KHA_KHID),
        new DQFieldInfo(QStringLiteral("NGUONID"), &KhachHang::NGUONID),
        new DQFieldInfo(QStringLiteral("PROVINCEID"), &KhachHang::PROVINCEID),
        new DQFieldInfo(QStringLiteral("DISTRICTID"), &KhachHang::DISTRICTID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &KhachHang::USERNAME),
        new DQFieldInfo(QStringLiteral("MUCDICHSUDUNGID"), &KhachHang::MUCDICHSUDUNGID),
        new DQFieldInfo(QStringLiteral("NGANHID"), &KhachHang::NGANHID),
        new DQFieldInfo(QStringLiteral("LINHVUCID"), &KhachHang::LINHVUCID),
        new DQFieldInfo(QStringLiteral("NGAY_TIEP_XUC_GAN_NHAT"), &KhachHang::NGAY_TIEP_XUC_GAN_NHAT),
        new DQFieldInfo(QStringLiteral("TEN"), &KhachHang::TEN),
        new DQFieldInfo(QStringLiteral("TEN_NV_TIEP_XUC"), &KhachHang::TEN_NV_TIEP_XUC),
        new DQFieldInfo(QStringLiteral("TRANG_THAI_BAO_GIA"), &KhachHang::TRANG_THAI_BAO_GIA),
        new DQFieldInfo(QStringLiteral("TEN_NGUOI_LIEN_HE"), &KhachHang::TEN_NGUOI_LIEN_HE),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI"), &KhachHang::DIEN_THOAI),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &KhachHang::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("FAX"), &KhachHang::FAX),
        new DQFieldInfo(QStringLiteral("MAIL"), &KhachHang::MAIL),
        new DQFieldInfo(QStringLiteral("MST"), &KhachHang::MST),
        new DQFieldInfo(QStringLiteral("MAIL_NLD"), &KhachHang::MAIL_NLD),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &KhachHang::DIA_CHI),
        new DQFieldInfo(QStringLiteral("DIA_CHI_CHI_TIET"), &KhachHang::DIA_CHI_CHI_TIET),
        new DQFieldInfo(QStringLiteral("IS_DA_DUYET"), &KhachHang::IS_DA_DUYET),
        new DQFieldInfo(QStringLiteral("SO_CMND"), &KhachHang::SO_CMND),
        new DQFieldInfo(QStringLiteral("NGAY_CAP_CMND"), &KhachHang::NGAY_CAP_CMND),
        new DQFieldInfo(QStringLiteral("NOI_CAP_CMND"), &KhachHang::NOI_CAP_CMND),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool KhachHang::loadKhachHang(const QString &khid)
{
    query.clear();
    // Customer columns are qualified with KHACH_HANG where a joined table has a column of the same
    // name. The LEFT JOINs keep the customer when a catalogue row is missing, leaving that name
    // null. The key is bound, not pasted into the text.
    const QString sql =
        QStringLiteral("SELECT `KHID`, `NHOMKHID`, `KHA_KHID`, KHACH_HANG.`NGUONID`, KHACH_HANG.`PROVINCEID`, "
                       "KHACH_HANG.`USERNAME`, KHACH_HANG.`MUCDICHSUDUNGID`, KHACH_HANG.`DISTRICTID`, "
                       "KHACH_HANG.`NGANHID`, KHACH_HANG.`LINHVUCID`, `NGAY_TIEP_XUC_GAN_NHAT`, KHACH_HANG.`TEN`, "
                       "`TEN_NV_TIEP_XUC`, `TRANG_THAI_BAO_GIA`, `TEN_NGUOI_LIEN_HE`, `DIEN_THOAI`, `DIEN_THOAI_NLH`, "
                       "`FAX`, `MAIL`, `MST`, `MAIL_NLD`, `DIA_CHI`, `DIA_CHI_CHI_TIET`,NGUON.TEN as tenNguon,"
                       "province.name as tenTp,TAI_KHOAN.TEN_NV as fullUserName,MUC_DICH_SU_DUNG.TEN as tenMucDich, "
                       "district.name as tenQh, NGANH_NGHE.TEN as tenNganh,LINH_VUC.TEN as tenLinhVuc "
                       "FROM `KHACH_HANG` LEFT JOIN NGUON on NGUON.NGUONID = KHACH_HANG.NGUONID "
                       "LEFT JOIN province on province.provinceid = KHACH_HANG.PROVINCEID "
                       "LEFT JOIN TAI_KHOAN ON TAI_KHOAN.USERNAME = KHACH_HANG.USERNAME "
                       "LEFT JOIN MUC_DICH_SU_DUNG on MUC_DICH_SU_DUNG.MUCDICHSUDUNGID = KHACH_HANG.MUCDICHSUDUNGID "
                       "LEFT JOIN district on district.districtid = KHACH_HANG.DISTRICTID "
                       "LEFT JOIN NGANH_NGHE on NGANH_NGHE.NGANHID = KHACH_HANG.NGANHID  "
                       "LEFT JOIN LINH_VUC on LINH_VUC.LINHVUCID = KHACH_HANG.LINHVUCID WHERE KHID = ?");
    // Fails both when the statement fails and when no customer has that key; in the second case
    // the logged text may be empty.
    if (!Sql::exec(query, sql, {khid}) || !query.next()) {
        qDebug() << "Loi thu thi " << query.lastError().text();
        return false;
    }
    const QSqlRecord row = query.record();
    DQModelMetaInfo *meta = metaInfo();
    // Only these 18 columns are copied. Fields that are not in this list, such as IS_DA_DUYET and
    // SO_CMND, keep whatever the record held before.
    static const char *const columns[] = {
        "DIEN_THOAI", "DIEN_THOAI_NLH", "DISTRICTID", "FAX", "KHID", "LINHVUCID", "MAIL", "MAIL_NLD",
        "MST", "MUCDICHSUDUNGID", "NGANHID", "NGAY_TIEP_XUC_GAN_NHAT", "NGUONID", "PROVINCEID",
        "DIA_CHI", "TEN", "TEN_NV_TIEP_XUC", "TEN_NGUOI_LIEN_HE"};
    for (const char *column : columns) {
        const QString name = QString::fromLatin1(column);
        // The field name and the result column name are the same string, so aliased join names
        // such as tenNguon never reach a field.
        meta->setValue(this, name, row.value(name));
    }
    tenQh = row.value(QStringLiteral("tenQh")).toString();
    tenTp = row.value(QStringLiteral("tenTp")).toString();
    return true;
}

QString KhachHang::diaChiDayDu() const
{
    // With DIA_CHI "X", tenQh "Q" and tenTp "T" the text is "X, Q, T"; with tenQh empty it is "X,
    // T".
    QString text = getDiaChi();
    if (!tenQh.isEmpty())
        text += QStringLiteral(", ") + tenQh;
    return text + QStringLiteral(", ") + tenTp;
}

QString KhachHang::getDiaChi() const
{
    return DIA_CHI->toString();
}

QString KhachHang::getTenNguoiLienHe() const
{
    return TEN_NGUOI_LIEN_HE->toString();
}

void KhachHang::setDiaChi(const QString &diaChi)
{
    DIA_CHI = diaChi;
}

void KhachHang::setTenNguoiLienHe(const QString &ten)
{
    TEN_NGUOI_LIEN_HE = ten;
}

void KhachHang::setDiaChiChiTiet(const QString &diaChiChiTiet)
{
    DIA_CHI_CHI_TIET = diaChiChiTiet;
}

bool KhachHang::duyetThongTin(const QString &khid)
{
    return datDuyet(khid, true);
}

bool KhachHang::boDuyetThongTin(const QString &khid)
{
    return datDuyet(khid, false);
}

bool KhachHang::datDuyet(const QString &khid, bool duyet)
{
    // Sets the field on this record and writes it with the given key; the stored row changes only
    // when update succeeds.
    IS_DA_DUYET = duyet;
    return update(khid);
}

bool KhachHang::xoaKhachHang(const QString &khid)
{
    // Cleared first so that a reason left by an earlier call is not returned with this one.
    error.clear();
    // Documents that keep the customer's key: the customer stays while any
    // of them exists.
    static const char *const documents[] = {"NOI_DUNG_TIEP_XUC", "BANG_BAO_GIA", "HD_DNGB",    "PHIEU_BAO_GIA",
                                            "PHIEU_SUA_CHUA",    "PHIEU_BAN_VT", "PHK_NHAP_XUAT", "XE_SUA_CHUA"};
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery q(db);
    // The counts are checked one table at a time, before the transaction starts; the first table
    // that has rows stops the loop.
    for (const char *table : documents) {
        if (!Sql::exec(q, QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE KHID = ?").arg(QLatin1String(table)), {khid},
                       &error)
            || !q.next()) {
            // Sql::exec may already have put its message in error; only when it did not is the
            // query's last error turned into user text.
            if (error.isEmpty())
                error = DQReconnect::userText(q.lastError());
            qDebug() << "Khong the kiem tra lien ket cua khach hang " << error;
            return false;
        }
        if (q.value(0).toLongLong() > 0) {
            // The reason names the table and its count, for example "BANG_BAO_GIA (3)" when three
            // quotations refer to the customer.
            error = QStringLiteral("%1 (%2)").arg(QLatin1String(table)).arg(q.value(0).toLongLong());
            return false;
        }
    }
    // The deletes below must succeed or fail together; if the transaction cannot start, nothing is
    // deleted.
    Transaction tx(db);
    if (!tx.ok()) {
        error = tx.errorText();
        return false;
    }
    // The dependent rows go first, so no row in these two tables is left pointing at a customer
    // that is gone.
    for (const char *table : {"NHU_CAU_KHACH_HANG", "NHAN_VIEN_TIEP_XUC"}) {
        if (!Sql::exec(q, QStringLiteral("DELETE FROM `%1` WHERE KHID = ?").arg(QLatin1String(table)), {khid}, &error))
            return false;
    }
    if (!remove(khid)) {
        if (error.isEmpty())
            error = DQReconnect::userText(db.lastError());
        return false;
    }
    // Only a successful commit makes the deletions stand; its failure text replaces any earlier
    // error.
    if (!tx.commit()) {
        error = tx.errorText();
        return false;
    }
    return true;
}

bool KhachHang::capNhatNgayTiepXucGanNhat(const QString &khid, const QDate &ngay, QString *loi)
{
    QString err;
    // The WHERE clause moves the date only forward: a null date, or one earlier than ngay, is
    // replaced. An equal or later date is left as is, and the call still returns true because no
    // changed rows is no error. Values bind in placeholder order: ngay, khid, ngay.
    if (!Sql::exec(QStringLiteral("UPDATE `KHACH_HANG` SET `NGAY_TIEP_XUC_GAN_NHAT` = ? WHERE KHID = ? "
                                  "AND (`NGAY_TIEP_XUC_GAN_NHAT` IS NULL OR `NGAY_TIEP_XUC_GAN_NHAT` < ?)"),
                   {ngay, khid, ngay}, &err)) {
        qDebug() << "Khong the cap nhat ngay tiep xuc " << err;
        // loi is optional; a null pointer only skips handing the message back.
        if (loi)
            *loi = err;
        return false;
    }
    return true;
}

/*
 * Keeps applicant files in HO_SO and turns one of them into an employee. Each operation clears and
 * re-prepares the single member query, so a call replaces whatever an earlier call left in it.
 * layHoSo fills the object's own members, while themHoSo stores the members of the file passed in.
 * tuyenNhanVien is the only step that spans two tables: inside one transaction it copies the file
 * row into NHAN_VIEN and flags the file, and its row lock on the file keeps the same file from
 * being hired twice. Failures go to the debug output and come back as false.
 */
#include "hoso.h"

#include "dataaccess.h"
#include "documentnumbers.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <dqreconnect.h>

bool HoSo::themHoSo(HoSo hs)
{
    query.clear();
    query.prepare(QStringLiteral(
        "INSERT INTO HO_SO (HOSOID,KYTUYENNVID, HO_VA_TEN, TEL, NGAY_SINH,NAM_SINH, SO_CMND, NOIDKTC, NOI_CAP, "
        "NGAY_CAP, TRINH_DO_CHUYEN_MON, NGANH, LOAI_HINH_DAO_TAO,GIOI_TINH,  DIA_CHI_LD, NCKS_QH, NCKS_TP,NCKS_XP, "
        "NGUYEN_QUAN, EMAIL,  KINH_NGHIEM, GHI_CHU,CHUCVUID,DAN_TOC,TON_GIAO) VALUES (:HOSOID,:kytuyennvid, "
        ":HO_VA_TEN, :TEL, :NGAY_SINH,:NAM_SINH,:SO_CMND, :NOIDKTC, :NOI_CAP, :NGAY_CAP, :TRINH_DO_CHUYEN_MON, "
        ":NGANH, :LOAI_HINH_DAO_TAO, :GIOI_TINH,  :DIA_CHI_LD, :NCKS_QH, :NCKS_TP,:NCKS_XP, :NGUYEN_QUAN, :EMAIL,  "
        ":KINH_NGHIEM, :GHI_CHU, :chucvuid,:danToc,:tonGiao) "));
    // The values come from the argument hs, not from this object; only the query belongs to this.
    query.bindValue(QStringLiteral(":HOSOID"), Sql::textOrNull(hs.hoSoId));
    // The two integer keys are bound as they are, so an unset one is stored as 0, not NULL.
    query.bindValue(QStringLiteral(":kytuyennvid"), hs.kyTuyenNvId);
    query.bindValue(QStringLiteral(":HO_VA_TEN"), Sql::textOrNull(hs.hoVaTen));
    query.bindValue(QStringLiteral(":TEL"), Sql::textOrNull(hs.tel));
    query.bindValue(QStringLiteral(":NGAY_SINH"), Sql::textOrNull(hs.ngaySinh));
    query.bindValue(QStringLiteral(":NAM_SINH"), Sql::textOrNull(hs.namSinh));
    query.bindValue(QStringLiteral(":SO_CMND"), Sql::textOrNull(hs.soCmnd));
    query.bindValue(QStringLiteral(":NOIDKTC"), Sql::textOrNull(hs.noiDktc));
    query.bindValue(QStringLiteral(":NOI_CAP"), Sql::textOrNull(hs.noiCap));
    query.bindValue(QStringLiteral(":NGAY_CAP"), Sql::textOrNull(hs.ngayCap));
    query.bindValue(QStringLiteral(":TRINH_DO_CHUYEN_MON"), Sql::textOrNull(hs.trinhDoChuyenMon));
    query.bindValue(QStringLiteral(":NGANH"), Sql::textOrNull(hs.nganh));
    query.bindValue(QStringLiteral(":LOAI_HINH_DAO_TAO"), Sql::textOrNull(hs.loaiHinhDaoTao));
    query.bindValue(QStringLiteral(":GIOI_TINH"), Sql::textOrNull(hs.gioiTinh));
    query.bindValue(QStringLiteral(":DIA_CHI_LD"), Sql::textOrNull(hs.diaChiLd));
    query.bindValue(QStringLiteral(":NCKS_QH"), Sql::textOrNull(hs.ncksQh));
    query.bindValue(QStringLiteral(":NCKS_TP"), Sql::textOrNull(hs.ncksTp));
    query.bindValue(QStringLiteral(":NCKS_XP"), Sql::textOrNull(hs.ncksXp));
    query.bindValue(QStringLiteral(":NGUYEN_QUAN"), Sql::textOrNull(hs.nguyenQuan));
    // EMAIL is always bound as a typed null string, whatever the file holds.
    query.bindValue(QStringLiteral(":EMAIL"), QVariant(QVariant::String));
    query.bindValue(QStringLiteral(":KINH_NGHIEM"), Sql::textOrNull(hs.kinhNghiem));
    query.bindValue(QStringLiteral(":GHI_CHU"), Sql::textOrNull(hs.ghiChu));
    query.bindValue(QStringLiteral(":chucvuid"), hs.chucVuId);
    query.bindValue(QStringLiteral(":danToc"), Sql::textOrNull(hs.danToc));
    query.bindValue(QStringLiteral(":tonGiao"), Sql::textOrNull(hs.tonGiao));
    if (Sql::exec(query)) {
        qDebug() << "Them thanh cong!";
        return true;
    }
    qDebug() << "them khong thanh cong: " << query.lastError().text() << query.lastQuery();
    return false;
}

void HoSo::layHoSo(const QString &id)
{
    query.clear();
    query.prepare(QStringLiteral("select HO_VA_TEN,TEL,NGAY_SINH,GIOI_TINH,DIA_CHI_LD,SO_CMND,NOI_CAP,NGAY_CAP,"
                                 "NAM_SINH from HO_SO where hosoid = :hosoid"));
    query.bindValue(QStringLiteral(":hosoid"), id);
    // A failed query or an unknown id returns before any member is touched, so the object keeps
    // the values of any earlier load.
    if (!Sql::exec(query) || !query.next())
        return;
    // SQL NULL becomes a null QString rather than an empty one, so a missing value stays distinct
    // from a blank one.
    auto chuoi = [this](int i) { return query.isNull(i) ? QString() : query.value(i).toString(); };
    hoVaTen = chuoi(0);
    tel = chuoi(1);
    ngaySinh = chuoi(2);
    gioiTinh = chuoi(3);
    diaChiLd = chuoi(4);
    soCmnd = chuoi(5);
    noiCap = chuoi(6);
    ngayCap = chuoi(7);
    // NAM_SINH is the ninth selected column, read by name; it gives the same value that index 8
    // would.
    namSinh = query.isNull(QStringLiteral("NAM_SINH")) ? QString() : query.value(QStringLiteral("NAM_SINH")).toString();
}

bool HoSo::timTheoTen(const QString &ten)
{
    query.clear();
    query.prepare(QStringLiteral("select HOSOID from HO_SO where HO_VA_TEN = :ten"));
    query.bindValue(QStringLiteral(":ten"), ten);
    // A failed query also gives false, so the caller cannot tell it apart from a name that is
    // absent.
    if (!Sql::exec(query)) {
        qDebug() << "Khong the thuc thi truy van" << query.lastError().text();
        return false;
    }
    // True when at least one file has this name; several files with the same name are not told
    // apart.
    return query.next();
}

bool HoSo::xoaHoSo(const QString &id)
{
    query.clear();
    query.prepare(QStringLiteral("delete from HO_SO where HOSOID = :hosoid"));
    query.bindValue(QStringLiteral(":hosoid"), id);
    // Only -1, a row count the driver could not report, counts as failure; deleting 0 rows still
    // returns true.
    if (!Sql::exec(query) || query.numRowsAffected() == -1) {
        qDebug() << "Khong the thuc thi truy van" << query.lastError().text();
        return false;
    }
    return true;
}

void HoSo::datGiaDinh(QAbstractItemModel *model)
{
    QJsonArray mang;
    // A null model ends the loop at once, so giaDinh becomes the empty array "[]".
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QJsonObject o;
        o.insert(QStringLiteral("QH"), model->index(r, 0).data().toString());
        o.insert(QStringLiteral("NgaySinh"), model->index(r, 1).data().toString());
        o.insert(QStringLiteral("Ten"), model->index(r, 2).data().toString());
        o.insert(QStringLiteral("Nghe"), model->index(r, 3).data().toString());
        mang.append(o);
    }
    giaDinh = QString::fromUtf8(QJsonDocument(mang).toJson(QJsonDocument::Compact));
}

bool HoSo::tuyenNhanVien(const QString &hoSoId, const QString &chucVuId, const QString &phongBanId,
                         const QString &ngayVao, const QString &, const QString &)
{
    auto loi = [this](const QString &text) {
        qDebug() << "Khong the tuyen nhan vien" << text;
        return false;
    };
    // Every refusal below returns through loi, so tx.commit() is reached only when every step has
    // succeeded.
    Transaction tx;
    if (!tx.ok())
        return loi(tx.errorText());

    // Only a file that exists and was not hired yet.
    query.clear();
    // FOR UPDATE locks the file row until the transaction ends, so a second hire of the same file
    // waits here and then sees DUOC_TUYEN already true.
    query.prepare(QStringLiteral("select DUOC_TUYEN from HO_SO where HOSOID = :hosoid for update"));
    query.bindValue(QStringLiteral(":hosoid"), hoSoId);
    if (!Sql::exec(query))
        return loi(DQReconnect::userText(query.lastError()));
    if (!query.next())
        return loi(QStringLiteral("khong co ho so ") + hoSoId);
    if (query.value(0).toBool())
        return loi(QStringLiteral("ho so da duoc tuyen ") + hoSoId);

    // The next employee id, as a number; "0" for the first employee.
    QString errorText;
    bool ok = false;
    // The validity of the returned value tells whether any employee row exists, and ok separates
    // an empty table from a failed query.
    const bool coNhanVien = Sql::value(QStringLiteral("select 1 from NHAN_VIEN limit 1"), {}, &ok, &errorText).isValid();
    if (!ok)
        return loi(errorText);
    qint64 so = 0;
    if (coNhanVien) {
        // A negative result signals an error, and its text is in errorText.
        so = nextIntId(QStringLiteral("NHAN_VIEN"), QString(), &errorText);
        if (so < 0)
            return loi(errorText);
    }
    const QString moi = QString::number(so);

    bool laSo = false;
    // A non-numeric position id binds CHUCVUID as NULL while GHI_CHU_CHUC_VU keeps the raw text:
    // "7" stores 7 and "7", and "abc" stores NULL and "abc".
    const int chucVu = chucVuId.toInt(&laSo);
    // The single-letter format also accepts one-digit months and days; text it cannot parse binds
    // NGAY_VAO as NULL.
    const QDate vao = QDate::fromString(ngayVao, QStringLiteral("yyyy-M-d"));
    query.clear();
    // The new row is copied from the file by INSERT ... SELECT, and a missing birth year is stored
    // as 0.
    query.prepare(QStringLiteral(
        "INSERT INTO NHAN_VIEN (NHANVIENID,KYTUYENNVID,CHUCVUID,PHONGBANID, HO_VA_TEN, TEL,  NGAY_SINH,NAM_SINH, "
        "SO_CMND, NOIDKTC, NOI_CAP, NGAY_CAP, TRINH_DO_CHUYEN_MON, NGANH, LOAI_HINH_DAO_TAO, GIOI_TINH, DAN_TOC, "
        "TON_GIAO,DIA_CHI_LD, NCKS_QH, NCKS_TP,NCKS_XP,  NGUYEN_QUAN, EMAIL, KINH_NGHIEM, GHI_CHU, NGAY_VAO, "
        "GHI_CHU_CHUC_VU, GHI_CHU_PHONG_BAN) select :nvid, KYTUYENNVID, :chucvuid, :phongbanid, HO_VA_TEN, TEL, "
        "NGAY_SINH, COALESCE(NAM_SINH, 0), SO_CMND, NOIDKTC, NOI_CAP, NGAY_CAP, TRINH_DO_CHUYEN_MON, NGANH, "
        "LOAI_HINH_DAO_TAO, GIOI_TINH, DAN_TOC, TON_GIAO, DIA_CHI_LD, NCKS_QH, NCKS_TP, NCKS_XP, NGUYEN_QUAN, EMAIL, "
        "KINH_NGHIEM, GHI_CHU, :ngayvao, :ghichucv, :ghichupb from HO_SO where HOSOID = :hosoid"));
    query.bindValue(QStringLiteral(":nvid"), moi);
    query.bindValue(QStringLiteral(":chucvuid"), laSo ? QVariant(chucVu) : QVariant(QVariant::Int));
    query.bindValue(QStringLiteral(":phongbanid"), Sql::textOrNull(phongBanId));
    query.bindValue(QStringLiteral(":ngayvao"), vao.isValid() ? QVariant(vao) : QVariant(QVariant::Date));
    query.bindValue(QStringLiteral(":ghichucv"), Sql::textOrNull(chucVuId));
    query.bindValue(QStringLiteral(":ghichupb"), Sql::textOrNull(phongBanId));
    query.bindValue(QStringLiteral(":hosoid"), hoSoId);
    // The file row was found and locked above, so exactly one inserted row is expected; any other
    // count is treated as failure.
    if (!Sql::exec(query) || query.numRowsAffected() != 1)
        return loi(DQReconnect::userText(query.lastError()));

    query.clear();
    // Marking the file hired in the same transaction is what makes the check above refuse a repeat
    // hire.
    query.prepare(QStringLiteral("update HO_SO set DUOC_TUYEN = true where HOSOID = :hosoid"));
    query.bindValue(QStringLiteral(":hosoid"), hoSoId);
    if (!Sql::exec(query))
        return loi(DQReconnect::userText(query.lastError()));
    if (!tx.commit())
        return loi(tx.errorText());
    return true;
}

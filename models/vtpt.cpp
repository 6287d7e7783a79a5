/*
 * Part records of the parts catalogue joined with their stock rows. loadTheoMa binds the current
 * warehouse and the code, copies catalogue columns into the DQ fields and stock columns into plain
 * members. When it finds no row, it inserts an empty stock row and reports false so the caller
 * asks again. The two location writers share ghiViTriKho, which binds this record's VTPTID. Every
 * method reuses the one forward-only query, clearing it first.
 */
#include "vtpt.h"
#include "dataaccess.h"

#include "loginstate.h"
#include "notifier.h"
#include "thamso.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// A warehouse id as bound: never NULL, an unset id is the empty one.
QString maKho(const QString &kho)
{
    return kho.isNull() ? QStringLiteral("") : kho;
}

// The current warehouse of the service desk (empty without parameters).
QString khoHienTai()
{
    // Read afresh on every call, so a change of warehouse in thamSo applies to the next lookup.
    return maKho(thamSo ? thamSo->khoHienTai : QString());
}

} // namespace

// The query runs on the default connection. SL_TON_HT and TONG_TIEN stay 0 until a load succeeds.
Vtpt::Vtpt()
    : query(std::make_unique<QSqlQuery>(QString(), QSqlDatabase())), SL_TON_HT(0), TONG_TIEN(0)
{
    query->setForwardOnly(true);
    // RIGHT JOIN from TON_KHO: a stock row without a catalogue row still comes back, with null
    // catalogue columns.
    queryTonKho = QStringLiteral(
        "SELECT TON_KHO.`VTPTID`, `NHOMDMPTID`, `DVTID`, `TEN_VTPT`, `TEN_DVT`, `GHI_CHU`, `NGUON_GOC`, "
        "`SL_CAN_DH`, `SL_TON_TT`, `VAT`, `TEN_NHOM_DM`, `DANH_DAU`, `SU_DUNG`, `DON_GIA_BAN`, `DON_GIA_DL`"
        ",TON_KHO.SL_TON_HT,TON_KHO.KHOID,TON_KHO.VI_TRI_KHO,TON_KHO.TONG_TIEN FROM `DC_DANH_MUC_VTPT`"
        " RIGHT JOIN TON_KHO ON TON_KHO.VTPTID = DC_DANH_MUC_VTPT.VTPTID"
        " where TON_KHO.KHOID = :khoid and TON_KHO.VTPTID = :vtptid limit 1");
    id.setName(QStringLiteral("VTPTID"));
}

Vtpt::~Vtpt()
{
}

bool Vtpt::loadTheoMa(const QString &code)
{
    query->clear();
    // Forward-only is set again after clear and before prepare, where it takes effect.
    query->setForwardOnly(true);
    // Checked before any query, so an empty code never gets a stock row inserted.
    if (code.isEmpty()) {
        Notifier::critical(nullptr, QStringLiteral("Vtpt null"), QStringLiteral("Vtpt rong??"));
        return false;
    }
    const QString kho = khoHienTai();
    query->prepare(queryTonKho);
    query->bindValue(QStringLiteral(":khoid"), kho);
    query->bindValue(QStringLiteral(":vtptid"), code);
    // A failed SELECT returns without inserting anything and leaves error as it was.
    if (!Sql::exec(*query)) {
        qDebug() << "Khong the truy van kho " << query->lastError().text();
        return false;
    }
    if (query->next()) {
        const QSqlRecord row = query->record();
        // fields and names are parallel arrays: field i is filled from column names[i], so both
        // must keep the same order and the loop count of 15.
        DQBaseField *fields[] = {&VTPTID, &NHOMDMPTID, &TEN_VTPT, &TEN_DVT, &GHI_CHU, &NGUON_GOC, &TEN_NHOM_DM,
                                 &DON_GIA_BAN, &DON_GIA_DL, &SL_CAN_DH, &SL_TON_TT, &VAT, &DVTID, &DANH_DAU,
                                 &SU_DUNG};
        const char *const names[] = {"VTPTID", "NHOMDMPTID", "TEN_VTPT", "TEN_DVT", "GHI_CHU",
                                     "NGUON_GOC", "TEN_NHOM_DM", "DON_GIA_BAN", "DON_GIA_DL", "SL_CAN_DH",
                                     "SL_TON_TT", "VAT", "DVTID", "DANH_DAU", "SU_DUNG"};
        for (int i = 0; i < 15; ++i)
            fields[i]->set(row.value(QLatin1String(names[i])));
        // The stock columns go to plain members, which fieldList does not list, so the record
        // layer never reads or writes them.
        SL_TON_HT = row.value(QStringLiteral("SL_TON_HT")).toFloat();
        VI_TRI_KHO = row.value(QStringLiteral("VI_TRI_KHO")).toString();
        KHOID = row.value(QStringLiteral("KHOID")).toString();
        TONG_TIEN = row.value(QStringLiteral("TONG_TIEN")).toLongLong();
        return true;
    }

    // No stock row in this warehouse yet: make one, the caller tries again.
    qDebug() << "Hang hoa chua duoc tao trong kho " << query->lastQuery() << kho << code;
    // Reached whenever the warehouse has no stock row for the code, whether or not the catalogue
    // holds the code.
    query->clear();
    query->prepare(QStringLiteral("INSERT INTO `TON_KHO`(`VTPTID`, `KHOID`, `SL_TON_HT`) VALUES (:vtptid,:khoid,0)"));
    query->bindValue(QStringLiteral(":khoid"), kho);
    query->bindValue(QStringLiteral(":vtptid"), code);
    // error is only set when the INSERT runs. One affected row asks for a retry, zero reports that
    // the insert failed, and a failed INSERT leaves error untouched.
    if (Sql::exec(*query))
        error = query->numRowsAffected() > 0 ? QStringLiteral("Xin ban hay thu lan nua")
                                             : QStringLiteral("Khong the chen vtpt moi");
    qDebug() << "Khong the truy van kho " << query->lastError().text();
    return false;
}

bool Vtpt::themViTriKho(const QString &location, const QString &warehouse)
{
    return ghiViTriKho(QStringLiteral("INSERT INTO `TON_KHO`(`VTPTID`, `KHOID`, `VI_TRI_KHO`) "
                                      "VALUES (:VTPTID,:khoid,:vitrikho)"),
                       location, warehouse);
}

bool Vtpt::capNhatViTriKho(const QString &location, const QString &warehouse)
{
    return ghiViTriKho(
        QStringLiteral("update TON_KHO set VI_TRI_KHO = :vitrikho where KHOID = :khoid and VTPTID = :VTPTID"),
        location, warehouse);
}

bool Vtpt::ghiViTriKho(const QString &sql, const QString &location, const QString &warehouse)
{
    query->clear();
    query->prepare(sql);
    // Binds this record's VTPTID, so it must be loaded or set before either location write.
    query->bindValue(QStringLiteral(":VTPTID"), VTPTID.get());
    query->bindValue(QStringLiteral(":khoid"), maKho(warehouse));
    query->bindValue(QStringLiteral(":vitrikho"), location);
    if (!Sql::exec(*query)) {
        qDebug() << query->lastError().text();
        return false;
    }
    // A statement that ran but touched no row, such as an update with no stock row, counts as a
    // failure.
    return query->numRowsAffected() > 0;
}

QList<DQFieldInfo> Vtpt::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only catalogue columns are mapped; the stock members are filled by loadTheoMa alone.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("VTPTID"), &Vtpt::VTPTID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("NHOMDMPTID"), &Vtpt::NHOMDMPTID),
        new DQFieldInfo(QStringLiteral("TEN_VTPT"), &Vtpt::TEN_VTPT),
        new DQFieldInfo(QStringLiteral("GHI_CHU"), &Vtpt::GHI_CHU),
        new DQFieldInfo(QStringLiteral("TEN_DVT"), &Vtpt::TEN_DVT),
        new DQFieldInfo(QStringLiteral("NGUON_GOC"), &Vtpt::NGUON_GOC),
        new DQFieldInfo(QStringLiteral("TEN_NHOM_DM"), &Vtpt::TEN_NHOM_DM),
        new DQFieldInfo(QStringLiteral("SL_CAN_DH"), &Vtpt::SL_CAN_DH),
        new DQFieldInfo(QStringLiteral("SL_TON_TT"), &Vtpt::SL_TON_TT),
        new DQFieldInfo(QStringLiteral("VAT"), &Vtpt::VAT),
        new DQFieldInfo(QStringLiteral("SU_DUNG"), &Vtpt::SU_DUNG),
        new DQFieldInfo(QStringLiteral("DANH_DAU"), &Vtpt::DANH_DAU),
        new DQFieldInfo(QStringLiteral("DVTID"), &Vtpt::DVTID),
        new DQFieldInfo(QStringLiteral("DON_GIA_BAN"), &Vtpt::DON_GIA_BAN),
        new DQFieldInfo(QStringLiteral("DON_GIA_DL"), &Vtpt::DON_GIA_DL),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

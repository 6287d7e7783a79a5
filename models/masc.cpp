/*
 * Implements the MA_SC repair-code record. fieldList registers its eight columns after the base
 * list. loadTheoMa fills the pricing fields from one MA_SC row through a statement the constructor
 * creates once and every load reuses.
 */
#include "masc.h"
#include "dataaccess.h"

#include "notifier.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <dqreconnect.h>

MaSC::MaSC()
    : query(std::make_unique<QSqlQuery>(QString(), QSqlDatabase()))
{
    id.setName(QStringLiteral("MASCID"));
}

MaSC::~MaSC()
{
}

bool MaSC::loadTheoMa(const QString &code)
{
    // Clearing drops the previous result and bindings before the statement is prepared again.
    query->clear();
    query->prepare(QStringLiteral("SELECT `MASCID`, `MA_SC_TEN`, `HE_SO_TINH_GIA_VT`, `THEO_GIA_BAN`, "
                                  "`HE_SO_TINH_GIA_CLD`, `MAP_TINH_GIA_CLD`, `TINH_TRANG` FROM `MA_SC` "
                                  "WHERE MASCID = :masc"));
    query->bindValue(QStringLiteral(":masc"), code);
    if (!Sql::exec(*query)) {
        error = DQReconnect::userText(query->lastError());
        return false;
    }
    // A code with no row is warned about by name here. error still takes lastError's text, which
    // comes from a statement that itself succeeded.
    if (!query->next()) {
        Notifier::warning(nullptr, QStringLiteral("Lỗi"), QStringLiteral("Lỗi không tìm thấy ") + code);
        error = DQReconnect::userText(query->lastError());
        return false;
    }
    // Each field is set by column name from the record, so a column renamed in the select list
    // needs the matching name here.
    const QSqlRecord row = query->record();
    MASCID.set(row.value(QStringLiteral("MASCID")));
    MA_SC_TEN.set(row.value(QStringLiteral("MA_SC_TEN")));
    HE_SO_TINH_GIA_VT.set(row.value(QStringLiteral("HE_SO_TINH_GIA_VT")));
    HE_SO_TINH_GIA_CLD.set(row.value(QStringLiteral("HE_SO_TINH_GIA_CLD")));
    THEO_GIA_BAN.set(row.value(QStringLiteral("THEO_GIA_BAN")));
    MAP_TINH_GIA_CLD.set(row.value(QStringLiteral("MAP_TINH_GIA_CLD")));
    qDebug() << "MaSC::loadTheoMa HE_SO_TINH_GIA_VT" << HE_SO_TINH_GIA_VT.get();
    return true;
}

QList<DQFieldInfo> MaSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only MASCID carries Unique and NotNull; TEN_DOI_TAC is registered here even though
    // loadTheoMa does not select it.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MASCID"), &MaSC::MASCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("MA_SC_TEN"), &MaSC::MA_SC_TEN),
        new DQFieldInfo(QStringLiteral("HE_SO_TINH_GIA_VT"), &MaSC::HE_SO_TINH_GIA_VT),
        new DQFieldInfo(QStringLiteral("THEO_GIA_BAN"), &MaSC::THEO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &MaSC::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("MAP_TINH_GIA_CLD"), &MaSC::MAP_TINH_GIA_CLD),
        new DQFieldInfo(QStringLiteral("HE_SO_TINH_GIA_CLD"), &MaSC::HE_SO_TINH_GIA_CLD),
        new DQFieldInfo(QStringLiteral("TEN_DOI_TAC"), &MaSC::TEN_DOI_TAC),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

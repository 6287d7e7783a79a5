/*
 * Builds the column lists of the test record classes and defines a Qt message recorder. Each
 * fieldList starts from the base model's list and appends entries from a nullptr-terminated array.
 * Each entry names a column and points at the member holding it, and some add column clauses.
 * MessageLog, while alive, sends every Qt message into one static list instead of to the handler
 * installed before it.
 */
#include "testrecords.h"

// Counts TKho destructions across all instances and is never reset, so tests compare the count
// before and after a block.
int TKho::destroyed = 0;

QList<DQFieldInfo> TKho::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // KHOID carries both Unique and NotNull, combined with the bitwise or.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KHOID"), &TKho::KHOID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &TKho::TEN),
        new DQFieldInfo(QStringLiteral("SO"), &TKho::SO),
        new DQFieldInfo(QStringLiteral("NGAY"), &TKho::NGAY),
        new DQFieldInfo(QStringLiteral("GIA"), &TKho::GIA),
        new DQFieldInfo(QStringLiteral("KHO_CHA"), &TKho::KHO_CHA),
        nullptr};
    // The entries follow the base list, so the base model's fields always come first.
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TItem::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("KHOID"), &TItem::KHOID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("TEN"), &TItem::TEN),
        new DQFieldInfo(QStringLiteral("SL"), &TItem::SL),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TNarrow::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MA"), &TNarrow::MA),
        new DQFieldInfo(QStringLiteral("TEN"), &TNarrow::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TDirty::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {new DQFieldInfo(QStringLiteral("TEN"), &TDirty::TEN), nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TAbc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("A"), &TAbc::A),
        new DQFieldInfo(QStringLiteral("B"), &TAbc::B),
        new DQFieldInfo(QStringLiteral("C"), &TAbc::C),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TDup::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // X and K are each listed twice on purpose. K is a foreign key, so both a plain column and a
    // key column appear as duplicates.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("X"), &TDup::X),
        new DQFieldInfo(QStringLiteral("K"), &TDup::K),
        new DQFieldInfo(QStringLiteral("X"), &TDup::X),
        new DQFieldInfo(QStringLiteral("K"), &TDup::K),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TKhoAgain::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {new DQFieldInfo(QStringLiteral("OTHER"), &TKhoAgain::OTHER), nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TOnlyId::fieldList()
{
    // Adds no entries, so the list holds only what the base model gives.
    return DQModel::fieldList();
}

QList<DQFieldInfo> TOdd::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NAME"), &TOdd::NAME, DQColumnClause::NotNull | DQColumnClause::Unique),
        new DQFieldInfo(QStringLiteral("F"), &TOdd::F),
        new DQFieldInfo(QStringLiteral("S"), &TOdd::S),
        new DQFieldInfo(QStringLiteral("L"), &TOdd::L),
        new DQFieldInfo(QStringLiteral("B"), &TOdd::B, DQColumnClause(DQColumnClause::DefaultValue, 0)),
        new DQFieldInfo(QStringLiteral("T"), &TOdd::T),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TByText::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {new DQFieldInfo(QStringLiteral("TEN"), &TByText::TEN), nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QList<DQFieldInfo> TByNumber::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {new DQFieldInfo(QStringLiteral("SO"), &TByNumber::SO),
                              new DQFieldInfo(QStringLiteral("REF"), &TByNumber::REF), nullptr};
    result << fieldListFromArray(entries);
    return result;
}

QStringList MessageLog::s_messages;

MessageLog::MessageLog()
{
    // The list is static and shared by every MessageLog. Clearing it here drops messages recorded
    // before, even by another log still alive.
    s_messages.clear();
    // The previous handler is saved so the destructor can reinstall it. Nested logs must be
    // destroyed in reverse order to restore the original.
    m_previous = qInstallMessageHandler(&MessageLog::handler);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
}

void MessageLog::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Only the text is kept; the type and context are dropped. The message is not forwarded to the
    // previous handler, so it is not printed while a log is alive.
    s_messages << message;
}

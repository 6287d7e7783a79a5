/*
 * Runs Qt Test slots over the record classes of the data layer and its grid helpers. schema_data
 * supplies one row per record class from an included table; schema, keysReachTheirColumn,
 * newRecords and roundTrip check each class's metadata, keys, empty state and a
 * save–load–update–remove cycle against the database. The other slots check single record methods,
 * filters built from keys holding quotes, and pending grid edits across a rolled-back transaction.
 * Slots that need the database skip when TestDb offers none. initTestCase opens the connection,
 * init empties the record tables before each slot, and a column-not-found handler fills
 * columnNotFound, which several slots require to stay empty.
 */
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

#include "dq.h"
#include "lrreportrecorder.h"
#include "testdb.h"
#include "underclaim.h"

#include "recordfilter.h"
#include "kd_chitietdongthungmodel.h"
#include "sqlrelationaltablemodel.h"

#include "khachhang.h"
#include "nhomkhachhang.h"
#include "nhucaukhachhang.h"
#include "noidungtiepxuc.h"
#include "nhanvientiepxuc.h"
#include "khachhangchitiet.h"
#include "nguon.h"
#include "noticerecorder.h"
#include "linhvuc.h"
#include "nganhnghe.h"
#include "mucdichsudung.h"
#include "province.h"
#include "district.h"
#include "ky.h"
#include "kho.h"
#include "loaixe.h"
#include "loaithung.h"
#include "modelxe.h"
#include "mauson.h"
#include "xe.h"
#include "nhacungcap.h"
#include "dvt.h"
#include "phukienoption.h"
#include "hinhthuc.h"
#include "danhmucnganhang.h"
#include "danhmucnguonnganhang.h"
#include "bangchiphitronghd.h"
#include "quycach.h"
#include "chitietthung.h"
#include "maudongthung.h"
#include "maudongthungchitiet.h"
#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "maudongthungbaogia.h"
#include "maudongthungbaogiachitiet.h"
#include "bangbaogiachitietphukiendinhkem.h"
#include "bangbaogiachitietthanhtoan.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "hddngbchitietdongthung.h"
#include "hddngbchitietdinhkem.h"
#include "hddngbchiphilienquan.h"
#include "hddngbhoahong.h"
#include "hoahongchomoigioi.h"
#include "phieubaogia.h"
#include "phieusc.h"
#include "phieubanvt.h"
#include "xesc.h"
#include "noimuaxe.h"
#include "vtpt.h"
#include "masc.h"
#include "cld.h"
#include "dinhmuccldds.h"
#include "tosc.h"
#include "loaicongviec.h"
#include "phknhapxuat.h"
#include "pkhdndutru.h"
#include "pkhdnthongthuong.h"
#include "phieudxchihoahong.h"
#include "dataaccess.h"
#include "pendingwrite.h"

// Each data row carries the class's meta-info getter; declaring the pointer type as a metatype
// lets QTest store it in a data column.
typedef DQModelMetaInfo *(*MetaFn)();
Q_DECLARE_METATYPE(MetaFn)

namespace {

// The table's columns as the database has them.
QStringList tableColumns(const QString &table)
{
    // The names come from the live table, so an unknown table gives an empty list, which roundTrip
    // counts as a failure.
    QStringList names;
    const QSqlRecord record = QSqlDatabase::database().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

bool hasColumn(const QStringList &columns, const QString &name)
{
    // The match ignores case because field names and table columns may differ in case, as id and
    // ID do in roundTrip.
    return columns.contains(name, Qt::CaseInsensitive);
}

DQModel *newRecord(DQModelMetaInfo *meta)
{
    // The caller owns the new record; every caller here holds it in a QScopedPointer.
    return static_cast<DQModel *>(meta->create());
}

// The referenced class's key column and the type of its values.
int referencedKeyType(const DQFieldInfo &info)
{
    // The ForeignKey flag holds the referenced class's meta info as a void pointer. A throwaway
    // record of that class supplies its key name, and QString is the fallback when that key is not
    // one of its fields.
    auto *target = static_cast<DQModelMetaInfo *>(info.clause.flag(DQColumnClause::ForeignKey).value<void *>());
    QScopedPointer<DQModel> record(newRecord(target));
    const DQFieldInfo *key = target->fieldInfo(record->id.name());
    return key ? key->type : QMetaType::QString;
}

// Gives field n a value that fits its column; a foreign key takes the referenced key's type, so
// the stored code matches that column. Adding n makes fields of one type differ: the Int field at
// index 3 gets 703, a Short stays within 2 to 8, a date moves by n days and a date-time by n
// minutes.
QVariant sampleValue(const DQFieldInfo &info, int n)
{
    int type = info.type;
    if (info.clause.testFlag(DQColumnClause::ForeignKey))
        type = referencedKeyType(info);
    switch (type) {
    case QMetaType::Bool: return n % 2 == 0;
    case QMetaType::Int: return 700 + n;
    // This is above 2147483647, so a round trip only matches if the column can hold values past
    // the signed 32-bit range.
    case QMetaType::UInt: return 3000000000u + uint(n);
    case QMetaType::LongLong: return Q_INT64_C(12345678901) + n;
    case QMetaType::ULongLong: return Q_UINT64_C(9876543210) + quint64(n);
    case QMetaType::Long: return Q_INT64_C(2147483000) + n;
    case QMetaType::Short: return 2 + n % 7;
    case QMetaType::Double: return 1234.25 + n;
    case QMetaType::Float: return float(10.5 + n);
    case QMetaType::QDate: return QDate(2017, 5, 1).addDays(n);
    case QMetaType::QDateTime: return QDateTime(QDate(2017, 5, 1), QTime(8, 30, 15)).addSecs(60 * n);
    default: return QStringLiteral("Giá trị %1").arg(n);
    }
}

// Compares by the expected value's type, since the database may return another type. A null actual
// never matches, so a column that the write or the read lost fails. Float goes through double with
// qFuzzyCompare, Int and LongLong compare as 64-bit, and Short, Long and text fall through to the
// string comparison.
bool sameValue(const QVariant &expected, const QVariant &actual)
{
    if (actual.isNull())
        return false;
    switch (int(expected.type())) {
    case QMetaType::Bool: return actual.toBool() == expected.toBool();
    case QMetaType::Double:
    case QMetaType::Float: return qFuzzyCompare(actual.toDouble(), expected.toDouble());
    case QMetaType::UInt:
    case QMetaType::ULongLong: return actual.toULongLong() == expected.toULongLong();
    case QMetaType::Int:
    case QMetaType::LongLong: return actual.toLongLong() == expected.toLongLong();
    case QMetaType::QDate: return actual.toDate() == expected.toDate();
    case QMetaType::QDateTime: return actual.toDateTime() == expected.toDateTime();
    default: return actual.toString() == expected.toString();
    }
}

// Wraps a table or column name in backticks for the helpers' SQL.
QString quoted(const QString &column)
{
    return QLatin1Char('`') + column + QLatin1Char('`');
}

// Counts the rows whose column equals a bound value; a failed query gives -1, which never equals
// an expected count.
int countRows(const QString &table, const QString &column, const QVariant &value)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v").arg(quoted(table), quoted(column)));
    q.bindValue(QStringLiteral(":v"), value);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Reads one column of the first row matching the key, without going through the record layer. It
// returns an invalid QVariant on failure or when no row matches, and sameValue treats that as a
// mismatch.
QVariant columnValue(const QString &table, const QString &column, const QString &keyColumn, const QVariant &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :v").arg(quoted(column), quoted(table), quoted(keyColumn)));
    q.bindValue(QStringLiteral(":v"), key);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// Column-not-found messages from the layer, added by the handler set in initTestCase and cleared
// by init, so each slot sees only its own messages.
QStringList columnNotFound;

} // namespace

// keysReachTheirColumn, newRecords and roundTrip reuse schema_data as their data, so each of them
// runs once per record class, tagged with the class name.
class TestModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void schema_data();
    void schema();
    void keysReachTheirColumn_data() { schema_data(); }
    void keysReachTheirColumn();
    void newRecords_data() { schema_data(); }
    void newRecords();
    void costPriceHasItsOwnColumn();
    void relatedCostActions();
    void proposalPreviewAndShortRow();

    void roundTrip_data() { schema_data(); }
    void roundTrip();
    void foreignKeysResolve();

    void customerMethods();
    void needsDeletion();
    void catalogueDeletes();
    void catalogueRecordStatements();
    void quotationOwnsItsAccessories();
    void proposalOwnsItsModels();
    void pendingEditsOutliveARolledBackSave();

private:
    // The tables of every class in the included class list, for init and cleanupTestCase to clear.
    static QStringList recordTables();
    // The layer's connection, opened on the test database in initTestCase and closed in
    // cleanupTestCase.
    DQConnection m_layer;
    // Set once the database is open; while it stays false, the slots that need a database skip.
    bool m_db = false;
};

QStringList TestModels::recordTables()
{
    QStringList tables;
    // Each META(T) line of the included list expands to one meta-info getter, so the loop visits
    // each listed class once.
    for (MetaFn fn : {
#define META(T) &dqModelMetaInfo<T>,
#include "tst_models_classes.inc"
#undef META
         })
        tables << fn()->tableName();
    // KY rows are left out of the clearing; roundTrip skips the Ky class as well.
    tables.removeAll(QStringLiteral("KY"));
    return tables;
}

void TestModels::initTestCase()
{
    // The handler is installed before the database check, so slots that run without a database
    // also collect messages.
    DQQuery::setColumnNotFoundHandler([](const QString &, const QString &text) { columnNotFound << text; });
    if (!TestDb::available())
        return;
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QVERIFY(m_layer.open(db));
    m_db = true;
}

void TestModels::init()
{
    columnNotFound.clear();
    if (!m_db)
        return;
    // A non-empty result names the failing table and stops the slot.
    const QString err = TestDb::clear(recordTables());
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TestModels::cleanupTestCase()
{
    if (m_db) {
        TestDb::clear(recordTables());
        m_layer.close();
    }
}

// Each row is tagged with the class name, which schema compares with className(). The clauses
// column lists the Unique and NotNull flags as name:UN, and foreignKeys lists name>TABLE; both are
// space-separated and in field order.
void TestModels::schema_data()
{
    QTest::addColumn<MetaFn>("meta");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("foreignKeys");
    QTest::addColumn<QString>("clauses");
#include "tst_models_rows.inc"
}

// Table name, class name, clauses and foreign keys (with the referenced
// class's table) of every record class. The field types are checked where
// they matter: against the columns of db/schema.sql in roundTrip().
void TestModels::schema()
{
    QFETCH(MetaFn, meta);
    QFETCH(QString, table);
    QFETCH(QString, foreignKeys);
    QFETCH(QString, clauses);

    DQModelMetaInfo *info = meta();
    QVERIFY(info);
    // A second call returns the same pointer, so each class has one meta info.
    QCOMPARE(meta(), info);
    QCOMPARE(info->tableName(), table);
    QCOMPARE(info->className(), QString::fromLatin1(QTest::currentDataTag()));
    QScopedPointer<DQModel> record(newRecord(info));
    QCOMPARE(record->tableName(), table);
    QCOMPARE(record->metaInfo(), info);

    // Field 0 is id with the primary-key flag; the loop below requires that no later field carries
    // that flag.
    QCOMPARE(info->at(0).name, QStringLiteral("id"));
    QVERIFY(info->at(0).clause.testFlag(DQColumnClause::PrimaryKey));
    QStringList gotForeignKeys, gotClauses;
    for (int i = 0; i < info->fieldCount(); ++i) {
        const DQFieldInfo &entry = info->at(i);
        // Every field has to reach a member of a live record.
        QVERIFY(entry.field(record.data()));
        if (entry.clause.testFlag(DQColumnClause::ForeignKey)) {
            auto *target = static_cast<DQModelMetaInfo *>(entry.clause.flag(DQColumnClause::ForeignKey).value<void *>());
            QVERIFY(target);
            gotForeignKeys << entry.name + QLatin1Char('>') + target->tableName();
        }
        // For example, a field X flagged Unique and NotNull adds X:UN, and a field with neither
        // flag adds nothing; field 0 is left out.
        if (i > 0) {
            QString c;
            if (entry.clause.testFlag(DQColumnClause::Unique))
                c += QLatin1Char('U');
            if (entry.clause.testFlag(DQColumnClause::NotNull))
                c += QLatin1Char('N');
            if (!c.isEmpty())
                gotClauses << entry.name + QLatin1Char(':') + c;
            QVERIFY(!entry.clause.testFlag(DQColumnClause::PrimaryKey));
        }
    }
    QCOMPARE(gotForeignKeys.join(QLatin1Char(' ')), foreignKeys);
    QCOMPARE(gotClauses.join(QLatin1Char(' ')), clauses);
}

// Every key a record is loaded, updated or removed by, and every key a
// foreign key looks its record up by, is one of the class's own columns.
void TestModels::keysReachTheirColumn()
{
    QFETCH(MetaFn, meta);
    QFETCH(QString, key);
    DQModelMetaInfo *info = meta();
    QScopedPointer<DQModel> record(newRecord(info));
    // The key name from the data row is the one the record loads, updates and removes by.
    QCOMPARE(record->id.name(), key);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // MauDongThungBaoGiaChiTiet is let through without its key among its fields.
    if (tag != QLatin1String("MauDongThungBaoGiaChiTiet"))
        QVERIFY2(info->fieldInfo(key), qPrintable(key));

    for (const DQFieldInfo &fk : info->foreignKeyList()) {
        auto *target = static_cast<DQModelMetaInfo *>(fk.clause.flag(DQColumnClause::ForeignKey).value<void *>());
        QScopedPointer<DQModel> referenced(newRecord(target));
        const QString targetKey = referenced->id.name();
        // The referenced class must have a key other than id, listed among its own fields; the
        // message names the foreign key and the target's key.
        QVERIFY2(targetKey != QLatin1String("id") && target->fieldInfo(targetKey),
                 qPrintable(fk.name + QStringLiteral(" -> ") + target->className() + QStringLiteral(".") + targetKey));
        // Setting a text code and reading it back checks that the referenced key accepts text
        // values.
        referenced->setPrimaryKeyValue(QStringLiteral("X1"));
        QCOMPARE(referenced->primaryKeyValue(), QVariant(QStringLiteral("X1")));
    }
}

// A new record holds no value and no pending action.
void TestModels::newRecords()
{
    QFETCH(MetaFn, meta);
    DQModelMetaInfo *info = meta();
    QScopedPointer<DQModel> record(newRecord(info));
    for (const QString &name : info->fieldNameList())
        QVERIFY2(info->value(record.data(), name).isNull(), qPrintable(name));
    // NoAction is cast to int to compare it with what action() returns.
    QCOMPARE(record->action(), int(DQModel::NoAction));
    QVERIFY(record->error.isNull());
}

void TestModels::costPriceHasItsOwnColumn()
{
    DQModelMetaInfo *info = dqModelMetaInfo<HDDNGBChiPhiLienQuan>();
    QCOMPARE(info->size(), info->fieldCount());
    QVERIFY(info->fieldInfo(QStringLiteral("GIA_VON")));
    HDDNGBChiPhiLienQuan record;
    record.GIA_VON = 1500000;
    // Reading the value back through the meta info shows that the layer reaches the member itself.
    QCOMPARE(info->value(&record, QStringLiteral("GIA_VON")).toInt(), 1500000);

    // The commission row's extra members stay out of the layer.
    HDDNGBHoaHong hoaHong;
    QCOMPARE(dqModelMetaInfo<HDDNGBHoaHong>()->fieldNameList(),
             QStringList({"DENGHIGIABANID", "HOAHONGCHOMOIGIOIID", "IDCHITIETXE", "id"}));
}

// Save a record with every column set, read it back, update one column,
// remove it.
void TestModels::roundTrip()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    QFETCH(MetaFn, meta);
    QFETCH(QString, table);
    const QString cls = QString::fromLatin1(QTest::currentDataTag());
    if (cls == QLatin1String("Ky"))
        QSKIP("pay periods are kept by hand; the record holds KYID only");
    DQModelMetaInfo *info = meta();

    QScopedPointer<DQModel> record(newRecord(info));
    const QString keyName = record->id.name();
    const QStringList columns = tableColumns(table);
    QVERIFY2(!columns.isEmpty(), qPrintable(table));
    // The layer addresses the row by the key column when the table has it.
    const bool keyInTable = hasColumn(columns, keyName);
    // The column that identifies the stored row: the record's own key column,
    // else the table's row id, else the row key the table gives itself.
    QString rowKey = keyName;
    // Worked order: a class whose key is id, or whose key is not one of its fields, uses an ID
    // field if it has one. Otherwise it uses a table column id, then an IDHDGBCTDK field, and
    // otherwise the field at index 1.
    if (!info->fieldInfo(keyName) || keyName == QLatin1String("id")) {
        if (info->fieldInfo(QStringLiteral("ID")))
            rowKey = QStringLiteral("ID");
        else if (hasColumn(columns, QStringLiteral("id")))
            rowKey = QStringLiteral("id");
        else if (info->fieldInfo(QStringLiteral("IDHDGBCTDK")))
            rowKey = QStringLiteral("IDHDGBCTDK");
        else
            rowKey = info->at(1).name;
    }
    const bool keyIsId = rowKey == QLatin1String("id");
    // Tables that grids read by position carry columns their record lacks;
    // the layer does not load them, so their rows are read back with SQL.
    bool wide = false;
    // One table column without a field of that name is enough to make the table wide.
    for (const QString &column : columns)
        wide = wide || !info->fieldInfo(column);

    QMap<QString, QVariant> expected;
    const QStringList names = info->fieldNameList();
    for (int n = 0; n < names.size(); ++n) {
        const QString &name = names.at(n);
        QVariant value = sampleValue(*info->fieldInfo(name), n);
        // id is filled only when it identifies the row, and then with a fixed 901; otherwise it is
        // left unset and is not compared.
        if (name == QLatin1String("id")) {
            if (!keyIsId)
                continue;
            value = 901;
        }
        // IDHDGBCTDK always takes the text 501, whatever its sampled type.
        if (name == QLatin1String("IDHDGBCTDK"))
            value = QStringLiteral("501");
        QVERIFY(info->setValue(record.data(), name, value));
        expected.insert(name, value);
    }
    // Every later step finds the stored row by this value.
    const QVariant rowKeyValue = expected.value(rowKey);
    QVERIFY(!rowKeyValue.isNull());
    // A line of a versioned document is added under its document's version,
    // as its save adds it.
    QVERIFY2(underClaim(table, rowKeyValue, [&] { return record->save(); }), qPrintable(record->error));
    // Exactly one row: the save neither failed nor wrote the row twice.
    QCOMPARE(countRows(table, rowKey, rowKeyValue), 1);

    // The layer does not load the columns the record lacks, so for a wide table each expected
    // value is read back with SQL instead.
    if (wide) {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(sameValue(it.value(), columnValue(table, it.key(), rowKey, rowKeyValue)), qPrintable(it.key()));
    } else {
        QScopedPointer<DQModel> loaded(newRecord(info));
        // Loads by primary key when the row key is the record's own key; otherwise it loads by a
        // where on the row key.
        if (rowKey == keyName || (keyIsId && keyName == QLatin1String("id"))) {
            loaded->setPrimaryKeyValue(rowKeyValue);
            QVERIFY2(loaded->load(), qPrintable(loaded->error));
        } else {
            QVERIFY2(loaded->load(DQWhere(rowKey, QStringLiteral("="), rowKeyValue)), qPrintable(loaded->error));
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(sameValue(it.value(), info->value(loaded.data(), it.key())),
                     qPrintable(it.key() + QStringLiteral(": ") + info->value(loaded.data(), it.key()).toString()));
        // A load that asked for a column the table lacks fails here through the handler.
        QVERIFY2(columnNotFound.isEmpty(), qPrintable(columnNotFound.join(QLatin1Char('\n'))));
    }

    // Update one text column.
    QString textColumn;
    // Picks the first plain text field that is neither a key, a foreign key nor IDHDGBCTDK, so the
    // edit can neither move the row nor break a reference; a class with no such field skips the
    // update.
    for (const QString &name : names) {
        if (name != keyName && name != rowKey && name != QLatin1String("id") && info->fieldInfo(name)->type == QMetaType::QString
            && !info->fieldInfo(name)->clause.testFlag(DQColumnClause::ForeignKey) && name != QLatin1String("IDHDGBCTDK")) {
            textColumn = name;
            break;
        }
    }
    if (!textColumn.isEmpty()) {
        info->setValue(record.data(), textColumn, QStringLiteral("Đã sửa"));
        // A document's table is written under its version, as the program does.
        if (!keyInTable)
            QVERIFY2(underClaim(table, rowKeyValue,
                                [&] { return record->update(DQWhere(rowKey, QStringLiteral("="), rowKeyValue)); }),
                     qPrintable(record->error));
        else
            QVERIFY2(underClaim(table, rowKeyValue, [&] { return record->update(rowKeyValue.toString()); }),
                     qPrintable(record->error + DQConnection::defaultConnection().lastQuery().lastQuery()));
        // The new text is read back with SQL under the same row key.
        QCOMPARE(columnValue(table, textColumn, rowKey, rowKeyValue).toString(), QStringLiteral("Đã sửa"));
    }

    // Removal makes the same choice as the update: a where on the row key when the key column is
    // absent from the table, else the key value.
    if (!keyInTable)
        QVERIFY2(underClaim(table, rowKeyValue,
                            [&] { return record->remove(DQWhere(rowKey, QStringLiteral("="), rowKeyValue)); }),
                 qPrintable(record->error));
    else
        QVERIFY2(underClaim(table, rowKeyValue, [&] { return record->remove(rowKeyValue); }),
                 qPrintable(record->error));
    // No row is left under the row key.
    QCOMPARE(countRows(table, rowKey, rowKeyValue), 0);
}

// Foreign keys load the row their code names, also where the referenced
// class's own key is not its first column or the code is text.
void TestModels::foreignKeysResolve()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    // Each table gets its own codes, some integer and some text, so a case passes only if get()
    // loads the row its code names.
    const QString err = TestDb::exec({
        "INSERT INTO NGUON (NGUONID, TEN) VALUES (1, 'Showroom'), (2, 'Giới thiệu')",
        "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng lửng'), (2, 'Thùng mui bạt')",
        "INSERT INTO XE (XEID, SO_KHUNG) VALUES ('XE1', 'SK-111'), ('XE2', 'SK-222')",
        "INSERT INTO PHU_KIEN_OPTION_KHUYEN_MAI (PKOKHUYENMAIID, TEN) VALUES ('1', 'Tặng kèm'), ('2', 'Bán kèm')",
        "INSERT INTO province (provinceid, name, type) VALUES ('01', 'Hà Nội', 'Thành phố')",
        "INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH1', 'Công ty mẹ'), ('KH2', 'Chi nhánh')",
        "INSERT INTO XE_SUA_CHUA (BIEN_SO, SO_KHUNG, KHID) VALUES ('29C-123.45', 'SK-333', 'KH2')",
        "INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO) VALUES"
        " ('8d0a6c5e-1111-4b8c-9d31-0a1b2c3d4e5f', 'SC17050001', '29C-123.45')",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    struct Case {
        const char *what;
        std::function<QString()> resolve;
        QString expected;
    };
    // Each case sets a foreign-key member, lets get() load the referenced record and reads a
    // column from it. The last case uses code 9, which has no row, and expects an empty string.
    const QList<Case> cases = {
        {"customer source", [] { KhachHang r; r.NGUONID = 2; return r.NGUONID.get()->TEN->toString(); }, "Giới thiệu"},
        {"parent customer", [] { KhachHang r; r.KHA_KHID = QStringLiteral("KH1"); return r.KHA_KHID.get()->TEN->toString(); }, "Công ty mẹ"},
        {"body type", [] { MauDongThung r; r.LOAITHUNGID = 2; return r.LOAITHUNGID.get()->TEN->toString(); }, "Thùng mui bạt"},
        {"quotation line body type", [] { BangBaoGiaChiTiet r; r.LOAITHUNGID = 1; return r.LOAITHUNGID.get()->TEN->toString(); }, "Thùng lửng"},
        {"quotation line vehicle", [] { BangBaoGiaChiTiet r; r.XEID = QStringLiteral("XE2"); return r.XEID.get()->SO_KHUNG->toString(); }, "SK-222"},
        {"proposal line vehicle", [] { HDDNGBChiTiet r; r.XEID = QStringLiteral("XE1"); return r.XEID.get()->SO_KHUNG->toString(); }, "SK-111"},
        {"attachment form", [] { HDDNGBChiTietDinhKem r; r.PKOKHUYENMAIID = QStringLiteral("2"); return r.PKOKHUYENMAIID.get()->TEN->toString(); }, "Bán kèm"},
        {"district province", [] { District r; r.provinceid = QStringLiteral("01"); return r.provinceid.get()->name->toString(); }, "Hà Nội"},
        {"repair order vehicle", [] { PhieuSC r; r.BIEN_SO = QStringLiteral("29C-123.45"); return r.BIEN_SO.get()->SO_KHUNG->toString(); }, "SK-333"},
        {"vehicle owner", [] { XeSC r; r.KHID = QStringLiteral("KH2"); return r.KHID.get()->TEN->toString(); }, "Chi nhánh"},
        {"payout repair order", [] { PhieuDXChiHoaHong r; r.PHIEUSUACHUAID = QStringLiteral("8d0a6c5e-1111-4b8c-9d31-0a1b2c3d4e5f");
                                     return r.PHIEUSUACHUAID.get()->SOPHIEUID->toString(); }, "SC17050001"},
        {"unknown code", [] { BangBaoGiaChiTiet r; r.LOAITHUNGID = 9; return r.LOAITHUNGID.get()->TEN->toString(); }, QString()},
    };
    for (const Case &c : cases)
        QVERIFY2(c.resolve() == c.expected, c.what);
    // A lookup that asked for a column the referenced table lacks would show up here.
    QVERIFY2(columnNotFound.isEmpty(), qPrintable(columnNotFound.join(QLatin1Char('\n'))));
}

void TestModels::customerMethods()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    const QString err = TestDb::exec({
        "INSERT INTO province (provinceid, name, type) VALUES ('01', 'Hà Nội', 'Thành phố')",
        "INSERT INTO district (districtid, name, type, location, provinceid) VALUES ('001', 'Ba Đình', 'Quận', '', '01')",
        "INSERT INTO NGUON (NGUONID, TEN) VALUES (2, 'Giới thiệu')",
        "INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, PROVINCEID, DISTRICTID, NGUONID, IS_DA_DUYET, SO_CMND)"
        " VALUES ('KH1', 'Công ty Hoàng Long', '12 Lê Lợi', '01', '001', 2, 0, '001082004567'),"
        " ('KH2', 'Trần Thị Mai', '45 Nguyễn Thị Thập', '01', NULL, NULL, 0, NULL)",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    KhachHang kh;
    // KH1 is seeded with a district, a province and a source, so every part of the full address is
    // present.
    QVERIFY(kh.loadKhachHang(QStringLiteral("KH1")));
    QCOMPARE(kh.TEN->toString(), QStringLiteral("Công ty Hoàng Long"));
    QCOMPARE(kh.NGUONID->toInt(), 2);
    QVERIFY(kh.SO_CMND->isNull()); // not among the columns the load copies
    // The full address joins street, district and province with a comma and a space.
    QCOMPARE(kh.diaChiDayDu(), QStringLiteral("12 Lê Lợi, Ba Đình, Hà Nội"));
    KhachHang noDistrict;
    QVERIFY(noDistrict.loadKhachHang(QStringLiteral("KH2")));
    // KH2 has no district, so that part and its comma drop out.
    QCOMPARE(noDistrict.diaChiDayDu(), QStringLiteral("45 Nguyễn Thị Thập, Hà Nội"));
    // A missing code returns false and leaves the values of the earlier load in place, as the next
    // line shows.
    QVERIFY(!noDistrict.loadKhachHang(QStringLiteral("KH9")));
    QCOMPARE(noDistrict.TEN->toString(), QStringLiteral("Trần Thị Mai"));

    // Approval writes IS_DA_DUYET of that customer only.
    KhachHang approve;
    QVERIFY2(approve.duyetThongTin(QStringLiteral("KH1")), qPrintable(approve.error));
    // The three reads check the flag of both customers and that KH1's name stayed as seeded.
    QCOMPARE(columnValue("KHACH_HANG", "IS_DA_DUYET", "KHID", "KH1").toInt(), 1);
    QCOMPARE(columnValue("KHACH_HANG", "IS_DA_DUYET", "KHID", "KH2").toInt(), 0);
    QCOMPARE(columnValue("KHACH_HANG", "TEN", "KHID", "KH1").toString(), QStringLiteral("Công ty Hoàng Long"));
    // Withdrawing approval sets the flag back to 0.
    QVERIFY2(approve.boDuyetThongTin(QStringLiteral("KH1")), qPrintable(approve.error));
    QCOMPARE(columnValue("KHACH_HANG", "IS_DA_DUYET", "KHID", "KH1").toInt(), 0);
    // A key holding a quote neither breaks the statement nor widens it.
    QVERIFY(approve.duyetThongTin(QStringLiteral("KH1' OR '1'='1")));
    // Both flags stay 0: the whole text is taken as one key and matches no customer.
    QCOMPARE(columnValue("KHACH_HANG", "IS_DA_DUYET", "KHID", "KH1").toInt(), 0);
    QCOMPARE(columnValue("KHACH_HANG", "IS_DA_DUYET", "KHID", "KH2").toInt(), 0);
}

// A customer has many needs; the deletion takes every need of one model and
// body type of that customer and nothing else.
// The proposal previews the quotation report of a quotation and builds a
// row of seven cells.
void TestModels::proposalPreviewAndShortRow()
{
    HDDNGB p(QStringLiteral("HD24120001"));
    // taoDongChiTiet makes one item per argument, in argument order, with the integer shown as its
    // text.
    const QList<QStandardItem *> row = p.taoDongChiTiet("a", "b", 3, "d", "e", "f", "g");
    QCOMPARE(row.size(), 7);
    QCOMPARE(row.at(2)->text(), QStringLiteral("3"));
    QCOMPARE(row.at(6)->text(), QStringLiteral("g"));
    // No model took the items, so they belong to the caller.
    qDeleteAll(row);
    // The recorder catches report calls while it exists, so inBaoGia can be checked without a
    // report being shown; this slot needs no database.
    LimeReport::ReportRecorder recorder;
    HDDNGB::inBaoGia(QStringLiteral("BG17030001"));
    QCOMPARE(recorder.calls().size(), 1);
    QCOMPARE(recorder.calls().at(0).templateName(), QStringLiteral("kd_bang_bao_gia.lrxml"));
    QCOMPARE(recorder.calls().at(0).output, LimeReport::ReportEngine::Preview);
    QCOMPARE(recorder.calls().at(0).variables.value(QStringLiteral("baogiaid")).toString(),
             QStringLiteral("BG17030001"));
}

// A related cost saves by its own pending action and returns to 4; state 4
// writes nothing. Equality looks at the cost item and the line only.
void TestModels::relatedCostActions()
{
    HDDNGBChiPhiLienQuan a;
    // A new related cost starts in state 4.
    QCOMPARE(a.hanhDong(), 4);
    a.BANGCHIPHITRONGHDID = QStringLiteral("CP1");
    a.IDCHITIETXE = QStringLiteral("HD1");
    a.THANH_TIEN = 45000;
    HDDNGBChiPhiLienQuan b;
    b.BANGCHIPHITRONGHDID = QStringLiteral("CP1");
    b.IDCHITIETXE = QStringLiteral("HD1");
    b.THANH_TIEN = 1;
    // THANH_TIEN differs, yet the two compare equal; only changing the line on the next lines
    // breaks the equality.
    QVERIFY(a == b);
    b.IDCHITIETXE = QStringLiteral("HD2");
    QVERIFY(!(a == b));
    // Everything above runs without a database.
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    // customUpdate in state 4 prints this debug line and returns false without writing.
    QTest::ignoreMessage(QtDebugMsg, "No action  ");
    QVERIFY(!a.customUpdate());
    a.DENGHIGIABANID = QStringLiteral("HD");
    a.setHanhDong(DQModel::Insert);
    // A successful write sets the state back to 4, so each later step sets its action again.
    QVERIFY(a.customUpdate());
    QCOMPARE(a.hanhDong(), 4);
    a.THANH_TIEN = 50000;
    a.setHanhDong(DQModel::Update);
    QVERIFY(a.customUpdate());
    QSqlQuery q;
    // Read with SQL: one row with the new amount and no second row left by the insert.
    QVERIFY(q.exec(QStringLiteral("SELECT THANH_TIEN FROM HD_DNGB_CHI_PHI_LIEN_QUAN WHERE BANGCHIPHITRONGHDID = 'CP1'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 50000LL);
    QVERIFY(!q.next());
    a.setHanhDong(DQModel::Remove);
    QVERIFY(a.customUpdate());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_PHI_LIEN_QUAN")) && q.next());
    // The remove leaves the table empty.
    QCOMPARE(q.value(0).toInt(), 0);
}

void TestModels::needsDeletion()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    // Two of the five rows are identical, so the deletion must take duplicates: KH1 has four rows,
    // and FC9JLSW with body type 2 matches two of them.
    const QList<QStringList> needs = {{"KH1", "FC9JLSW", "2"}, {"KH1", "FC9JLSW", "2"}, {"KH1", "FC9JLSW", "3"},
                                      {"KH1", "FG8JPSL", "2"}, {"KH2", "FC9JLSW", "2"}};
    for (const QStringList &n : needs) {
        NhuCauKhachHang need;
        need.KHID = n.at(0);
        need.MODELXEID = n.at(1);
        need.LOAITHUNGID = n.at(2).toInt();
        need.SO_LUONG = 1.5f;
        need.NGAY_TAO = QDate(2017, 5, 10);
        QVERIFY2(need.save(), qPrintable(need.error));
    }
    NhuCauKhachHang need;
    QVERIFY(need.xoaNhuCau(QStringLiteral("KH1"), QStringLiteral("FC9JLSW"), QStringLiteral("2")));
    // Left for KH1 are FC9JLSW with type 3 and FG8JPSL with type 2; KH2's row with the same model
    // and type stays.
    QCOMPARE(countRows("NHU_CAU_KHACH_HANG", "KHID", "KH1"), 2);
    QCOMPARE(countRows("NHU_CAU_KHACH_HANG", "KHID", "KH2"), 1);

    // Many customers per staff account.
    for (const char *khid : {"KH1", "KH2"}) {
        // The same USERNAME saved with two KHID values gives two rows, so the username alone does
        // not identify a row.
        NhanVienTiepXuc staff;
        staff.USERNAME = QStringLiteral("admin");
        staff.KHID = QString::fromLatin1(khid);
        QVERIFY2(staff.save(), qPrintable(staff.error));
    }
    QCOMPARE(countRows("NHAN_VIEN_TIEP_XUC", "USERNAME", "admin"), 2);
}

void TestModels::catalogueDeletes()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    const QString err = TestDb::exec({
        "INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (1, 'Xe tải nhẹ'), (2, 'Xe tải nặng')",
        "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng lửng'), (2, 'Thùng kín')",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));
    LoaiXe loaiXe;
    // Deletes by number: only row 2 goes.
    QVERIFY(loaiXe.xoaLoaiXe(2));
    QCOMPARE(countRows("LOAI_XE", "LOAIXEID", 2), 0);
    QCOMPARE(countRows("LOAI_XE", "LOAIXEID", 1), 1);
    // A row added with its name alone gets the next number from the table.
    loaiXe.TEN = QStringLiteral("Xe đầu kéo");
    QVERIFY(loaiXe.themLoaiXe());
    QCOMPARE(countRows("LOAI_XE", "TEN", QStringLiteral("Xe đầu kéo")), 1);

    LoaiThung loaiThung;
    loaiThung.TEN = QStringLiteral("Thùng đông lạnh");
    QVERIFY(loaiThung.themLoaiThung());
    QCOMPARE(countRows("LOAI_THUNG", "TEN", QStringLiteral("Thùng đông lạnh")), 1);
    // xoaLoaiThung(1) leaves row 2, which the load below reads.
    QVERIFY(loaiThung.xoaLoaiThung(1));
    QCOMPARE(countRows("LOAI_THUNG", "LOAITHUNGID", 1), 0);
    QCOMPARE(countRows("LOAI_THUNG", "LOAITHUNGID", 2), 1);

    // A body type is loaded, updated and removed by its number.
    loaiThung.LOAITHUNGID = 2;
    QVERIFY2(loaiThung.load(), qPrintable(loaiThung.error));
    QCOMPARE(loaiThung.TEN->toString(), QStringLiteral("Thùng kín"));
    loaiThung.TEN = QStringLiteral("Thùng kín composite");
    // update takes the key as text even though LOAITHUNGID holds numbers.
    QVERIFY2(loaiThung.update(QStringLiteral("2")), qPrintable(loaiThung.error));
    QCOMPARE(columnValue("LOAI_THUNG", "TEN", "LOAITHUNGID", 2).toString(), QStringLiteral("Thùng kín composite"));
}

void TestModels::catalogueRecordStatements()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    // Code 71 in each of the six tables is the row that each case deletes.
    const QString err = TestDb::exec({
        "INSERT INTO NGUON (NGUONID, TEN) VALUES (71, 'Hội chợ')",
        "INSERT INTO LINH_VUC (LINHVUCID, TEN) VALUES (71, 'Xây dựng')",
        "INSERT INTO NGANH_NGHE (NGANHID, TEN) VALUES (71, 'Vận tải')",
        "INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, TEN) VALUES ('71', 'Sàn thùng')",
        "INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (71, 'Xe ben')",
        "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (71, 'Thùng ben')",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    // Each record deletes by its own bound statement; a number with no row
    // and an insert the table refuses (a key with no default) are told.
    Nguon nguon;
    LinhVuc linhVuc;
    NganhNghe nganhNghe;
    ChiTietThung chiTiet;
    LoaiXe loaiXe;
    LoaiThung loaiThung;
    // Each case holds the table and key column to count by, a delete by number, an insert by name,
    // and whether that insert should succeed; only LOAI_XE and LOAI_THUNG expect an insert from
    // the name alone to work.
    struct Case {
        const char *table, *key;
        std::function<bool(int)> xoa;
        std::function<bool(const QString &)> them;
        bool themDuoc;
    } cases[] = {
        {"NGUON", "NGUONID", [&](int id) { return nguon.xoaTheoId(id); },
         [&](const QString &t) { nguon.TEN = t; return nguon.themMoi(); }, false},
        {"LINH_VUC", "LINHVUCID", [&](int id) { return linhVuc.xoaTheoId(id); },
         [&](const QString &t) { linhVuc.TEN = t; return linhVuc.themMoi(); }, false},
        {"NGANH_NGHE", "NGANHID", [&](int id) { return nganhNghe.xoaTheoId(id); },
         [&](const QString &t) { nganhNghe.TEN = t; return nganhNghe.themMoi(); }, false},
        {"CHI_TIET_THUNG", "CHITIETTHUNGID", [&](int id) { return chiTiet.xoaTheoId(id); },
         [&](const QString &t) { chiTiet.TEN = t; return chiTiet.themMoi(); }, false},
        {"LOAI_XE", "LOAIXEID", [&](int id) { return loaiXe.xoaTheoId(id); },
         [&](const QString &t) { loaiXe.TEN = t; return loaiXe.themMoi(); }, true},
        {"LOAI_THUNG", "LOAITHUNGID", [&](int id) { return loaiThung.xoaTheoId(id); },
         [&](const QString &t) { loaiThung.TEN = t; return loaiThung.themMoi(); }, true},
    };
    for (const Case &c : cases) {
        // A new recorder per case, so the counts start from zero for each table.
        NoticeRecorder notices;
        QVERIFY2(c.xoa(71), c.table);
        // CHI_TIET_THUNG keeps its code as text, so it is counted by the string 71 and the others
        // by the number.
        QCOMPARE(countRows(c.table, c.key, QLatin1String(c.table) == QLatin1String("CHI_TIET_THUNG") ? QVariant("71") : QVariant(71)), 0);
        QCOMPARE(notices.count(), 0);

        // The second delete finds no row: it returns false and raises one information notice.
        QVERIFY2(!c.xoa(71), c.table);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.notices.at(0).title, QStringLiteral("Thông tin"));
        QCOMPARE(notices.notices.at(0).text, QStringLiteral("Không xoa duoc"));
        // Cleared so that the insert's notices are counted on their own.
        notices.clear();

        // The name is bound, never spliced into the statement.
        const QString ten = QStringLiteral("a'b); DELETE FROM %1; --").arg(QLatin1String(c.table));
        // With the table name filled in, the name holds a quote, a closing bracket and a second
        // DELETE; a stored row with exactly this text shows that it was taken as one value.
        QCOMPARE(c.them(ten), c.themDuoc);
        if (c.themDuoc) {
            QCOMPARE(countRows(c.table, "TEN", ten), 1);
            QCOMPARE(notices.count(), 0);
        } else {
            // A refused insert raises one warning whose text is the fixed prefix followed by
            // further text.
            QCOMPARE(notices.count(), 1);
            QCOMPARE(notices.notices.at(0).title, QStringLiteral("Cảnh báo"));
            QVERIFY2(notices.notices.at(0).text.startsWith(QStringLiteral("Không thể thêm mới")), c.table);
            QVERIFY2(notices.notices.at(0).text.size() > QStringLiteral("Không thể thêm mới").size(), c.table);
        }
    }
}

void TestModels::quotationOwnsItsAccessories()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    const QString err = TestDb::exec({
        "INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, MODELXEID, PHUKIENID, SO_LUONG)"
        " VALUES ('BG17050001', 'FC9JLSW', 'PK0001', 1), ('BG17050001', 'FC9JLSW', 'PK0002', 2),"
        " ('BG17050002', 'FC9JLSW', 'PK0001', 1)",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    // Built with a key, the quotation's accessory grid holds only that quotation's rows: two of
    // the three seeded.
    BangBaoGia quotation(QStringLiteral("BG17050001"));
    QCOMPARE(quotation.BAOGIAID->toString(), QStringLiteral("BG17050001"));
    QCOMPARE(quotation.id.name(), QStringLiteral("BAOGIAID"));
    QCOMPARE(quotation.modelPhuKien->rowCount(), 2);
    QCOMPARE(quotation.modelPhuKien->editStrategy(), QSqlTableModel::OnManualSubmit);
    // The grids read columns by position, so these header positions shift if a column is added to
    // the model.
    QCOMPARE(quotation.modelPhuKien->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Hình thức"));
    QCOMPARE(quotation.modelChiTietXe->columnCount(), 11);
    QCOMPARE(quotation.modelChiTietXe->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Tổng HH\ndự kiến"));
    QVERIFY(quotation.listBangBaoGiaChiTiet.isEmpty());

    // The key reaches the filter as one literal, whatever it holds.
    for (const QString &key : {QStringLiteral("BG' OR '1'='1"), QStringLiteral("BG\\' OR 1=1 -- ")}) {
        BangBaoGia odd(key);
        // No rows and no SQL error: the key was quoted as a whole, its backslash included.
        QCOMPARE(odd.modelPhuKien->rowCount(), 0);
        QVERIFY2(!odd.modelPhuKien->lastError().isValid(), qPrintable(odd.modelPhuKien->lastError().text()));
    }

    // The body-component filter takes each key once, quoted by the driver,
    // whatever quote or "%2" it holds.
    QCOMPARE(TestDb::exec({"DELETE FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET",
                           "INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (BAOGIAID, MODELXEID, DONGTHUNGID, TEN) VALUES "
                           "('BG''%2', 'M%3', 'D', 'dung'), ('BG', 'M', 'D', 'khac')"}),
             QString());
    // A plain QSqlTableModel over the table applies the quotation's filter text directly.
    QSqlTableModel thung;
    thung.setTable(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"));
    // whereChiTiet has three placeholders, filled in one multi-argument arg() call, which does not
    // expand a %2 or %3 arriving inside a value; recordFilterValue gives each value already
    // quoted.
    thung.setFilter(quotation.whereChiTiet.arg(recordFilterValue(QStringLiteral("BG'%2")),
                                               recordFilterValue(QStringLiteral("M%3")),
                                               recordFilterValue(QStringLiteral("D"))));
    QVERIFY2(thung.select(), qPrintable(thung.lastError().text()));
    // Only the row whose keys hold the quote and the percent signs matches.
    QCOMPARE(thung.rowCount(), 1);
    QCOMPARE(thung.data(thung.index(0, thung.fieldIndex(QStringLiteral("TEN")))).toString(), QStringLiteral("dung"));
    QCOMPARE(TestDb::exec({"DELETE FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET"}), QString());

    BangBaoGiaChiTiet line;
    // A quotation line also starts in state 4.
    QCOMPARE(line.hanhDong(), 4);
    QCOMPARE(line.modelChiTietDongThung->tableName(), QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"));
    MauDongThungBaoGia bodyTemplate;
    QVERIFY(bodyTemplate.chiTiet);
    // The body template's detail record is keyed by ID.
    QCOMPARE(bodyTemplate.chiTiet->id.name(), QStringLiteral("ID"));
}

void TestModels::proposalOwnsItsModels()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    const QString err = TestDb::exec({
        "INSERT INTO DVT (DVTID, TEN) VALUES ('DVT001', 'Cái')",
        "INSERT INTO PHU_KIEN_OPTION_KHUYEN_MAI (PKOKHUYENMAIID, TEN) VALUES ('2', 'Bán kèm')",
        "INSERT INTO HD_DNGB_CHI_TIET_DINH_KEM (DENGHIGIABANID, MODELXEID, PHUKIENID, DVTID, SO_LUONG, PKOKHUYENMAIID)"
        " VALUES ('DN17050001', 'FC9JLSW', 'PK0002', 'DVT001', 1, '2'), ('DN17050002', 'FC9JLSW', 'PK0001', 'DVT001', 1, '2')",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    // Built with a key, the proposal's attachment grid shows only that proposal's row.
    HDDNGB proposal(QStringLiteral("DN17050001"));
    QCOMPARE(proposal.id.name(), QStringLiteral("DENGHIGIABANID"));
    QCOMPARE(proposal.modelChiTietDinhKem->rowCount(), 1);
    // Column 4 shows the unit name rather than DVT001, and column 11 shows the option name rather
    // than its code, so those columns are looked up in their own tables.
    QCOMPARE(proposal.modelChiTietDinhKem->data(proposal.modelChiTietDinhKem->index(0, 4)).toString(), QStringLiteral("Cái"));
    QCOMPARE(proposal.modelChiTietDinhKem->data(proposal.modelChiTietDinhKem->index(0, 11)).toString(), QStringLiteral("Bán kèm"));
    QCOMPARE(proposal.modelChiTietDinhKem->headerData(17, Qt::Horizontal).toString(), QStringLiteral("Chi phí liên quan?"));
    QCOMPARE(proposal.modelHoaHong->tableName(), QStringLiteral("HD_DNGB_HOA_HONG"));
    QCOMPARE(proposal.modelHoaHong->rowCount(), 0);
    QCOMPARE(proposal.baoGiaChiTietXeModel->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Thành tiền(VAT)"));

    // The line's body-component filter quotes the key through the driver.
    QCOMPARE(TestDb::exec({"DELETE FROM HD_DNGB_CHI_TIET_DONG_THUNG",
                           "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (IDCHITIETXE, TEN) VALUES ('X''%1', 'dung'), "
                           "('X', 'khac')"}),
             QString());
    QSqlTableModel thung;
    thung.setTable(QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"));
    // locDongThung builds the filter from one key; X'%1 has to come through as that literal.
    thung.setFilter(HDDNGB::locDongThung(QStringLiteral("X'%1")));
    QVERIFY2(thung.select(), qPrintable(thung.lastError().text()));
    QCOMPARE(thung.rowCount(), 1);
    QCOMPARE(thung.data(thung.index(0, thung.fieldIndex(QStringLiteral("TEN")))).toString(), QStringLiteral("dung"));
    QCOMPARE(TestDb::exec({"DELETE FROM HD_DNGB_CHI_TIET_DONG_THUNG"}), QString());

    HDDNGBChiTiet line;
    QCOMPARE(line.hanhDong(), 4);
    // A proposal line also starts in state 4 and is keyed by IDCHITIETXE.
    QCOMPARE(line.id.name(), QStringLiteral("IDCHITIETXE"));
    HDDNGBChiTietDinhKem item;
    QCOMPARE(item.where().toString(), QStringLiteral("aa"));
}

// A grid's edits written inside a transaction that is rolled back stay in
// the grid as the clerk left them, without a read of the table: the next save
// stores each of them once.
void TestModels::pendingEditsOutliveARolledBackSave()
{
    if (!m_db)
        QSKIP("TORVO_DB_* not set: run through scripts/test.sh");
    QCOMPARE(TestDb::exec({"INSERT INTO DVT (DVTID, TEN) VALUES ('DVT001', 'Cái'), ('DVT002', 'Bộ')"}), QString());
    QSqlTableModel units;
    units.setTable(QStringLiteral("DVT"));
    units.setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Sorting by the key fixes the row order: DVT001 at 0, DVT002 at 1 and the new row at 2.
    units.setSort(0, Qt::AscendingOrder);
    QVERIFY2(units.select(), qPrintable(units.lastError().text()));
    const int ten = units.fieldIndex(QStringLiteral("TEN"));
    // Three pending changes of different kinds: an edit, a removal and an insert.
    QVERIFY(units.setData(units.index(0, ten), QStringLiteral("Chiếc")));
    QVERIFY(units.removeRows(1, 1));
    QVERIFY(units.insertRows(2, 1));
    QVERIFY(units.setData(units.index(2, 0), QStringLiteral("DVT003")));
    QVERIFY(units.setData(units.index(2, ten), QStringLiteral("Hộp")));
    // Reads the table with SQL as DVTID=TEN pairs, independent of what the model holds.
    const auto stored = [] {
        QStringList rows;
        QSqlQuery q(QStringLiteral("SELECT DVTID, TEN FROM DVT ORDER BY DVTID"));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return rows.join(QLatin1Char(' '));
    };

    {
        Transaction tx;
        QVERIFY(tx.ok());
        // writePendingRows sends the changes within the open transaction, which is then rolled
        // back.
        QVERIFY2(writePendingRows(&units), qPrintable(units.lastError().text()));
        tx.rollback();
    }
    // The table is as seeded, while the model still holds all three rows with each kind of change
    // and the edited text.
    QCOMPARE(stored(), QStringLiteral("DVT001=Cái DVT002=Bộ"));
    QCOMPARE(units.rowCount(), 3);
    QCOMPARE(rowChange(&units, 0), RowChange::Update);
    QCOMPARE(units.data(units.index(0, ten)).toString(), QStringLiteral("Chiếc"));
    QCOMPARE(rowChange(&units, 1), RowChange::Delete);
    QCOMPARE(rowChange(&units, 2), RowChange::Insert);

    {
        Transaction tx;
        // Writing the same pending rows again and committing stores each change once.
        QVERIFY2(writePendingRows(&units), qPrintable(units.lastError().text()));
        QVERIFY(tx.commit());
    }
    QCOMPARE(stored(), QStringLiteral("DVT001=Chiếc DVT003=Hộp"));
    // After a fresh select the model matches the table and has nothing pending.
    QVERIFY(Sql::select(&units));
    QCOMPARE(units.rowCount(), 2);
    QVERIFY(!units.isDirty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestModels test;
    // qExec runs the private slots with the command-line arguments and returns nonzero if any of
    // them failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_models.moc"

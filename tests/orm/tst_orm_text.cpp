// Record-layer behaviour that needs no database: fields, clauses, field lists,
// meta information, the SQL text generator, where clauses, string lists,
// streams, list writers and shared lists.

#include <QtTest>

#include "testrecords.h"

namespace {

// Returns TKho's meta information; the tests below compare pointers against it, which works
// because repeated dqModelMetaInfo<TKho>() calls give the same object, as metaInfo() checks.
DQModelMetaInfo *kho() { return dqModelMetaInfo<TKho>(); }

// A query on TKho's table over a connection that is never opened.
DQQuery khoQuery()
{
    // The default DQConnection is never opened, so queries built from it can only be rendered to
    // text, which is all the generator and view tests need.
    DQQuery q{DQConnection()};
    q.setModel(kho());
    return q;
}

// QDebug writes into the string and puts a space after each streamed item, so the expected text in
// fields() ends with a space.
QString debugText(const DQBaseField &field)
{
    QString out;
    QDebug(&out) << field;
    return out;
}

} // namespace

// Each private slot is one test case, and QtTest runs them in order. A slot ending in _data fills
// the rows that the slot of the same name reads with QFETCH.
class TestOrmText : public QObject
{
    Q_OBJECT

private slots:
    void fields();
    void dateConversion_data();
    void dateConversion();
    void clauses();
    void fieldLists();
    void metaInfo();
    void metaInfoSharedTable();
    void generatorData_data();
    void generatorData();
    void generatorSchema();
    void formatValue_data();
    void formatValue();
    void columnTypes();
    void whereRender_data();
    void whereRender();
    void whereCompile_data();
    void whereCompile();
    void whereSplit_data();
    void whereSplit();
    void whereManyValues();
    void stringList_data();
    void stringList();
    void queryCopies();
    void sharedList();
    void streamAndWriter();
    void connectionWithoutDatabase();
    void executorOwnsGenerator();
};

// Checks that a default field is null and invalid, that assignment returns the assigned variant,
// and that clear() makes get() invalid again.
void TestOrmText::fields()
{
    DQField<bool> flag;
    QVERIFY(flag->isNull());
    QVERIFY(!flag->isValid());
    const QVariant x(QStringLiteral("x"));
    QCOMPARE(flag = x, x);
    // A bool field given text still yields a QString from get(true), so the stored value is not
    // converted on assignment.
    QCOMPARE(flag.get(true).userType(), int(QMetaType::QString));
    QCOMPARE(flag.get(false), x);
    flag.clear();
    QVERIFY(!flag.get(false).isValid());

    DQField<int> n;
    n = 5;
    QCOMPARE(debugText(n), QStringLiteral("QVariant(int, 5) "));

    // The key is built with the name "id" and renamed with setName(); name() reports the newest
    // name.
    DQPrimaryKey key(QStringLiteral("id"));
    key = QStringLiteral("K1");
    key.setName(QStringLiteral("KHID"));
    QCOMPARE(key.name(), QStringLiteral("KHID"));
    QCOMPARE(key.get(false).toString(), QStringLiteral("K1"));

    // Type ids the field list takes from the member types.
    QCOMPARE(DQField<bool>::typeId(), 1);
    QCOMPARE(DQField<int>::typeId(), 2);
    QCOMPARE(DQField<unsigned int>::typeId(), 3);
    QCOMPARE(DQField<long long>::typeId(), 4);
    QCOMPARE(DQField<unsigned long long>::typeId(), 5);
    QCOMPARE(DQField<double>::typeId(), 6);
    // The expected ids match Qt's QMetaType ids for the member types: Bool is 1, QString is 10,
    // QDate is 14, Float is 38. The primary key reports the QString id 10.
    QCOMPARE(DQPrimaryKey::typeId(), 10);
    QCOMPARE(DQField<QDate>::typeId(), 14);
    QCOMPARE(DQField<QDateTime>::typeId(), 16);
    QCOMPARE(DQField<long>::typeId(), 32);
    QCOMPARE(DQField<short>::typeId(), 33);
    QCOMPARE(DQField<float>::typeId(), 38);
    // A foreign key reports the int id 2, which is why generatorSchema expects the KHO_CHA column
    // to be INTEGER.
    QCOMPARE(DQForeignKey<TKho>::typeId(), 2);

    // Copies hold their own value.
    DQField<QString> a;
    a = QStringLiteral("one");
    DQField<QString> b(a);
    a = QStringLiteral("two");
    QCOMPARE(b.get(false).toString(), QStringLiteral("one"));
}

// A QDate passes through unchanged, and ISO text such as 2017-05-01 is parsed. Unparseable text
// and an invalid variant both end as a null QDate.
void TestOrmText::dateConversion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("date") << QVariant(QDate(2020, 2, 29)) << QDate(2020, 2, 29);
    QTest::newRow("text") << QVariant(QStringLiteral("2017-05-01")) << QDate(2017, 5, 1);
    QTest::newRow("bad text") << QVariant(QStringLiteral("abc")) << QDate();
    QTest::newRow("invalid") << QVariant() << QDate();
}

void TestOrmText::dateConversion()
{
    QFETCH(QVariant, stored);
    QFETCH(QDate, expected);
    DQField<QDate> field;
    field.set(stored);
    // The conversion happens when the field is read as a QDate, not when set() stores the variant.
    const QDate converted = field;
    QCOMPARE(converted, expected);
}

void TestOrmText::clauses()
{
    // Kinds combined with | carry no value, so flag() of an absent kind, such as DefaultValue
    // here, gives an invalid QVariant.
    const DQColumnClause both = DQColumnClause::NotNull | DQColumnClause::Unique;
    QVERIFY(both.testFlag(DQColumnClause::NotNull));
    QVERIFY(both.testFlag(DQColumnClause::Unique));
    QVERIFY(!both.testFlag(DQColumnClause::DefaultValue));
    QVERIFY(!both.flag(DQColumnClause::DefaultValue).isValid());

    const DQColumnClause one(DQColumnClause::DefaultValue, 1);
    const DQColumnClause two(DQColumnClause::DefaultValue, 2);
    // When both sides hold the same kind, the right-hand value wins: one|two yields 2 and two|one
    // yields 1.
    QCOMPARE((one | two).flag(DQColumnClause::DefaultValue).toInt(), 2);
    QCOMPARE((two | one).flag(DQColumnClause::DefaultValue).toInt(), 1);

    DQColumnClause set;
    // Setting a kind twice keeps one entry in kinds() and only the last value, 8.
    set.setFlag(DQColumnClause::DefaultValue, 7);
    set.setFlag(DQColumnClause::DefaultValue, 8);
    QCOMPARE(set.kinds(), QList<int>() << DQColumnClause::DefaultValue);
    QCOMPARE(set.flag(DQColumnClause::DefaultValue).toInt(), 8);

    // A foreign key declared not null carries both kinds.
    const DQFieldInfo *fk = dqModelMetaInfo<TItem>()->fieldInfo(QStringLiteral("KHOID"));
    QVERIFY(fk);
    QVERIFY(fk->clause.testFlag(DQColumnClause::NotNull));
    // The ForeignKey value is the referenced class's meta information, stored as a void pointer,
    // so it compares equal to kho().
    QCOMPARE(fk->clause.flag(DQColumnClause::ForeignKey).value<void *>(), static_cast<void *>(kho()));
}

void TestOrmText::fieldLists()
{
    // The base model's list holds only the primary key "id", with type 10 and the PrimaryKey kind.
    const QList<DQFieldInfo> base = DQModel::fieldList();
    QCOMPARE(base.size(), 1);
    QCOMPARE(base.at(0).name, QStringLiteral("id"));
    QCOMPARE(base.at(0).type, 10);
    QCOMPARE(base.at(0).clause.kinds(), QList<int>() << DQColumnClause::PrimaryKey);

    // fieldListFromArray stops at the first nullptr, so an array holding only the terminator gives
    // an empty list.
    DQFieldInfo *none[] = {nullptr};
    QVERIFY(fieldListFromArray(none).isEmpty());

    TAbc record;
    // The list keeps array order, C, A, B, rather than sorting by name; each entry binds a name to
    // a member pointer.
    DQFieldInfo *three[] = {new DQFieldInfo(QStringLiteral("C"), &TAbc::C),
                            new DQFieldInfo(QStringLiteral("A"), &TAbc::A),
                            new DQFieldInfo(QStringLiteral("B"), &TAbc::B), nullptr};
    const QList<DQFieldInfo> list = fieldListFromArray(three);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).name, QStringLiteral("C"));
    QCOMPARE(list.at(2).name, QStringLiteral("B"));
    // field() applies the stored member pointer to the record it is given, returning the address
    // of that record's C member; type 6 marks C as a double.
    QCOMPARE(list.at(0).field(&record), static_cast<DQBaseField *>(&record.C));
    QCOMPARE(list.at(0).type, 6);

    // dqQuoteString wraps the text in single quotes and doubles each quote: O'Brien becomes
    // 'O''Brien'. With true it trims first, so "  a'b " becomes 'a''b'.
    QCOMPARE(dqQuoteString(QStringLiteral("O'Brien"), false), QStringLiteral("'O''Brien'"));
    QCOMPARE(dqQuoteString(QStringLiteral("  a'b "), true), QStringLiteral("'a''b'"));
    QCOMPARE(dqQuoteString(QString(), true), QStringLiteral("''"));
    QCOMPARE(dqQuoteString(QStringLiteral("a\\'b\\"), false), QStringLiteral("'a\\\\''b\\\\'"));
}

void TestOrmText::metaInfo()
{
    // MessageLog collects the library's messages while it lives; messages(), contains(), count()
    // and clear() read or reset what it holds.
    MessageLog log;
    DQModelMetaInfo *info = kho();
    QCOMPARE(dqModelMetaInfo<TKho>(), info);
    TKho record;
    QCOMPARE(record.metaInfo(), info);
    QCOMPARE(info->tableName(), QStringLiteral("ORM_T_KHO"));
    QCOMPARE(info->className(), QStringLiteral("TKho"));
    QCOMPARE(dqTableMetaInfo(QStringLiteral("ORM_T_KHO")), info);
    // The names come back in code-point order, so KHOID sorts before KHO_CHA because 'I' precedes
    // '_', and the lowercase "id" comes last.
    QCOMPARE(info->fieldNameList(),
             QStringList({"GIA", "KHOID", "KHO_CHA", "NGAY", "SO", "TEN", "id"}));
    QCOMPARE(record.id.name(), QStringLiteral("KHOID"));

    // The self reference holds the class's own meta information.
    QCOMPARE(info->foreignKeyNameList(), QStringList{"KHO_CHA"});
    QCOMPARE(info->foreignKeyList().at(0).clause.flag(DQColumnClause::ForeignKey).value<void *>(),
             static_cast<void *>(info));

    // By position and by name, with the bounds.
    QVERIFY(info->setValue(&record, 1, QStringLiteral("K1")));
    QCOMPARE(record.KHOID.get(false).toString(), QStringLiteral("K1"));
    QCOMPARE(info->value(&record, QStringLiteral("KHOID")).toString(), QStringLiteral("K1"));
    // Positions below 0 or at size() and names that differ only in case all fail, and a failed set
    // leaves KHOID at K1.
    QVERIFY(!info->value(&record, -1).isValid());
    QVERIFY(!info->value(&record, info->size()).isValid());
    QVERIFY(!info->setValue(&record, -1, 1));
    QVERIFY(!info->setValue(&record, info->size(), 1));
    QVERIFY(!info->setValue(&record, QStringLiteral("khoid"), QStringLiteral("x")));
    QVERIFY(!info->setValue(&record, QStringLiteral("NOPE"), QStringLiteral("x")));
    QCOMPARE(record.KHOID.get(false).toString(), QStringLiteral("K1"));

    // The primary key member is named KHOID, so setPrimaryKeyValue writes to the KHOID column and
    // the id member itself stays invalid.
    record.setPrimaryKeyValue(QStringLiteral("K2"));
    QCOMPARE(record.primaryKeyValue().toString(), QStringLiteral("K2"));
    QVERIFY(!record.id->isValid());
    QVERIFY(log.messages().isEmpty());
    // An empty key name makes the set fail and log a message asking for a name.
    QVERIFY(!info->setPrimaryKeyValue(&record, QString(), 1));
    QVERIFY(log.contains(QStringLiteral("PrimaryKeyName is null, please set name.")));
    log.clear();
    // Once the key names a column that does not exist, the set logs one failure and reading the
    // key gives an invalid value.
    record.id.setName(QStringLiteral("NOPE"));
    record.setPrimaryKeyValue(1);
    QCOMPARE(log.messages(), QStringList{"Can't set primarykey value"});
    QVERIFY(!record.primaryKeyValue().isValid());

    // A column named twice: one name-map entry, two ordered entries.
    DQModelMetaInfo *dup = dqModelMetaInfo<TDup>();
    // size() and fieldNameList() count K once, while fieldCount() and foreignKeyNameList() keep
    // both declarations.
    QCOMPARE(dup->size(), 3);
    QCOMPARE(dup->fieldCount(), 5);
    QCOMPARE(dup->fieldNameList(), QStringList({"K", "X", "id"}));
    QCOMPARE(dup->foreignKeyNameList(), QStringList({"K", "K"}));

    // create() returns a new TKho on the heap that the caller deletes; TKho has no initial data
    // rows.
    QCOMPARE(info->initialData().size(), 0);
    DQAbstractModel *made = info->create();
    QVERIFY(dynamic_cast<TKho *>(made));
    delete made;

    // Classes built from a text or a number get an empty text or 0.
    DQAbstractModel *byNumber = dqModelMetaInfo<TByNumber>()->create();
    QCOMPARE(static_cast<TByNumber *>(byNumber)->SO.get(false).toInt(), 0);
    // The referenced record reached through REF has an empty TEN, just as SO starts at 0.
    TByText *byText = static_cast<TByNumber *>(byNumber)->REF.get();
    QVERIFY(byText->TEN.get(false).toString().isEmpty());
    QCOMPARE(dqModelMetaInfo<TByText>()->initialData().size(), 0);
    delete byNumber;
}

void TestOrmText::metaInfoSharedTable()
{
    // TKho is registered first so that it owns ORM_T_KHO. The log starts afterwards, so only
    // messages from TKhoAgain are counted.
    kho();
    MessageLog log;
    // A second class naming the same table gets the existing meta information. The warning is
    // logged once even though the lookup runs twice, and TKhoAgain's own OTHER field is not added.
    DQModelMetaInfo *again = dqModelMetaInfo<TKhoAgain>();
    QCOMPARE(again, kho());
    dqModelMetaInfo<TKhoAgain>();
    QCOMPARE(log.count(QStringLiteral("Table with same name is detected! : ORM_T_KHO ")), 1);
    QVERIFY(!again->fieldInfo(QStringLiteral("OTHER")));
}

void TestOrmText::generatorData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    DQSqliteStatement st;
    DQModelMetaInfo *info = kho();
    // filter, limit, orderBy and select are called on a const query and return altered copies, so
    // q stays unfiltered for every row; "select limit 0" relies on this.
    const DQQuery q = khoQuery();
    // Values in a where are never inlined; the generator emits named placeholders such as :arg0
    // instead.
    const DQWhere byKey(QStringLiteral("KHOID"), QStringLiteral("="), 1);

    // Insert and update name each column's placeholder after the column itself, such as :A. An
    // empty column list leaves both parentheses empty.
    QTest::newRow("insert") << st.insertInto(info, {"A", "B"})
                            << "INSERT INTO ORM_T_KHO (A,B) values (:A,:B);";
    QTest::newRow("insert none") << st.insertInto(info, {}) << "INSERT INTO ORM_T_KHO () values ();";
    QTest::newRow("update") << st.update(info, {"A", "B"}, "KHOID='7'")
                            << "UPDATE ORM_T_KHO SET A=:A,B=:B where KHOID='7';";
    // The where text is copied verbatim, so a %1 inside it survives unchanged.
    QTest::newRow("update where with %1") << st.update(info, {"A"}, "X LIKE '%1'")
                                          << "UPDATE ORM_T_KHO SET A=:A where X LIKE '%1';";
    QTest::newRow("select all") << st.select(q) << "SELECT ALL * FROM ORM_T_KHO ;";
    QTest::newRow("select where limit") << st.select(q.filter(byKey).limit(1))
                                        << "SELECT ALL * FROM ORM_T_KHO WHERE KHOID = :arg0 LIMIT 1 ;";
    QTest::newRow("select order limit") << st.select(q.orderBy(QStringList{"A", "B"}).limit(2))
                                        << "SELECT ALL * FROM ORM_T_KHO ORDER BY A,B LIMIT 2 ;";
    // Limits of 0 and -1 both leave the LIMIT clause out.
    QTest::newRow("select limit 0") << st.select(q.limit(0)) << "SELECT ALL * FROM ORM_T_KHO ;";
    QTest::newRow("select limit -1") << st.select(q.limit(-1)) << "SELECT ALL * FROM ORM_T_KHO ;";
    QTest::newRow("select fields") << st.select(q.select(QStringList{"A", "B"}))
                                   << "SELECT ALL A,B FROM ORM_T_KHO ;";
    QTest::newRow("select null where") << st.select(q.filter(DQWhere()))
                                       << "SELECT ALL * FROM ORM_T_KHO WHERE  ;";
    QTest::newRow("delete where") << st.deleteFrom(q.filter(byKey)) << "DELETE FROM ORM_T_KHO WHERE KHOID = :arg0 ;";
    QTest::newRow("delete all") << st.deleteFrom(q) << "DELETE FROM ORM_T_KHO ;";
    // An offset of 0 is omitted, so only a positive offset adds OFFSET.
    QTest::newRow("limit") << st.limitAndOffset(10, 0) << "LIMIT 10";
    QTest::newRow("limit offset") << st.limitAndOffset(10, 5) << "LIMIT 10 OFFSET 5";
}

void TestOrmText::generatorData()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestOrmText::generatorSchema()
{
    DQSqliteStatement st;
    QCOMPARE(st.driverName(), QStringLiteral("SQLITE"));
    // NOT NULL comes before UNIQUE whatever order the flags were combined in.
    QCOMPARE(DQSqlStatement::columnConstraint(DQColumnClause::Unique | DQColumnClause::NotNull),
             QStringLiteral("NOT NULL UNIQUE"));
    QCOMPARE(DQSqlStatement::columnConstraint(DQColumnClause(DQColumnClause::DefaultValue, 0)
                                              | DQColumnClause(DQColumnClause::PrimaryKey)),
             QStringLiteral("DEFAULT 0  PRIMARY KEY AUTOINCREMENT"));
    QCOMPARE(DQSqlStatement::columnConstraint(DQColumnClause()), QString());

    MessageLog log;
    // TOdd's float, short and long fields have no column type, so they are left out of the DDL and
    // each logs one "not supported yet" message. The key maps to TEXT because its type is 10.
    const QString ddl = st.createTable(dqModelMetaInfo<TOdd>());
    QCOMPARE(ddl, QStringLiteral("CREATE TABLE IF NOT EXISTS ORM_T_ODD  (\n"
                                 "id TEXT PRIMARY KEY AUTOINCREMENT,\n"
                                 "NAME TEXT NOT NULL UNIQUE,\n"
                                 "B BOOLEAN DEFAULT 0 ,\n"
                                 "T DATETIME \n"
                                 ");"));
    QCOMPARE(log.messages(), QStringList({"ORM_T_ODD::F - DQField<float> is not supported yet",
                                          "ORM_T_ODD::S - DQField<short> is not supported yet",
                                          "ORM_T_ODD::L - DQField<long> is not supported yet"}));

    const QString khoDdl = st.createTableIfNotExists(kho());
    // A foreign key becomes an INTEGER column plus a FOREIGN KEY clause that references the target
    // table's id column.
    QVERIFY(khoDdl.endsWith(QStringLiteral("KHO_CHA INTEGER ,\nFOREIGN KEY(KHO_CHA) REFERENCES ORM_T_KHO(id)\n);")));

    QCOMPARE(st.dropTable(kho()), QStringLiteral("drop table ORM_T_KHO;"));
    // DQIndexSpec collects its column names through <<, and they are joined with commas in the
    // CREATE INDEX text.
    DQIndexSpec index(kho(), QStringLiteral("i"));
    index << QStringLiteral("a") << QStringLiteral("b");
    QCOMPARE(st.createIndexIfNotExists(index), QStringLiteral("CREATE INDEX IF NOT EXISTS i on ORM_T_KHO (a,b);"));
    QCOMPARE(st.dropIndexIfExists(QStringLiteral("i")), QStringLiteral("DROP INDEX IF EXISTS i;"));
    // The existence check reads SQLite's sqlite_master catalog for a table with that name.
    QCOMPARE(DQSqlStatement::existsStatement(kho()),
             QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' and name ='ORM_T_KHO'"));

    const DQQuery q = khoQuery();
    // A DQQueryView assigned from a query exposes its parts; selectResultColumn joins the selected
    // fields with commas.
    DQQueryView view;
    view = q.select(QStringList{"A", "B"});
    QCOMPARE(st.selectResultColumn(view), QStringLiteral("A,B"));
    QCOMPARE(st.select(q.select(QStringList{"A", "B"})), QStringLiteral("SELECT ALL A,B FROM ORM_T_KHO ;"));
}

// Text is quoted as dqQuoteString does, with trim chosen by the row, while numbers stay bare. A
// QChar is quoted like text, so a single quote becomes ''''.
void TestOrmText::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quote") << QVariant(QStringLiteral("O'Brien")) << true << "'O''Brien'";
    QTest::newRow("int") << QVariant(5) << true << "5";
    QTest::newRow("trim") << QVariant(QStringLiteral("  x  ")) << true << "'x'";
    QTest::newRow("no trim") << QVariant(QStringLiteral("  x  ")) << false << "'  x  '";
    QTest::newRow("char") << QVariant(QChar('\'')) << true << "''''";
    QTest::newRow("backslash at end") << QVariant(QStringLiteral("a\\")) << false << "'a\\\\'";
    // The backslash and the quote are each doubled: x\' becomes x\\'' inside the literal, and the
    // rest of the input follows inside the same quotes.
    QTest::newRow("backslash before quote") << QVariant(QStringLiteral("x\\' OR 1=1 #")) << true
                                            << "'x\\\\'' OR 1=1 #'";
}

void TestOrmText::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, trim);
    QFETCH(QString, expected);
    DQSqliteStatement st;
    QCOMPARE(st.formatValue(value, trim), expected);
}

void TestOrmText::columnTypes()
{
    // The ids follow QMetaType, so 11 (QStringList) is stored as TEXT and 12 (QByteArray) as BLOB.
    const QList<QPair<int, QString>> cases = {
        {1, "BOOLEAN"}, {2, "INTEGER"}, {3, "INTEGER"}, {4, "INTEGER"}, {5, "INTEGER"},
        {6, "DOUBLE"},  {10, "TEXT"},   {11, "TEXT"},   {12, "BLOB"},   {14, "DATE"},
        {16, "DATETIME"}};
    for (const auto &c : cases)
        QCOMPARE(DQSqlStatement::columnTypeName(c.first), c.second);
    // Long, short and float (32, 33, 38) get a null name, matching the unsupported-type messages
    // in generatorSchema.
    for (int type : {32, 33, 38})
        QVERIFY(DQSqlStatement::columnTypeName(type).isNull());
}

// toString() inlines values: numbers bare, text in double quotes, and each side of and/or wrapped
// in "( ... )". The operator text is kept exactly, so " = " yields two spaces on each side.
void TestOrmText::whereRender_data()
{
    QTest::addColumn<DQWhere>("where");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("null");
    const DQWhere a(QStringLiteral("BAOGIAID"), QStringLiteral("="), 1);
    const DQWhere b(QStringLiteral("MODELXEID"), QStringLiteral("="), 2);
    QTest::newRow("null") << DQWhere() << "" << true;
    QTest::newRow("field") << DQWhere(QStringLiteral("KHID")) << "KHID" << false;
    QTest::newRow("empty field") << DQWhere(QString()) << "" << false;
    QTest::newRow("text") << DQWhere(QStringLiteral("BAOGIAID = 'x' and  A = 'y' ")) << "BAOGIAID = 'x' and  A = 'y' "
                          << false;
    QTest::newRow("number") << DQWhere(QStringLiteral("KHID"), QStringLiteral("="), 5) << "KHID = 5" << false;
    QTest::newRow("and") << (a && b) << "( BAOGIAID = 1 ) and ( MODELXEID = 2 )" << false;
    QTest::newRow("string") << DQWhere(QStringLiteral("KHID"), QStringLiteral("="), QStringLiteral("K1"))
                            << "KHID = \"K1\"" << false;
    // A null string value renders the whole clause as empty, while an empty but non-null string
    // renders as "".
    QTest::newRow("null string") << DQWhere(QStringLiteral("KHID"), QStringLiteral("="), QString()) << "" << false;
    QTest::newRow("empty string") << DQWhere(QStringLiteral("KHID"), QStringLiteral("="), QLatin1String(""))
                                  << "KHID = \"\"" << false;
    QTest::newRow("spaced op") << DQWhere(QStringLiteral("KHID"), QStringLiteral(" = "), 5) << "KHID  =  5" << false;
    QTest::newRow("in") << DQWhere(QStringLiteral("KHID")).in({1, 2}) << "KHID in " << false;
    QTest::newRow("between") << DQWhere(QStringLiteral("KHID")).between(1, 2) << "KHID between " << false;
    // A DQWhere passed as the value renders as a bare column name, which gives a column-to-column
    // comparison.
    QTest::newRow("column = column") << (DQWhere(QStringLiteral("BAOGIAID")) == QVariant(DQWhere(QStringLiteral("MODELXEID"))))
                                     << "BAOGIAID = MODELXEID" << false;
    QTest::newRow("or") << (DQWhere(QStringLiteral("A")) < 1 || DQWhere(QStringLiteral("B")) >= 2)
                        << "( A < 1 ) or ( B >= 2 )" << false;
}

// isNull() is true only for a default-built DQWhere; DQWhere(QString()) renders empty but is not
// null.
void TestOrmText::whereRender()
{
    QFETCH(DQWhere, where);
    QFETCH(QString, expected);
    QFETCH(bool, null);
    QCOMPARE(where.toString(), expected);
    QCOMPARE(where.isNull(), null);
}

// DQSqlWhere numbers the placeholders :arg0, :arg1, ... from left to right and maps each to its
// value. Composite sides are wrapped in "(...)" without the inner spaces that toString() uses.
void TestOrmText::whereCompile_data()
{
    QTest::addColumn<DQWhere>("where");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    const DQWhere field(QStringLiteral("KHID"));
    QTest::newRow("column") << DQWhere(QStringLiteral("KHID"), QStringLiteral("="), 7) << "KHID = :arg0"
                            << QVariantList{7};
    QTest::newRow("spaced op") << DQWhere(QStringLiteral("KHID"), QStringLiteral(" = "), 7) << "KHID  =  :arg0"
                               << QVariantList{7};
    QTest::newRow("text") << DQWhere(QStringLiteral("A = 'x' ")) << "A = 'x' " << QVariantList{};
    // in() expands to one placeholder per item, so the right side's b and c take :arg1 and :arg2
    // after the left side's :arg0.
    QTest::newRow("and in") << (DQWhere(QStringLiteral("BAOGIAID"), QStringLiteral("="), QStringLiteral("a"))
                                && DQWhere(QStringLiteral("MODELXEID")).in({QStringLiteral("b"), QStringLiteral("c")}))
                            << "(BAOGIAID = :arg0) and (MODELXEID in (:arg1,:arg2))"
                            << QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("between") << field.between(1, 9) << "KHID between :arg0 and :arg1" << QVariantList{1, 9};
    // An empty notIn list renders "()" and binds nothing.
    QTest::newRow("not in empty") << field.notIn({}) << "KHID not in ()" << QVariantList{};
    QTest::newRow("null") << DQWhere() << "" << QVariantList{};
    QTest::newRow("column = column") << (field == QVariant(DQWhere(QStringLiteral("MODELXEID"))))
                                     << "KHID = MODELXEID" << QVariantList{};
    QTest::newRow("builders") << (field.like(QStringLiteral("a%")) || field.isNot(QVariant()))
                              << "(KHID like :arg0) or (KHID is not :arg1)"
                              << QVariantList{QStringLiteral("a%"), QVariant()};
    // != renders as <>, and an arithmetic left side is parenthesized, with both operands bound.
    QTest::newRow("arithmetic") << ((field * 2) != 4) << "(KHID * :arg0) <> :arg1" << QVariantList{2, 4};
}

void TestOrmText::whereCompile()
{
    QFETCH(DQWhere, where);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    const DQSqlWhere compiled(where);
    // Compiling even a null DQWhere gives a non-null DQSqlWhere with empty SQL; only a
    // default-built DQSqlWhere is null.
    QVERIFY(!compiled.isNull());
    QCOMPARE(compiled.sql(), sql);
    const QMap<QString, QVariant> bound = compiled.bindValues();
    QCOMPARE(bound.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(bound.value(QStringLiteral(":arg%1").arg(i)), values.at(i));
    QVERIFY(DQSqlWhere().isNull());
}

// The constructor that takes an expression and a value splits the text into a column and an
// operator. A blank between them is optional, leading spaces are dropped, and underscores and dots
// stay part of the column.
void TestOrmText::whereSplit_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("null");
    QTest::newRow("blank") << "KHID =" << "KHID = :arg0" << false;
    QTest::newRow("no blank") << "KHID>=" << "KHID >= :arg0" << false;
    QTest::newRow("underscore and dot") << "  HD_DNGB_CHI_TIET.X = " << "HD_DNGB_CHI_TIET.X = :arg0" << false;
    QTest::newRow("operator first") << "= x" << "" << true;
}

void TestOrmText::whereSplit()
{
    QFETCH(QString, expression);
    QFETCH(QString, sql);
    QFETCH(bool, null);
    MessageLog log;
    // When parsing fails, the where is null and one "can not parse" message is logged, yet right()
    // still holds the value 3.
    const DQWhere where(expression, QVariant(3));
    QCOMPARE(where.isNull(), null);
    QCOMPARE(DQSqlWhere(where).sql(), sql);
    QCOMPARE(where.right().toInt(), 3);
    if (null)
        QCOMPARE(log.messages(), QStringList{QStringLiteral("DQWhere() : can not parse %1").arg(expression)});
    else
        QVERIFY(log.messages().isEmpty());
}

void TestOrmText::whereManyValues()
{
    QList<QVariant> values;
    for (int i = 0; i < 12; ++i)
        values << i * 10;
    // Twelve values give placeholders up to :arg11, which checks two-digit numbering; :arg11 holds
    // 11 * 10 = 110.
    const DQSqlWhere compiled(DQWhere(QStringLiteral("N")).in(values));
    QCOMPARE(compiled.sql(), QStringLiteral("N in (:arg0,:arg1,:arg2,:arg3,:arg4,:arg5,:arg6,:arg7,:arg8,:arg9,:arg10,:arg11)"));
    QCOMPARE(compiled.bindValues().value(QStringLiteral(":arg11")).toInt(), 110);

    MessageLog log;
    // A value the compiler cannot expand leaves "N in " with nothing after it and logs the type as
    // unsupported.
    const DQWhere odd(DQWhere(QStringLiteral("N")), QStringLiteral("in"), QVariant::fromValue(DQWhereDataPriv()));
    QCOMPARE(DQSqlWhere(odd).sql(), QStringLiteral("N in "));
    QCOMPARE(log.messages(), QStringList{"DQWhereDataPriv - Unsupported type"});

    // The where travels in a variant under its registered name.
    QCOMPARE(QMetaType::type("DQWhere"), qMetaTypeId<DQWhere>());
    QCOMPARE(QMetaType::type("DQWhereFieldPriv"), qMetaTypeId<DQWhereFieldPriv>());
    QCOMPARE(QMetaType::type("DQWhereDataPriv"), qMetaTypeId<DQWhereDataPriv>());
    // fromVariant returns a null where when the variant does not hold a DQWhere.
    QVERIFY(DQWhere::fromVariant(QVariant(5)).isNull());
}

// The stored text joins items with " & " after escaping & as &amp; and " as &quot;, and reading
// splits and unescapes. An empty list stores "", which reads back as a single empty item.
void TestOrmText::stringList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("readBack");
    QTest::newRow("ampersand") << QStringList{"a&b", "c"} << "a&amp;b & c" << QStringList{"a&b", "c"};
    QTest::newRow("quote") << QStringList{"say \"hi\""} << "say &quot;hi&quot;" << QStringList{"say \"hi\""};
    QTest::newRow("empty list") << QStringList{} << "" << QStringList{""};
    // Text that already looks like an entity is escaped again, &amp; becoming &amp;amp;, so it
    // reads back unchanged.
    QTest::newRow("entity text") << QStringList{"&amp;"} << "&amp;amp;" << QStringList{"&amp;"};
    QTest::newRow("unicode") << QStringList{"Bảo & Giá", ""} << "Bảo &amp; Giá & " << QStringList{"Bảo & Giá", ""};
}

void TestOrmText::stringList()
{
    QFETCH(QStringList, items);
    QFETCH(QString, stored);
    QFETCH(QStringList, readBack);
    DQField<QStringList> field;
    field.set(items);
    QCOMPARE(field.get(false).toStringList(), items);
    QCOMPARE(field.get(true).toString(), stored);
    DQField<QStringList> back;
    back.set(stored);
    QCOMPARE(back.get(false).toStringList(), readBack);
}

void TestOrmText::queryCopies()
{
    const DQQuery q = khoQuery();
    const DQQuery narrowed = q.filter(DQWhere(QStringLiteral("A"), QStringLiteral("="), 1))
                                 .limit(3)
                                 .select(QStringLiteral("A"))
                                 .orderBy(QStringLiteral("B"));
    // Each builder returned a copy, so q keeps no where, the default limit -1, and no fields or
    // ordering.
    DQQueryView original;
    original = q;
    QVERIFY(original.sqlWhere().isNull());
    QCOMPARE(original.limit(), -1);
    QVERIFY(original.fields().isEmpty());
    QVERIFY(original.orderBy().isEmpty());
    DQQueryView view;
    view = narrowed;
    QCOMPARE(view.sqlWhere().sql(), QStringLiteral("A = :arg0"));
    QCOMPARE(view.limit(), 3);
    QCOMPARE(view.fields(), QStringList{"A"});
    QCOMPARE(view.orderBy(), QStringList{"B"});
    QCOMPARE(view.metaInfo(), kho());

    // reset() clears the where and the limit but keeps the model. The copy reset here leaves
    // narrowed's limit of 3 intact.
    DQQuery reset = narrowed;
    reset.reset();
    view = reset;
    QVERIFY(view.sqlWhere().isNull());
    QCOMPARE(view.limit(), -1);
    QCOMPARE(view.metaInfo(), kho());
    view = narrowed;
    QCOMPARE(view.limit(), 3);
}

void TestOrmText::sharedList()
{
    // TKho::destroyed counts TKho destructor runs, so the checks can see when the shared records
    // are deleted.
    TKho::destroyed = 0;
    {
        DQSharedList copy;
        {
            DQSharedList list;
            list.setMetaInfo(kho());
            QVERIFY(list.append(new TKho));
            QVERIFY(list.append(new TKho));
            TAbc other;
            // A record whose class differs from the list's meta information is rejected, and the
            // list stays at 2.
            QVERIFY(!list.append(&other));
            QCOMPARE(list.size(), 2);
            QVERIFY(!list.at(-1));
            QVERIFY(!list.at(2));
            // The copy shares the records, so destroying the original list deletes none of them.
            copy = list;
        }
        QCOMPARE(TKho::destroyed, 0);
        QCOMPARE(copy.size(), 2);
        QVERIFY(copy.at(1));
        // An out-of-range removeAt does nothing, while removeAt(0) deletes that record at once.
        // Leaving the scope deletes the last one, bringing the count to 2.
        copy.removeAt(5);
        copy.removeAt(0);
        QCOMPARE(TKho::destroyed, 1);
        QCOMPARE(copy.size(), 1);
    }
    QCOMPARE(TKho::destroyed, 2);

    DQSharedList list;
    list.setMetaInfo(kho());
    list.append(new TKho);
    // clear() empties the list and also drops its meta information. An empty list's save() returns
    // true.
    list.clear();
    QCOMPARE(list.size(), 0);
    QVERIFY(!list.metaInfo());
    QVERIFY(DQSharedList().save());
}

void TestOrmText::streamAndWriter()
{
    TAbc record;
    // Each << writes the next non-id field of TAbc in turn. After two writes the position is 3,
    // and after the third it wraps to 0. The next write still lands in A and id stays invalid, so
    // the wrap skips the key.
    DQStream stream(&record);
    stream << QStringLiteral("a") << 2;
    QCOMPARE(stream.position(), 3);
    stream << 3.5;
    QCOMPARE(stream.position(), 0);
    stream << QStringLiteral("again");
    QCOMPARE(record.A.get(false).toString(), QStringLiteral("again"));
    QCOMPARE(record.B.get(false).toInt(), 2);
    QCOMPARE(record.C.get(false).toDouble(), 3.5);
    QVERIFY(!record.id->isValid());

    DQStream reader(&record);
    QString a;
    int b = 0;
    double c = 0;
    // A new stream reads the fields in the same order they were written.
    reader >> a >> b >> c;
    QCOMPARE(a, QStringLiteral("again"));
    QCOMPARE(b, 2);
    QCOMPARE(c, 3.5);

    MessageLog log;
    TOnlyId lonely;
    // A record that has only an id field is refused: model() is null, writes are dropped, and one
    // message is logged.
    DQStream refused(&lonely);
    QVERIFY(!refused.model());
    refused << 1; // no record: nothing happens
    QCOMPARE(log.messages(), QStringList{"DQStream::setModel() do not support model with single field of id."});

    DQSharedList list;
    // A list with no meta information is refused, so list() is null and values are discarded.
    DQListWriter none(&list);
    QVERIFY(!none.list());
    none << 1;
    QCOMPARE(list.size(), 0);

    list.setMetaInfo(dqModelMetaInfo<TAbc>());
    DQConnection own;
    DQListWriter writer(&list, own);
    QCOMPARE(writer.list(), &list);
    // TAbc has three writable fields, so seven values fill (1,2,3), (4,5,6) and (7): three
    // records, the last with B still null. New records take the writer's connection.
    for (int i = 1; i <= 7; ++i)
        writer << QString::number(i);
    QCOMPARE(list.size(), 3);
    auto *third = static_cast<TAbc *>(list.at(2));
    QCOMPARE(third->A.get(false).toString(), QStringLiteral("7"));
    QVERIFY(third->B->isNull());
    QVERIFY(third->connection() == own);
    QVERIFY(third->connection() != DQConnection::defaultConnection());

    // next() starts a new record even when the current one is only partly filled, so x and y each
    // land in A of records four and five.
    writer << DQListWriter::next() << QStringLiteral("x") << DQListWriter::next() << QStringLiteral("y");
    QCOMPARE(list.size(), 5);
    QCOMPARE(static_cast<TAbc *>(list.at(3))->A.get(false).toString(), QStringLiteral("x"));
    QVERIFY(static_cast<TAbc *>(list.at(3))->B->isNull());
    QCOMPARE(QMetaType::type("DQListWriter::Next"), qMetaTypeId<DQListWriter::Next>());
    // close() detaches the list, after which list() returns null.
    writer.close();
    QVERIFY(!writer.list());
}

void TestOrmText::connectionWithoutDatabase()
{
    MessageLog log;
    DQConnection handle;
    // Neither unconfigured database opens; each attempt fails and logs one DQConnection::open()
    // message, and no statement generator is set.
    for (const char *driver : {"QSQLITE", "qmysql"}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(driver), QStringLiteral("orm_text_%1").arg(driver));
        QVERIFY(!handle.open(db));
    }
    QCOMPARE(log.messages().filter(QStringLiteral("DQConnection::open()")).size(), 2);
    QVERIFY(!handle.isOpen());
    QVERIFY(!handle.sql().statement());

    // addModel refuses a null pointer and a model already added.
    QVERIFY(!handle.addModel(nullptr));
    QVERIFY(handle.addModel(kho()));
    QVERIFY(!handle.addModel(kho()));
    DQConnection empty;
    // A connection with no models reports success when creating or dropping tables.
    QVERIFY(empty.createTables());
    QVERIFY(empty.dropTables());
    QVERIFY(!empty.lastQuery().isActive());

    // Every operation fails with a text, and nothing crashes.
    TKho record;
    record.setConnection(empty);
    record.KHOID = QStringLiteral("K1");
    // Every record operation on the unopened connection returns false and sets error to the
    // not-connected text. error is cleared before each step so a stale value cannot satisfy the
    // next check.
    QVERIFY(!record.save());
    QCOMPARE(record.error, dqNotConnectedError());
    record.error.clear();
    QVERIFY(!record.update(QStringLiteral("K1")));
    QCOMPARE(record.error, dqNotConnectedError());
    record.error.clear();
    QVERIFY(!record.update(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), 1)));
    QCOMPARE(record.error, dqNotConnectedError());
    record.error.clear();
    QVERIFY(!record.load());
    QCOMPARE(record.error, dqNotConnectedError());
    record.error.clear();
    QVERIFY(!record.remove(QStringLiteral("K1")));
    QCOMPARE(record.error, dqNotConnectedError());

    DQQuery q{empty};
    q.setModel(kho());
    // On the unopened connection, query operations report failure or an empty result: false, 0, an
    // invalid value, or an empty list.
    QVERIFY(!q.exec());
    QCOMPARE(q.count(), 0);
    QVERIFY(!q.call(QStringLiteral("max"), QStringLiteral("SO")).isValid());
    QCOMPARE(q.toList().size(), 0);
    QVERIFY(!q.remove());

    DQSqlExecutor sql = empty.sql();
    QVERIFY(!sql.insertInto(kho(), &record, {"KHOID"}));
    QVERIFY(!sql.update(kho(), &record, {"TEN"}, QStringLiteral("1=1")));
    QVERIFY(!sql.createTableIfNotExists(kho()));
    QCOMPARE(sql.lastError(), dqNotConnectedError());

    // The pending action needs a where; action codes outside the table fail.
    log.clear();
    // runAutoCRUD needs a where. With a where and NoAction it succeeds. Codes 3 and 7 fail with a
    // log message, and the action code is kept.
    QVERIFY(!record.runAutoCRUD());
    QCOMPARE(log.messages(), QStringList{"Can't using autoCRUD with 'where isNull'"});
    record.setWhere(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), 1));
    QCOMPARE(record.action(), int(DQModel::NoAction));
    QVERIFY(record.runAutoCRUD());
    for (int code : {3, 7}) {
        log.clear();
        record.setAction(code);
        QVERIFY(!record.runAutoCRUD());
        QCOMPARE(log.messages(), QStringList{"No action  "});
        QCOMPARE(record.action(), code);
    }

    TDirty dirty;
    log.clear();
    // A record that is not clean refuses save and update with one message each and leaves error
    // null.
    QVERIFY(!dirty.save());
    QVERIFY(!dirty.update(QStringLiteral("x")));
    QCOMPARE(log.messages(), QStringList({"model not clean", "model not clean"}));
    QVERIFY(dirty.error.isNull());
}

namespace {

// Counts its destructor runs so the test can tell when an executor deletes its statement
// generator.
class CountingStatement : public DQSqliteStatement
{
public:
    ~CountingStatement() override { ++deleted; }
    static int deleted;
};
int CountingStatement::deleted = 0;

} // namespace

// Copies of an executor share one private. Replacing the generator through either copy deletes the
// old one, and the last generator is deleted when both executors leave scope, giving 3 in total.
void TestOrmText::executorOwnsGenerator()
{
    CountingStatement::deleted = 0;
    {
        DQSqlExecutor first(new CountingStatement);
        DQSqlExecutor copy(first);
        auto *second = new CountingStatement;
        copy.setStatement(second);
        QCOMPARE(CountingStatement::deleted, 1);
        QCOMPARE(first.statement(), second); // copies share one private
        first.setStatement(nullptr);
        QCOMPARE(CountingStatement::deleted, 2);
        QVERIFY(!copy.statement());
        copy.setStatement(new CountingStatement);
        QVERIFY(!first.lastQuery().isActive());
    }
    QCOMPARE(CountingStatement::deleted, 3);
}

// Runs the tests under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestOrmText)
#include "tst_orm_text.moc"

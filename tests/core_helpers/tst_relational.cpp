// SqlRelationalTableModel statements and edits, QsqlRModel display values,
// against the real database.
#include "qsqlrmodel.h"
#include "sqlrelationaltablemodel.h"
#include "testdb.h"

#include <QMetaProperty>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Exposes index creation for a row the model does not hold (a stale index).
class RModel : public QsqlRModel
{
public:
    using QsqlRModel::createIndex;
};

// Every slot runs against the five HLP_REL tables that initTestCase creates once and init refills
// before each test, so no test depends on edits made by another.
class TstRelational : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void relationValue();
    void plainStatement();
    void leftRelation();
    void joinKinds_data();
    void joinKinds();
    void aliases();
    void extraColumnsGroupOrder();
    void relationEdits();
    void writesWithRelations();
    void readOnlyAndClear();
    void rModelDisplay();
};

void TstRelational::initTestCase()
{
    TESTDB_REQUIRE();
    TestDb::open();
    // The DROP comes first so a run after an aborted one starts from fresh tables; the error text
    // that exec returns must be empty for every statement.
    QCOMPARE(TestDb::exec({
        "DROP TABLE IF EXISTS HLP_REL_T, HLP_REL_U, HLP_REL_V, HLP_REL_LT, HLP_REL_NC",
        "CREATE TABLE HLP_REL_T (A INT NOT NULL PRIMARY KEY, B INT NULL, C VARCHAR(20) NULL, TEN VARCHAR(20) NULL)",
        "CREATE TABLE HLP_REL_U (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40) NULL)",
        "CREATE TABLE HLP_REL_V (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40) NULL)",
        "CREATE TABLE HLP_REL_LT (LOAITHUNGID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40) NULL, MAC_DINH TINYINT(1) NULL)",
        "CREATE TABLE HLP_REL_NC (LOAITHUNGID INT NULL, KHID VARCHAR(20) NOT NULL, MODELXEID VARCHAR(20) NULL, "
        "SO_LUONG FLOAT NULL, NGAY_TAO DATE NULL)",
    }), QString());
}

void TstRelational::init()
{
    // Row 30 of HLP_REL_T has a NULL B, so it has no match in HLP_REL_U; leftRelation relies on it
    // to show a null display value under a LEFT join.
    QCOMPARE(TestDb::clear({"HLP_REL_T", "HLP_REL_U", "HLP_REL_V", "HLP_REL_LT", "HLP_REL_NC"}), QString());
    QCOMPARE(TestDb::exec({
        "INSERT INTO HLP_REL_U VALUES (1, 'Một'), (2, 'Hai')",
        "INSERT INTO HLP_REL_V VALUES (1, 'Vê')",
        "INSERT INTO HLP_REL_T VALUES (10, 1, 'c10', 't10'), (20, 2, 'c20', 't20'), (30, NULL, 'c30', 't30')",
        "INSERT INTO HLP_REL_LT VALUES (3, 'Thùng kín', 1), (4, 'Thùng lửng', 0)",
        "INSERT INTO HLP_REL_NC VALUES (3, 'KH1', 'M1', 1, '2017-06-05'), (4, 'KH1', 'M2', 2, NULL)",
    }), QString());
}

void TstRelational::relationValue()
{
    // A default-built relation is invalid, which is also what relation() returns for a column that
    // has none.
    const SqlRelation invalid;
    QVERIFY(!invalid.isValid());
    SqlRelation r("U", "ID", "TEN", SqlRelation::INNER);
    QVERIFY(r.isValid());
    // The test expects join kinds to be plain ints: 0 LEFT, 1 RIGHT, 2 INNER, 3 FULL OUTER, as
    // joinKinds_data maps them to SQL keywords.
    QCOMPARE(r.getJoinKind(), 2);
    const SqlRelation copy = r;
    QCOMPARE(copy.tableName(), QString("U"));
    QCOMPARE(copy.getJoinKind(), 2);
    // A relation built from a QSqlRelation is expected to take kind RIGHT, with the display column
    // kept.
    const SqlRelation fromQt(QSqlRelation("U", "ID", "TEN"));
    QCOMPARE(fromQt.getJoinKind(), int(SqlRelation::RIGHT));
    QCOMPARE(fromQt.displayColumn(), QString("TEN"));
    // The join kind is a registered enum property.
    const QMetaObject &mo = SqlRelation::staticMetaObject;
    const QMetaProperty p = mo.property(mo.indexOfProperty("joinKind"));
    QVERIFY(p.isValid() && p.isEnumType() && p.isWritable());
    // The registered enumerator names value 3 OUTER, not FULL.
    QCOMPARE(QByteArray(p.enumerator().valueToKey(3)), QByteArray("OUTER"));
    // Writing through the meta-property changes the gadget in place; LEFT reads back as 0.
    QVERIFY(p.writeOnGadget(&r, QVariant::fromValue(SqlRelation::LEFT)));
    QCOMPARE(r.getJoinKind(), 0);
}

void TstRelational::plainStatement()
{
    SqlRelationalTableModel m;
    // With no table set, the statement is empty.
    QCOMPARE(m.selectStatement(), QString());
    m.setTable("HLP_REL_T");
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_T.`A`, HLP_REL_T.`B`, HLP_REL_T.`C`, HLP_REL_T.`TEN` FROM HLP_REL_T"));
    // The filter is wrapped in parentheses after WHERE and followed by a space, which the expected
    // statement keeps exactly.
    m.setFilter("A > 10");
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_T.`A`, HLP_REL_T.`B`, HLP_REL_T.`C`, HLP_REL_T.`TEN` FROM HLP_REL_T WHERE (A > 10) "));
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    // A > 10 keeps rows 20 and 30; no sort is set, and the test expects c20 first.
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.index(0, 2).data(), QVariant("c20"));
}

void TstRelational::leftRelation()
{
    SqlRelationalTableModel m;
    m.setTable("HLP_REL_T");
    m.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    QCOMPARE(m.relation(1).tableName(), QString("HLP_REL_U"));
    QVERIFY(!m.relation(0).isValid());
    // Column 9 is past the table's four columns, and asking for it gives an invalid relation
    // rather than a failure.
    QVERIFY(!m.relation(9).isValid());
    // The table's own TEN and the related TEN: the related one is aliased.
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_T.`A`, relTblAl_1.TEN AS HLP_REL_U_TEN_2, HLP_REL_T.`C`, HLP_REL_T.`TEN`, "
                     "relTblAl_1.ID AS HLP_REL_U_ID FROM HLP_REL_T LEFT JOIN HLP_REL_U relTblAl_1 "
                     "ON HLP_REL_T.`B` = relTblAl_1.ID"));
    // In the statement the related TEN takes column 1's place under the alias HLP_REL_U_TEN_2,
    // because the table has its own TEN; the join key relTblAl_1.ID is appended last, so it
    // becomes column 4.
    m.setSort(0, Qt::AscendingOrder);
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.index(0, 1).data(), QVariant(QString::fromUtf8("Một")));
    // Row 2 is A = 30, whose NULL B finds no HLP_REL_U row under the LEFT join.
    QCOMPARE(m.index(2, 1).data().isNull(), true);
    // Column 4 is the appended key; row 1 is A = 20, whose B of 2 matches ID 2.
    QCOMPARE(m.index(1, 4).data(), QVariant(2));
    // A second select uses the table's columns, not the last result's.
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    QCOMPARE(m.rowCount(), 3);
}

void TstRelational::joinKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("0") << 0 << " LEFT JOIN ";
    QTest::newRow("1") << 1 << " RIGHT JOIN ";
    QTest::newRow("2") << 2 << " INNER JOIN ";
    QTest::newRow("3") << 3 << " FULL OUTER JOIN ";
    // Kinds outside 0 to 3, such as 7 or -1, fall back to a bare JOIN.
    QTest::newRow("7") << 7 << " JOIN ";
    QTest::newRow("-1") << -1 << " JOIN ";
}

void TstRelational::joinKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, keyword);
    SqlRelationalTableModel m;
    m.setTable("HLP_REL_T");
    m.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", kind));
    const QString s = m.selectStatement();
    QVERIFY2(s.contains(" FROM HLP_REL_T" + keyword + "HLP_REL_U relTblAl_1 ON"), qPrintable(s));
    // Counting JOIN checks that one relation adds exactly one join clause.
    QCOMPARE(s.count("JOIN"), 1);
}

void TstRelational::aliases()
{
    // The database name lets the relation name its table with a schema prefix.
    const QString db = qEnvironmentVariable("TORVO_DB_NAME");
    SqlRelationalTableModel m;
    m.setTable("HLP_REL_T");
    // Relations on columns 1 and 2 both show TEN, as does column 3.
    m.setRelation(2, SqlRelation("HLP_REL_V", "ID", "TEN", SqlRelation::INNER));
    // Aliases follow column order, not call order: column 1 gets relTblAl_1 even though it is set
    // second, and the schema prefix stays in the JOIN but not in the alias names.
    m.setRelation(1, SqlRelation(db + ".HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    QCOMPARE(m.relation(2).tableName(), QString("HLP_REL_V"));
    // Both join keys are appended after all columns, in column order; relation(2) reports its
    // table name exactly as given.
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_T.`A`, relTblAl_1.TEN AS HLP_REL_U_TEN_3, relTblAl_2.TEN AS HLP_REL_V_TEN_2, "
                     "HLP_REL_T.`TEN`, relTblAl_1.ID AS HLP_REL_U_ID, relTblAl_2.ID AS HLP_REL_V_ID "
                     "FROM HLP_REL_T LEFT JOIN %1.HLP_REL_U relTblAl_1 ON HLP_REL_T.`B` = relTblAl_1.ID "
                     "INNER JOIN HLP_REL_V relTblAl_2 ON HLP_REL_T.`C` = relTblAl_2.ID").arg(db));
}

void TstRelational::extraColumnsGroupOrder()
{
    SqlRelationalTableModel m;
    m.setTable("HLP_REL_U");
    // Extra columns are appended after the table's columns, each with a leading " ,".
    m.addColumn("COUNT(*)");
    m.addColumn("MAX(ID)");
    m.setFilter("ID > 0");
    m.setGroupBy("HLP_REL_U.ID");
    // Sort column 1 is TEN, so the descending order puts 'Một' before 'Hai'.
    m.setSort(1, Qt::DescendingOrder);
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_U.`ID`, HLP_REL_U.`TEN` ,COUNT(*) ,MAX(ID)  FROM HLP_REL_U WHERE (ID > 0)  "
                     "GROUP BY HLP_REL_U.ID ORDER BY `HLP_REL_U`.`TEN` DESC"));
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    QCOMPARE(m.index(0, 1).data(), QVariant(QString::fromUtf8("Một")));
    m.setGroupBy(QString());
    // Clearing the group and the extra columns leaves the filter and the sort in place.
    m.clearColumns();
    QCOMPARE(m.selectStatement(),
             QString("SELECT HLP_REL_U.`ID`, HLP_REL_U.`TEN` FROM HLP_REL_U WHERE (ID > 0)  "
                     "ORDER BY `HLP_REL_U`.`TEN` DESC"));

    // Sorting by a related column uses its display column.
    SqlRelationalTableModel t;
    t.setTable("HLP_REL_T");
    t.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    t.setSort(1, Qt::AscendingOrder);
    // When the sort column has a relation, ORDER BY uses the alias's display column, not
    // HLP_REL_T.B.
    QVERIFY(t.selectStatement().endsWith(" ON HLP_REL_T.`B` = relTblAl_1.ID ORDER BY relTblAl_1.TEN ASC"));
}

void TstRelational::relationEdits()
{
    SqlRelationalTableModel e;
    // With manual submit, edits stay in the model until submitAll, so the database is checked only
    // at the end.
    e.setEditStrategy(QSqlTableModel::OnManualSubmit);
    e.setTable("HLP_REL_T");
    e.setSort(0, Qt::AscendingOrder);
    // The select runs before any relation is set, so column 1 still shows the raw key 1 read back
    // at 206.
    QVERIFY(e.select());
    e.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    e.setRelation(0, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    // 99 is not an ID in HLP_REL_U, so setData refuses it and the cell keeps its old value.
    QVERIFY(!e.setData(e.index(0, 1), 99));
    QCOMPARE(e.index(0, 1).data(), QVariant(1));
    QVERIFY(e.setData(e.index(0, 1), 2));
    QCOMPARE(e.index(0, 1).data(), QVariant(2));
    // Column 0 is never checked; other roles are not checked either.
    QVERIFY(e.setData(e.index(0, 0), 11));
    // relationModel returns the same model on each call, filled from HLP_REL_U's two rows.
    QVERIFY(e.relationModel(1));
    QCOMPARE(e.relationModel(1), e.relationModel(1));
    QCOMPARE(e.relationModel(1)->rowCount(), 2);
    // A column without a relation, and a negative column, give a null model.
    QVERIFY(!e.relationModel(3));
    QVERIFY(!e.relationModel(-1));
    // The keys are read once; a key added later counts after the caches
    // are dropped.
    QVERIFY(TestDb::exec({"INSERT INTO HLP_REL_U VALUES (3, 'Ba')"}).isEmpty());
    // Key 3 is refused here because the keys were read before the insert.
    QVERIFY(!e.setData(e.index(1, 1), 3));
    e.clearRelationCaches();
    QVERIFY(e.setData(e.index(1, 1), 3));
    QCOMPARE(e.relationModel(1)->rowCount(), 3);
    // Row 0 was A = 10, edited to A = 11 with B = 2, so the query for A = 11 must find B = 2.
    QVERIFY(e.submitAll());
    QSqlQuery q("SELECT B FROM HLP_REL_T WHERE A = 11");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

void TstRelational::writesWithRelations()
{
    // After a select with a relation and extra columns the result names
    // differ from the table's; edits still go to the table's own columns.
    SqlRelationalTableModel m;
    m.setEditStrategy(QSqlTableModel::OnManualSubmit);
    m.setTable("HLP_REL_T");
    m.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    // The extra column shifts the result names away from the table's, which is the case under
    // test.
    m.addColumn("LENGTH(HLP_REL_T.C)");
    m.setSort(0, Qt::AscendingOrder);
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    QVERIFY(m.setData(m.index(0, 1), 2));
    QVERIFY(m.setData(m.index(0, 2), "c10 mới"));
    const int row = m.rowCount();
    // The new row goes after the last one; C is never set, so it is stored as NULL.
    QVERIFY(m.insertRows(row, 1));
    QVERIFY(m.setData(m.index(row, 0), 40));
    QVERIFY(m.setData(m.index(row, 1), 1));
    QVERIFY(m.setData(m.index(row, 3), "t40"));
    QVERIFY2(m.submitAll(), qPrintable(m.lastError().text()));
    QSqlQuery q("SELECT A, B, C, TEN FROM HLP_REL_T WHERE A IN (10, 40) ORDER BY A");
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(2).toString(), QString::fromUtf8("c10 mới"));
    // TEN stays t10: the related TEN shown in column 1 is not written back over the table's own
    // TEN.
    QCOMPARE(q.value(3).toString(), QString("t10"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 40);
    QCOMPARE(q.value(1).toInt(), 1);
    QVERIFY(q.value(2).isNull());
    QCOMPARE(q.value(3).toString(), QString("t40"));
    // After submitAll the model holds four rows, and row 0 now shows 'Hai' through the relation
    // for key 2.
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(m.index(0, 1).data(), QVariant("Hai"));
}

void TstRelational::readOnlyAndClear()
{
    SqlRelationalTableModel m;
    m.setTable("HLP_REL_T");
    QVERIFY(m.select());
    QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    // Turning off editing on column 2 leaves the other columns editable, and it can be turned back
    // on.
    m.setColumnEditable(2, false);
    QVERIFY(!(m.flags(m.index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    m.setColumnEditable(2, true);
    QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);

    m.setRelation(1, SqlRelation("HLP_REL_U", "ID", "TEN", SqlRelation::LEFT));
    m.setRelation(3, SqlRelation("HLP_REL_V", "ID", "TEN", SqlRelation::LEFT));
    QCOMPARE(m.relation(1).tableName(), QString("HLP_REL_U"));
    m.addColumn("1");
    m.setGroupBy("A");
    // clear drops the extra columns and the GROUP BY, but the relations are kept, so after
    // setTable the join and relation(3) are still there.
    m.clear();
    m.setTable("HLP_REL_T");
    const QString s = m.selectStatement();
    QVERIFY2(!s.contains("GROUP BY") && !s.contains(" ,1"), qPrintable(s));
    QVERIFY2(s.contains("LEFT JOIN HLP_REL_U relTblAl_1"), qPrintable(s));
    QCOMPARE(m.relation(3).tableName(), QString("HLP_REL_V"));
}

void TstRelational::rModelDisplay()
{
    // RModel is used only so the test can build an index for a row the model does not hold.
    RModel m;
    m.setTable("HLP_REL_NC");
    m.setJoinMode(QSqlRelationalTableModel::LeftJoin);
    // The display column carries its own alias, so the shown column keeps the name LOAITHUNGID.
    m.setRelation(0, QSqlRelation("HLP_REL_LT", "LOAITHUNGID", "TEN as LOAITHUNGID"));
    m.setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Sorting on MODELXEID puts M1, key 3, first, so row 0 shows 'Thùng kín'.
    m.setSort(2, Qt::AscendingOrder);
    QVERIFY2(m.select(), qPrintable(m.lastError().text()));
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.index(0, 0).data(), QVariant(QString::fromUtf8("Thùng kín")));
    QCOMPARE(m.index(1, 0).data(), QVariant(QString::fromUtf8("Thùng lửng")));
    QCOMPARE(m.index(0, 2).data(), QVariant("M1"));

    // A new row shows the name of the key written into it.
    QVERIFY(m.insertRows(2, 1));
    // Before a key is written, the new row's relation column shows an empty text.
    QCOMPARE(m.index(2, 0).data().toString(), QString());
    // Writing key 4 is enough for the row to show that key's name from HLP_REL_LT.
    QVERIFY(m.setData(m.index(2, 0), 4));
    QCOMPARE(m.index(2, 0).data(), QVariant(QString::fromUtf8("Thùng lửng")));

    // Beyond the rows: an empty text, except through the relation column.
    QCOMPARE(m.index(2, 2).data(Qt::EditRole), m.QSqlRelationalTableModel::data(m.index(2, 2), Qt::EditRole));
    // Row 7 is past the model's three rows; both display and edit roles give an empty QString
    // rather than an invalid QVariant.
    const QModelIndex outside = m.createIndex(7, 2);
    QCOMPARE(m.data(outside), QVariant(QString()));
    QCOMPARE(m.data(outside, Qt::EditRole), QVariant(QString()));

    // No role names are exposed, and data can be called by name through the meta-object, giving
    // the same name as a direct call.
    QVERIFY(m.roleNames().isEmpty());
    QVariant viaMeta;
    QVERIFY(QMetaObject::invokeMethod(&m, "data", Q_RETURN_ARG(QVariant, viaMeta),
                                      Q_ARG(QModelIndex, m.index(1, 0))));
    QCOMPARE(viaMeta, QVariant(QString::fromUtf8("Thùng lửng")));
}

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TstRelational)
#include "tst_relational.moc"

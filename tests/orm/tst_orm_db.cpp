// Record-layer round trips against the real MariaDB through QMYSQL: saves,
// updates, loads and removes with their error texts, queries, foreign keys,
// record lists, the connection and its statement cache, hostile texts.

#include <QtTest>
#include <QSqlError>

#include "testdb.h"
#include "testrecords.h"

#include <dqreconnect.h>

namespace {

const QStringList kTables = {"ORM_T_KHO", "ORM_T_ITEM", "ORM_T_NARROW", "ORM_T_ABC"};

QVariant scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

int rows(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QString lastText()
{
    return DQConnection::defaultConnection().lastQuery().lastQuery();
}

// Statements this session has prepared so far.
int prepares()
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")) || !q.next())
        return -1;
    return q.value(1).toInt();
}

QString kho(const QString &key, int *so = nullptr)
{
    TKho k;
    k.KHOID = key;
    if (!k.load())
        return QStringLiteral("<%1>").arg(k.error);
    if (so)
        *so = k.SO.get(false).toInt();
    return k.TEN.get(false).toString();
}

// Records a known statement as the last query, to see whether a later step ran one.
void markLastQuery()
{
    QSqlQuery q(QSqlDatabase::database());
    q.exec(QStringLiteral("SELECT 'marker'"));
    DQConnection::defaultConnection().setLastQuery(q);
}

} // namespace

class TestOrmDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void connection();
    void schemaOperations();
    void save();
    void updateByKey();
    void updateByWhere();
    void load();
    void remove();
    void autoCrud();
    void queries();
    void columnWithoutField();
    void foreignKeys();
    void lists();
    void statementCache();
    void statementCacheBound();
    void statementCacheReopen();
    void nestedReads();
    void hostileTexts();

private:
    void insertKho(const QString &key, const QString &name, int so);

    DQConnection m_app;
    TKho *m_early = nullptr;
};

void TestOrmDb::initTestCase()
{
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    const QString err = TestDb::exec({
        "CREATE TABLE IF NOT EXISTS ORM_T_KHO (KHOID VARCHAR(20) NOT NULL PRIMARY KEY, TEN VARCHAR(100) NULL,"
        " SO INT NULL, NGAY DATE NULL, GIA BIGINT NULL, KHO_CHA VARCHAR(20) NULL)"
        " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        "CREATE TABLE IF NOT EXISTS ORM_T_ITEM (id VARCHAR(40) NOT NULL PRIMARY KEY, KHOID VARCHAR(20) NULL,"
        " TEN VARCHAR(100) NULL, SL INT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        "CREATE TABLE IF NOT EXISTS ORM_T_NARROW (MA VARCHAR(20) NOT NULL PRIMARY KEY, TEN VARCHAR(100) NULL,"
        " EXTRA VARCHAR(20) NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        "CREATE TABLE IF NOT EXISTS ORM_T_ABC (A VARCHAR(20) NOT NULL PRIMARY KEY, B INT NULL, C DOUBLE NULL)"
        " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        // statementCacheReopen() drops C and adds it back.
        "ALTER TABLE ORM_T_ABC ADD COLUMN IF NOT EXISTS C DOUBLE NULL",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));

    // A record built before the layer is opened works on the database afterwards.
    m_early = new TKho;
    QVERIFY(!DQConnection::defaultConnection().isOpen());
    QVERIFY(m_app.open(db));
    QVERIFY(DQConnection::defaultConnection().isOpen());
    QVERIFY(m_app == DQConnection::defaultConnection());
    QVERIFY(m_early->connection() == m_app);
}

void TestOrmDb::init()
{
    const QString err = TestDb::clear(kTables);
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TestOrmDb::cleanupTestCase()
{
    delete m_early;
    m_app.close();
}

void TestOrmDb::insertKho(const QString &key, const QString &name, int so)
{
    TKho k;
    k.KHOID = key;
    k.TEN = name;
    k.SO = so;
    QVERIFY2(k.save(), qPrintable(k.error));
}

void TestOrmDb::connection()
{
    m_early->KHOID = QStringLiteral("EARLY");
    QVERIFY2(m_early->save(), qPrintable(m_early->error));

    // A second handle opened once the default is open keeps its own private.
    DQConnection other;
    QVERIFY(other.open(QSqlDatabase::database()));
    QVERIFY(other != DQConnection::defaultConnection());
    QVERIFY(other.isOpen());

    // Opening again installs a new generator; records go on working.
    QVERIFY(m_app.open(QSqlDatabase::database()));
    QVERIFY(m_app.sql().statement());
    insertKho(QStringLiteral("K1"), QStringLiteral("a"), 1);

    // After close every operation fails with a text; a new open mends it.
    m_app.close();
    QVERIFY(!DQConnection::defaultConnection().isOpen());
    QVERIFY(m_app.sql().statement());
    TKho k;
    k.KHOID = QStringLiteral("K2");
    QVERIFY(!k.save());
    QCOMPARE(k.error, dqNotConnectedError());
    QVERIFY(!k.load());
    QVERIFY(m_app.open(QSqlDatabase::database()));
    QVERIFY2(k.save(), qPrintable(k.error));
    QCOMPARE(rows("ORM_T_KHO"), 3);

    // makeDefault hands the default private over; records built later follow.
    DQConnection before = DQConnection::defaultConnection();
    other.makeDefault();
    QVERIFY(DQConnection::defaultConnection() == other);
    before.makeDefault();
    QVERIFY(DQConnection::defaultConnection() == m_app);
}

void TestOrmDb::schemaOperations()
{
    // The schema statements are SQLite's: on MySQL the existence check refuses
    // and the creation fails with the two warnings.
    MessageLog log;
    DQConnection handle;
    QVERIFY(handle.open(QSqlDatabase::database()));
    QVERIFY(handle.addModel(dqModelMetaInfo<TKho>()));
    QVERIFY(handle.addModel(dqModelMetaInfo<TAbc>()));
    QVERIFY(!handle.createTables());
    const QStringList messages = log.messages();
    QCOMPARE(messages.count(QStringLiteral("Only QSQLITE dirver is supported.")), 1);
    const QString failed = messages.filter(QStringLiteral("DQConnection::createTables()")).value(0);
    QVERIFY2(failed.startsWith(QStringLiteral("DQConnection::createTables() - Failed to create table for TKho . Error : ")),
             qPrintable(failed));
    QVERIFY(messages.contains(handle.lastQuery().lastQuery()));
    QVERIFY(handle.lastQuery().lastQuery().startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS ORM_T_KHO  (")));
    QVERIFY(handle.dropTables()); // nothing "exists", so nothing is dropped
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ORM_T_KHO")).isValid(), true);
}

void TestOrmDb::save()
{
    TKho k;
    k.KHOID = QStringLiteral("K1");
    k.TEN = QStringLiteral("Kho Bình Dương");
    k.SO = 5;
    k.NGAY = QDate(2017, 5, 1);
    k.GIA = 5000000000LL;
    QVERIFY2(k.save(), qPrintable(k.error));
    QVERIFY(k.error.isNull());
    QCOMPARE(lastText(), QStringLiteral("INSERT INTO ORM_T_KHO (GIA,KHOID,NGAY,SO,TEN) values (:GIA,:KHOID,:NGAY,:SO,:TEN);"));
    QVERIFY(!DQConnection::defaultConnection().lastQuery().isActive());
    QCOMPARE(scalar("SELECT TEN FROM ORM_T_KHO WHERE KHOID='K1'").toString(), QStringLiteral("Kho Bình Dương"));
    QCOMPARE(scalar("SELECT NGAY FROM ORM_T_KHO WHERE KHOID='K1'").toDate(), QDate(2017, 5, 1));
    QCOMPARE(scalar("SELECT GIA FROM ORM_T_KHO WHERE KHOID='K1'").toLongLong(), 5000000000LL);

    // A failure leaves what the database refused in the user's words; the
    // server's own stay with the query.
    QVERIFY(!k.save());
    QVERIFY2(DQReconnect::saysDuplicate(k.error), qPrintable(k.error));
    QCOMPARE(k.error, DQReconnect::userText(DQConnection::defaultConnection().lastQuery().lastError()));
    QVERIFY(DQConnection::defaultConnection().lastQuery().lastError().text().contains(
        QStringLiteral("Duplicate entry")));

    // A record with nothing set is not inserted (MySQL would add a blank row).
    TAbc blank;
    QVERIFY(!blank.save());
    QCOMPARE(blank.error, QStringLiteral("No field to insert into ORM_T_ABC: every field is null"));
    QCOMPARE(rows("ORM_T_ABC"), 0);

    // An empty text in a number or date column is written as NULL.
    TKho empty;
    empty.KHOID = QStringLiteral("K2");
    empty.SO = QStringLiteral("");
    empty.NGAY = QStringLiteral("");
    empty.TEN = QStringLiteral("");
    QVERIFY2(empty.save(), qPrintable(empty.error));
    QVERIFY(scalar("SELECT SO FROM ORM_T_KHO WHERE KHOID='K2'").isNull());
    QVERIFY(scalar("SELECT NGAY FROM ORM_T_KHO WHERE KHOID='K2'").isNull());
    QCOMPARE(scalar("SELECT COUNT(*) FROM ORM_T_KHO WHERE KHOID='K2' AND TEN=''").toInt(), 1);

    // The key entry "id" is inserted only when it holds a value.
    TItem item;
    item.id = QStringLiteral("I1");
    item.TEN = QStringLiteral("one");
    QVERIFY2(item.save(), qPrintable(item.error));
    QCOMPARE(lastText(), QStringLiteral("INSERT INTO ORM_T_ITEM (TEN,id) values (:TEN,:id);"));

    // Reading a generated key back: this table generates none.
    MessageLog log;
    TItem other;
    other.id = QStringLiteral("I2");
    DQSqlExecutor sql = DQConnection::defaultConnection().sql();
    QVERIFY(sql.insertInto(other.metaInfo(), &other, {"id"}, true));
    QCOMPARE(log.messages(), QStringList{"lastInsertId not found"});
    QCOMPARE(other.id.get(false).toString(), QStringLiteral("I2"));
    QVERIFY(!sql.lastQuery().isActive());
    QVERIFY(!sql.lastQuery().lastError().isValid());
}

void TestOrmDb::updateByKey()
{
    insertKho(QStringLiteral("K1"), QStringLiteral("one"), 1);
    insertKho(QStringLiteral("K2"), QStringLiteral("two"), 2);

    TKho k;
    k.KHOID = QStringLiteral("ZZ"); // the key column is never written
    k.TEN = QStringLiteral("new");
    QVERIFY2(k.update(QStringLiteral("K1")), qPrintable(k.error));
    QCOMPARE(lastText(), QStringLiteral("UPDATE ORM_T_KHO SET TEN=:TEN where KHOID=:__key;"));
    QCOMPARE(scalar("SELECT TEN FROM ORM_T_KHO WHERE KHOID='K1'").toString(), QStringLiteral("new"));
    QCOMPARE(rows("ORM_T_KHO"), 2);

    // A key with quotes neither breaks the statement nor widens the update.
    k.TEN = QStringLiteral("hacked");
    QVERIFY2(k.update(QStringLiteral("K1' OR '1'='1")), qPrintable(k.error));
    QCOMPARE(scalar("SELECT COUNT(*) FROM ORM_T_KHO WHERE TEN='hacked'").toInt(), 0);
    QVERIFY(k.update(QStringLiteral("x\\")));
    QCOMPARE(scalar("SELECT COUNT(*) FROM ORM_T_KHO WHERE TEN='hacked'").toInt(), 0);

    // Nothing to set: the database refuses and says so.
    TKho nothing;
    nothing.KHOID = QStringLiteral("K1");
    QVERIFY(!nothing.update(QStringLiteral("K1")));
    QVERIFY(!nothing.error.isEmpty());
    QCOMPARE(nothing.error, DQReconnect::userText(DQConnection::defaultConnection().lastQuery().lastError()));

    // Some columns only: those of them the record holds; none held,
    // nothing is sent.
    TKho some;
    some.TEN = QStringLiteral("some");
    some.SO = 7;
    some.GIA = 99;
    QVERIFY2(some.updateColumns(QStringLiteral("K2"), {QStringLiteral("SO"), QStringLiteral("NGAY"),
                                                      QStringLiteral("TEN")}),
             qPrintable(some.error));
    QCOMPARE(lastText(), QStringLiteral("UPDATE ORM_T_KHO SET SO=:SO,TEN=:TEN where KHOID=:__key;"));
    QCOMPARE(scalar("SELECT CONCAT(TEN, '/', SO, '/', COALESCE(GIA, '-')) FROM ORM_T_KHO WHERE KHOID='K2'")
                 .toString(),
             QStringLiteral("some/7/-"));
    markLastQuery();
    const QString before = lastText();
    QVERIFY(some.updateColumns(QStringLiteral("K2"), {QStringLiteral("NGAY")}));
    QCOMPARE(lastText(), before);

    // Records keyed by "id" update by that column.
    TItem item;
    item.id = QStringLiteral("I1");
    item.SL = 1;
    QVERIFY(item.save());
    item.SL = 9;
    QVERIFY2(item.update(QStringLiteral("I1")), qPrintable(item.error));
    QCOMPARE(scalar("SELECT SL FROM ORM_T_ITEM WHERE id='I1'").toInt(), 9);
}

void TestOrmDb::updateByWhere()
{
    insertKho(QStringLiteral("K1"), QStringLiteral("one"), 1);
    insertKho(QStringLiteral("K2"), QStringLiteral("two"), 2);
    insertKho(QStringLiteral("K3"), QStringLiteral("three"), 3);
    QVERIFY(TestDb::exec({"UPDATE ORM_T_KHO SET NGAY='2017-05-01' WHERE KHOID IN ('K1','K2')"}).isEmpty());

    TKho k;
    k.GIA = 7;
    const DQWhere where = DQWhere(QStringLiteral("NGAY"), QStringLiteral("="), QDate(2017, 5, 1))
        && DQWhere(QStringLiteral("KHOID")).in({QStringLiteral("K2"), QStringLiteral("K3")});
    QVERIFY2(k.update(where), qPrintable(k.error));
    QCOMPARE(lastText(), QStringLiteral("UPDATE ORM_T_KHO SET GIA=:GIA where (NGAY = :arg0) and (KHOID in (:arg1,:arg2));"));
    QCOMPARE(scalar("SELECT GROUP_CONCAT(KHOID) FROM ORM_T_KHO WHERE GIA=7").toString(), QStringLiteral("K2"));

    // Values with quotes are bound, never spliced into the statement.
    k.GIA = 8;
    QVERIFY(k.update(DQWhere(QStringLiteral("TEN"), QStringLiteral("="), QStringLiteral("x\" OR \"1\"=\"1"))));
    QCOMPARE(scalar("SELECT COUNT(*) FROM ORM_T_KHO WHERE GIA=8").toInt(), 0);
}

void TestOrmDb::load()
{
    insertKho(QStringLiteral("K1"), QStringLiteral("one"), 1);
    QVERIFY(TestDb::exec({"UPDATE ORM_T_KHO SET NGAY='2017-05-01', GIA=5000000000 WHERE KHOID='K1'"}).isEmpty());

    TKho k;
    QVERIFY2(k.load(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), QStringLiteral("K1"))), qPrintable(k.error));
    QCOMPARE(lastText(), QStringLiteral("SELECT ALL * FROM ORM_T_KHO WHERE KHOID = ? LIMIT 1 ;").replace("?", ":arg0"));
    QCOMPARE(k.TEN.get(false).toString(), QStringLiteral("one"));
    QCOMPARE(k.SO.get(false).toInt(), 1);
    QCOMPARE(QDate(k.NGAY), QDate(2017, 5, 1));
    QCOMPARE(k.GIA.get(false).toLongLong(), 5000000000LL);
    QVERIFY(k.KHO_CHA->isNull());

    // By its own key.
    TKho own;
    own.KHOID = QStringLiteral("K1");
    QVERIFY(own.load());
    QCOMPARE(own.TEN.get(false).toString(), QStringLiteral("one"));

    // No row: the message names the where; "id" is cleared.
    TKho none;
    none.id = QStringLiteral("x");
    none.KHOID = QStringLiteral("nope");
    QVERIFY(!none.load());
    QCOMPARE(none.error, QStringLiteral("return no result, check where clause KHOID = \"nope\""));
    QVERIFY(none.id->isNull());
    TKho nullKey;
    QVERIFY(!nullKey.load());
    QCOMPARE(nullKey.error, QStringLiteral("return no result, check where clause "));

    // A statement that does not run leaves the SELECT text; a later success keeps it.
    MessageLog log;
    QVERIFY(!none.load(DQWhere(QStringLiteral("NOPE"), QStringLiteral("="), 1)));
    QCOMPARE(none.error, QStringLiteral("SELECT ALL * FROM ORM_T_KHO WHERE NOPE = :arg0 LIMIT 1 ;"));
    QCOMPARE(log.messages().filter(QStringLiteral("Failed : ")).size(), 1);
    QVERIFY(none.load(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), QStringLiteral("K1"))));
    QCOMPARE(none.error, QStringLiteral("SELECT ALL * FROM ORM_T_KHO WHERE NOPE = :arg0 LIMIT 1 ;"));

    // A text where reaches the statement unchanged.
    TKho text;
    QVERIFY(text.load(DQWhere(QStringLiteral("SO = 1 "))));
    QCOMPARE(lastText(), QStringLiteral("SELECT ALL * FROM ORM_T_KHO WHERE SO = 1  LIMIT 1 ;"));
    QCOMPARE(text.KHOID.get(false).toString(), QStringLiteral("K1"));
}

void TestOrmDb::remove()
{
    insertKho(QStringLiteral("K1"), QStringLiteral("one"), 1);
    insertKho(QStringLiteral("K2"), QStringLiteral("two"), 2);

    TKho k;
    k.id = QStringLiteral("x");
    QVERIFY2(k.remove(QStringLiteral("K1")), qPrintable(k.error));
    QCOMPARE(lastText(), QStringLiteral("DELETE FROM ORM_T_KHO WHERE KHOID  =  :arg0 ;"));
    QCOMPARE(rows("ORM_T_KHO"), 1);
    QVERIFY(k.id->isNull());

    k.id = QStringLiteral("x");
    QVERIFY(k.remove(QStringLiteral("none")));
    QVERIFY(k.id->isNull());

    MessageLog log;
    QVERIFY(!k.remove(DQWhere(QStringLiteral("NOPE"), QStringLiteral("="), 1)));
    QVERIFY(!k.error.isEmpty());
    QVERIFY(log.contains(k.error));

    // The null where never deletes the whole table.
    QVERIFY(!k.remove(DQWhere()));
    QCOMPARE(rows("ORM_T_KHO"), 1);
}

void TestOrmDb::autoCrud()
{
    TKho k;
    k.KHOID = QStringLiteral("K1");
    k.TEN = QStringLiteral("one");
    k.setWhere(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), QStringLiteral("K1")));

    k.setAction(DQModel::Insert);
    QVERIFY(k.runAutoCRUD());
    QCOMPARE(k.action(), int(DQModel::NoAction));
    QCOMPARE(rows("ORM_T_KHO"), 1);

    MessageLog log;
    k.TEN = QStringLiteral("renamed");
    k.setAction(DQModel::Update);
    QVERIFY(k.runAutoCRUD());
    QCOMPARE(k.action(), int(DQModel::NoAction));
    QVERIFY(log.contains(QStringLiteral("KHOID = \"K1\"")));
    QCOMPARE(scalar("SELECT TEN FROM ORM_T_KHO WHERE KHOID='K1'").toString(), QStringLiteral("renamed"));

    k.setAction(DQModel::Insert); // a second insert of the same key fails
    QVERIFY(!k.runAutoCRUD());
    QCOMPARE(k.action(), int(DQModel::Insert));

    k.setAction(DQModel::Remove);
    k.setWhere(DQWhere(QStringLiteral("NOPE"), QStringLiteral("="), 1));
    QVERIFY(!k.runAutoCRUD());
    QCOMPARE(k.action(), int(DQModel::Remove));
    k.setWhere(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), QStringLiteral("K1")));
    QVERIFY(k.runAutoCRUD());
    QCOMPARE(k.action(), int(DQModel::NoAction));
    QCOMPARE(rows("ORM_T_KHO"), 0);
}

void TestOrmDb::queries()
{
    DQQuery q;
    q.setModel(dqModelMetaInfo<TKho>());
    QCOMPARE(DQQuery(q).count(), 0);
    for (int i = 1; i <= 12; ++i)
        insertKho(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("n%1").arg(i), i);

    QCOMPARE(DQQuery(q).count(), 12);
    QCOMPARE(q.filter(DQWhere(QStringLiteral("SO")) > 10).count(), 2);
    QCOMPARE(DQQuery(q).call(QStringLiteral("max"), QStringLiteral("SO")).toInt(), 12);

    // Twelve bound values: ":arg10" sorting before ":arg2" changes nothing.
    QList<QVariant> some;
    for (int i = 1; i <= 12; i += 1)
        some << (i % 2 ? i : 100 + i);
    QCOMPARE(q.filter(DQWhere(QStringLiteral("SO")).in(some)).count(), 6);
    QCOMPARE(q.filter(DQWhere(QStringLiteral("SO")).between(3, 5)).count(), 3);
    QCOMPARE(q.filter(DQWhere(QStringLiteral("TEN")).like(QStringLiteral("n1%"))).count(), 4);

    DQSharedList list = q.filter(DQWhere(QStringLiteral("SO")) <= 3).orderBy(QStringLiteral("SO DESC")).toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.metaInfo(), dqModelMetaInfo<TKho>());
    QCOMPARE(static_cast<TKho *>(list.at(0))->KHOID.get(false).toString(), QStringLiteral("K03"));
    QCOMPARE(static_cast<TKho *>(list.at(2))->SO.get(false).toInt(), 1);

    TKho first;
    DQQuery ordered = q.orderBy(QStringLiteral("SO"));
    QVERIFY(ordered.loadFirst(&first));
    QCOMPARE(first.KHOID.get(false).toString(), QStringLiteral("K01"));

    DQQuery failing = q.filter(DQWhere(QStringLiteral("NOPE"), QStringLiteral("="), 1));
    MessageLog log;
    QCOMPARE(failing.count(), 0);
    QVERIFY(!failing.call(QStringLiteral("max"), QStringLiteral("SO")).isValid());
    QCOMPARE(failing.toList().size(), 0);
    QVERIFY(!failing.remove());
    QVERIFY(!DQConnection::defaultConnection().lastQuery().lastError().text().isEmpty());

    // A null where gives "WHERE ;", which the database refuses: nothing deleted.
    QVERIFY(!q.filter(DQWhere()).remove());
    QVERIFY(q.filter(DQWhere(QStringLiteral("SO")) > 6).remove());
    QCOMPARE(rows("ORM_T_KHO"), 6);
}

void TestOrmDb::columnWithoutField()
{
    QVERIFY(TestDb::exec({"INSERT INTO ORM_T_NARROW (MA, TEN, EXTRA) VALUES ('N1', 'one', 'e1')",
                          "INSERT INTO ORM_T_NARROW (MA, TEN, EXTRA) VALUES ('N2', 'two', 'e2')"})
                .isEmpty());
    QStringList shown;
    DQQuery::setColumnNotFoundHandler([&shown](const QString &title, const QString &text) {
        shown << title + QLatin1Char('|') + text;
    });
    TNarrow n;
    n.MA = QStringLiteral("N1");
    n.id = QStringLiteral("x");
    const QString before = n.error;
    QVERIFY(!n.load());
    QCOMPARE(n.error, before);
    QCOMPARE(shown, QStringList{"Column not found table ORM_T_NARROW|Can't record to field EXTRA value: e1"});
    QCOMPARE(n.TEN.get(false).toString(), QStringLiteral("one"));
    QVERIFY(n.id->isNull());

    DQQuery q;
    q.setModel(dqModelMetaInfo<TNarrow>());
    shown.clear();
    QCOMPARE(q.toList().size(), 2); // rows are kept although a column had no field
    QCOMPARE(shown.size(), 2);
    DQQuery::setColumnNotFoundHandler(nullptr);
}

void TestOrmDb::foreignKeys()
{
    insertKho(QStringLiteral("K1"), QStringLiteral("one"), 1);
    insertKho(QStringLiteral("K2"), QStringLiteral("two"), 2);
    insertKho(QStringLiteral("5"), QStringLiteral("five"), 5);
    const int destroyedBefore = TKho::destroyed;
    {
        TItem item;
        markLastQuery();
        TKho *empty = item.KHOID.get();
        QVERIFY(empty);
        QVERIFY(empty->KHOID->isNull());
        QCOMPARE(item.KHOID.get(), empty);
        QCOMPARE(lastText(), QStringLiteral("SELECT 'marker'"));

        item.KHOID = QStringLiteral("K1");
        TKho *one = item.KHOID.get();
        QCOMPARE(one, empty);
        QCOMPARE(one->TEN.get(false).toString(), QStringLiteral("one"));
        QVERIFY(item.KHOID.isLoaded());
        markLastQuery();
        item.KHOID.get();
        QCOMPARE(lastText(), QStringLiteral("SELECT 'marker'"));

        QCOMPARE((item.KHOID = QStringLiteral("K2")).get()->TEN.get(false).toString(), QStringLiteral("two"));
        item.KHOID = QStringLiteral("missing");
        QVERIFY(!item.KHOID.isLoaded());
        QCOMPARE(item.KHOID.get()->TEN.get(false).toString(), QStringLiteral("two"));
        QVERIFY(!item.KHOID.load());

        // The int 5 refers to the text key "5".
        item.KHOID = 5;
        QCOMPARE(item.KHOID.get()->TEN.get(false).toString(), QStringLiteral("five"));
        QVERIFY(item.KHOID.isLoaded());
        markLastQuery();
        item.KHOID.get();
        QCOMPARE(lastText(), QStringLiteral("SELECT 'marker'"));

        // A record referring to its own class; assigning a key copies its value.
        TKho child;
        TKho parent;
        parent.KHO_CHA = QStringLiteral("K1");
        child.KHO_CHA = parent.KHO_CHA;
        QCOMPARE(child.KHO_CHA.get()->TEN.get(false).toString(), QStringLiteral("one"));

        // The foreign key's value is an ordinary column for save and load.
        item.id = QStringLiteral("I1");
        item.KHOID = QStringLiteral("K2");
        QVERIFY2(item.save(), qPrintable(item.error));
        TItem back;
        back.id = QStringLiteral("I1");
        QVERIFY(back.load());
        QCOMPARE(back.KHOID.get(false).toString(), QStringLiteral("K2"));
    }
    // Each foreign key deleted the record it had loaded: item's and child's
    // cached records, plus child and parent themselves.
    QCOMPARE(TKho::destroyed - destroyedBefore, 4);
}

void TestOrmDb::lists()
{
    DQSharedList list;
    list.setMetaInfo(dqModelMetaInfo<TAbc>());
    DQListWriter writer(&list);
    writer << QStringLiteral("a1") << 1 << 1.5 << QStringLiteral("a1") << 2 << 2.5 << QStringLiteral("a3") << 3;
    QCOMPARE(list.size(), 3);
    QVERIFY(!list.save()); // the second duplicates the first
    QCOMPARE(scalar("SELECT GROUP_CONCAT(A ORDER BY A) FROM ORM_T_ABC").toString(), QStringLiteral("a1,a3"));
    QVERIFY(scalar("SELECT C FROM ORM_T_ABC WHERE A='a3'").isNull());
    QCOMPARE(static_cast<TAbc *>(list.at(1))->error.isEmpty(), false);
}

void TestOrmDb::statementCache()
{
    QVERIFY(m_app.open(QSqlDatabase::database()));
    QVERIFY(m_app.cachedStatements().isEmpty());
    const int start = prepares();
    QVERIFY(start >= 0);

    // One prepare per statement text, however often it runs.
    for (int i = 1; i <= 5; ++i)
        insertKho(QStringLiteral("C%1").arg(i), QStringLiteral("ten %1").arg(i), i);
    QCOMPARE(prepares(), start + 1);
    for (int i = 5; i >= 1; --i) {
        int so = 0;
        QCOMPARE(kho(QStringLiteral("C%1").arg(i), &so), QStringLiteral("ten %1").arg(i));
        QCOMPARE(so, i);
    }
    QCOMPARE(prepares(), start + 2);
    QCOMPARE(m_app.cachedStatements().size(), 2);

    // Different statements in turn: each run sees its own values, rows and errors.
    DQQuery q;
    q.setModel(dqModelMetaInfo<TKho>());
    for (int round = 0; round < 2; ++round) {
        TKho u;
        u.SO = 10 + round;
        QVERIFY2(u.update(QStringLiteral("C2")), qPrintable(u.error));
        QCOMPARE(q.filter(DQWhere(QStringLiteral("SO")) > 3).count(), 3);
        TKho dup;
        dup.KHOID = QStringLiteral("C1");
        dup.TEN = QStringLiteral("again");
        dup.SO = 1;
        QVERIFY(!dup.save());
        QVERIFY2(DQReconnect::saysDuplicate(dup.error), qPrintable(dup.error));
        int so = 0;
        QCOMPARE(kho(QStringLiteral("C2"), &so), QStringLiteral("ten 2"));
        QCOMPARE(so, 10 + round);
        QCOMPARE(kho(QStringLiteral("C9")).startsWith(QStringLiteral("<return no result")), true);
        QVERIFY(q.filter(DQWhere(QStringLiteral("KHOID"), QStringLiteral("="), QStringLiteral("C5"))).remove());
        QCOMPARE(rows("ORM_T_KHO"), 4);
        if (round == 0)
            insertKho(QStringLiteral("C5"), QStringLiteral("ten 5"), 5);
    }
    QCOMPARE(m_app.lastQuery().lastError().type(), QSqlError::NoError);

    // A statement the server refuses is not kept; the next run reports the same.
    DQQuery failing = q.filter(DQWhere(QStringLiteral("NOPE"), QStringLiteral("="), 1));
    MessageLog log;
    QCOMPARE(failing.count(), 0);
    const QString refused = m_app.lastQuery().lastError().text();
    QVERIFY(!refused.isEmpty());
    QCOMPARE(DQQuery(failing).count(), 0);
    QCOMPARE(m_app.lastQuery().lastError().text(), refused);
    QCOMPARE(m_app.cachedStatements().filter(QStringLiteral("NOPE")).size(), 0);
}

void TestOrmDb::statementCacheBound()
{
    const int capacity = m_app.statementCacheCapacity();
    QVERIFY(capacity > 0);
    QVERIFY(m_app.open(QSqlDatabase::database()));
    m_app.setStatementCacheCapacity(2);
    DQQuery q;
    q.setModel(dqModelMetaInfo<TKho>());
    auto count = [&q] { return DQQuery(q).count(); };
    auto maxSo = [&q] { return DQQuery(q).call(QStringLiteral("max"), QStringLiteral("SO")).toInt(); };

    insertKho(QStringLiteral("B1"), QStringLiteral("b"), 7); // statement A
    const QString insertText = m_app.cachedStatements().value(0);
    QCOMPARE(count(), 1);                                     // B
    const QString countText = m_app.cachedStatements().value(0);
    QCOMPARE(maxSo(), 7);                                     // C: A goes
    const QString maxText = m_app.cachedStatements().value(0);
    QCOMPARE(m_app.cachedStatements(), (QStringList{maxText, countText}));

    int before = prepares();
    QCOMPARE(count(), 1); // B is used again and becomes the newest
    QCOMPARE(prepares(), before);
    QCOMPARE(m_app.cachedStatements(), (QStringList{countText, maxText}));
    insertKho(QStringLiteral("B2"), QStringLiteral("b"), 8); // A again: prepared anew, C goes
    QCOMPARE(prepares(), before + 1);
    QCOMPARE(m_app.cachedStatements(), (QStringList{insertText, countText}));
    QCOMPARE(maxSo(), 8);
    QCOMPARE(count(), 2);

    // A smaller bound drops the oldest; 0 keeps nothing and everything still works.
    m_app.setStatementCacheCapacity(1);
    QCOMPARE(m_app.cachedStatements(), QStringList{countText});
    m_app.setStatementCacheCapacity(0);
    QVERIFY(m_app.cachedStatements().isEmpty());
    before = prepares();
    QCOMPARE(count(), 2);
    QCOMPARE(count(), 2);
    QCOMPARE(prepares(), before + 2);
    QVERIFY(m_app.cachedStatements().isEmpty());
    m_app.setStatementCacheCapacity(capacity);
}

void TestOrmDb::statementCacheReopen()
{
    insertKho(QStringLiteral("R1"), QStringLiteral("r"), 1);
    QCOMPARE(kho(QStringLiteral("R1")), QStringLiteral("r"));
    QVERIFY(!m_app.cachedStatements().isEmpty());

    // Opening the layer again starts with no statement; the old texts work anew.
    QVERIFY(m_app.open(QSqlDatabase::database()));
    QVERIFY(m_app.cachedStatements().isEmpty());
    insertKho(QStringLiteral("R2"), QStringLiteral("r2"), 2);
    QCOMPARE(kho(QStringLiteral("R2")), QStringLiteral("r2"));

    // The database closed and opened again under a closed layer: a new session,
    // whose statements are prepared afresh.
    m_app.close();
    QVERIFY(m_app.cachedStatements().isEmpty());
    QSqlDatabase db = QSqlDatabase::database();
    db.close();
    QVERIFY(db.open());
    QVERIFY(m_app.open(db));
    insertKho(QStringLiteral("R3"), QStringLiteral("r3"), 3);
    QCOMPARE(kho(QStringLiteral("R1")), QStringLiteral("r"));
    QCOMPARE(kho(QStringLiteral("R3")), QStringLiteral("r3"));
    QCOMPARE(rows("ORM_T_KHO"), 3);

    // The database closed and opened again behind the layer's back: the
    // cached statements belong to the old session and are prepared again.
    QVERIFY(!m_app.cachedStatements().isEmpty());
    db.close();
    QVERIFY(db.open());
    QCOMPARE(kho(QStringLiteral("R2")), QStringLiteral("r2"));
    insertKho(QStringLiteral("R4"), QStringLiteral("r4"), 4);
    QCOMPARE(rows("ORM_T_KHO"), 4);

    // A table that changed its columns since its statements were prepared.
    TAbc abc;
    abc.A = QStringLiteral("a1");
    abc.B = 5;
    abc.C = 1.5;
    QVERIFY2(abc.save(), qPrintable(abc.error));
    auto loadB = [] {
        TAbc back;
        return back.load(DQWhere(QStringLiteral("A"), QStringLiteral("="), QStringLiteral("a1")))
                   ? back.B.get(false).toInt()
                   : -1;
    };
    QCOMPARE(loadB(), 5);
    QVERIFY(TestDb::exec({"ALTER TABLE ORM_T_ABC DROP COLUMN C"}).isEmpty());
    QCOMPARE(loadB(), 5);
    QVERIFY(TestDb::exec({"ALTER TABLE ORM_T_ABC ADD COLUMN C DOUBLE NULL"}).isEmpty());
    QCOMPARE(loadB(), 5);
    TAbc other;
    other.A = QStringLiteral("a2");
    other.B = 6;
    other.C = 2.5;
    QVERIFY2(other.save(), qPrintable(other.error));
    QCOMPARE(scalar(QStringLiteral("SELECT C FROM ORM_T_ABC WHERE A='a2'")).toDouble(), 2.5);
}

void TestOrmDb::nestedReads()
{
    for (int i = 1; i <= 4; ++i)
        insertKho(QStringLiteral("N%1").arg(i), QStringLiteral("n%1").arg(i), i);
    DQQuery q;
    q.setModel(dqModelMetaInfo<TKho>());

    // While the outer query still has rows to read, inner queries of the same
    // text (other values), loads and saves run; the outer rows stay intact.
    DQQuery outer = q.filter(DQWhere(QStringLiteral("SO")).between(1, 4)).orderBy(QStringLiteral("SO"));
    QVERIFY(outer.exec());
    QStringList seen;
    while (outer.next()) {
        TKho row;
        QVERIFY(outer.recordTo(&row));
        const int so = row.SO.get(false).toInt();
        seen << row.KHOID.get(false).toString();

        DQQuery inner = q.filter(DQWhere(QStringLiteral("SO")).between(so + 1, 4)).orderBy(QStringLiteral("SO"));
        QVERIFY(inner.exec());
        int innerRows = 0;
        while (inner.next())
            ++innerRows;
        QCOMPARE(innerRows, 4 - so);
        QCOMPARE(DQQuery(inner).count(), 4 - so);
        QCOMPARE(kho(QStringLiteral("N%1").arg(5 - so)), QStringLiteral("n%1").arg(5 - so));
        insertKho(QStringLiteral("X%1").arg(so), QStringLiteral("x"), 100 + so);
    }
    QCOMPARE(seen, (QStringList{"N1", "N2", "N3", "N4"}));

    // A copy of a query that is still being read keeps its rows while the
    // original runs again.
    DQQuery first = q.filter(DQWhere(QStringLiteral("SO")) >= 1).orderBy(QStringLiteral("SO"));
    QVERIFY(first.exec());
    QVERIFY(first.next());
    DQQuery copy = first;
    QVERIFY(first.exec());
    QVERIFY(copy.next());
    QCOMPARE(copy.query().value(QStringLiteral("KHOID")).toString(), QStringLiteral("N2"));
    int left = 0;
    while (first.next())
        ++left;
    QCOMPARE(left, 8);

    // Once the readers are gone the text is cached once and reused.
    const QString text = first.query().lastQuery();
    first = DQQuery();
    copy = DQQuery();
    outer = DQQuery();
    QCOMPARE(m_app.cachedStatements().count(text), 1);
    const int before = prepares();
    QCOMPARE(q.filter(DQWhere(QStringLiteral("SO")) >= 101).orderBy(QStringLiteral("SO")).toList().size(), 4);
    QCOMPARE(prepares(), before);
}

void TestOrmDb::hostileTexts()
{
    // Each text in its own row (twice for one of them); every way of naming a
    // text finds exactly the rows holding it.
    const QStringList texts = {QStringLiteral("x' OR '1'='1"), QStringLiteral("x\\' OR 1=1 #"),
                               QStringLiteral("a'b"), QStringLiteral("a\\"), QStringLiteral("plain")};
    QMap<QString, QStringList> keys;
    for (int i = 0; i < texts.size(); ++i) {
        const QString key = QStringLiteral("H%1").arg(i);
        insertKho(key, texts.at(i), i);
        keys[texts.at(i)] << key;
    }
    insertKho(QStringLiteral("H9"), texts.at(1), 9);
    keys[texts.at(1)] << QStringLiteral("H9");
    QCOMPARE(scalar(QStringLiteral("SELECT TEN FROM ORM_T_KHO WHERE KHOID='H3'")).toString(), QStringLiteral("a\\"));

    DQQuery q;
    q.setModel(dqModelMetaInfo<TKho>());
    DQSqliteStatement statement;
    auto keysOf = [&q](const DQWhere &where) {
        QStringList found;
        const DQSharedList list = q.filter(where).orderBy(QStringLiteral("KHOID")).toList();
        for (int i = 0; i < list.size(); ++i)
            found << static_cast<TKho *>(list.at(i))->KHOID.get(false).toString();
        return found;
    };
    for (const QString &text : texts) {
        const QStringList expected = keys.value(text);
        const QByteArray label = text.toUtf8();
        QCOMPARE(keysOf(DQWhere(QStringLiteral("TEN"), QStringLiteral("="), text)), expected);
        QCOMPARE(keysOf(DQWhere(QStringLiteral("TEN = ") + dqQuoteString(text, false))), expected);
        QCOMPARE(keysOf(DQWhere(QStringLiteral("TEN = ") + statement.formatValue(text, false))), expected);
        QCOMPARE(keysOf(DQWhere(QStringLiteral("KHOID")).in({expected.first(), QStringLiteral("none")})
                        && DQWhere(QStringLiteral("TEN"), QStringLiteral("="), text)),
                 QStringList{expected.first()});

        // An update and a delete by the text touch only its rows.
        TKho marked;
        marked.SO = 500;
        QVERIFY2(marked.update(DQWhere(QStringLiteral("TEN = ") + dqQuoteString(text, false))), label.constData());
        QCOMPARE(keysOf(DQWhere(QStringLiteral("SO")) == 500), expected);
        TKho reset;
        reset.SO = 0;
        QVERIFY(reset.update(DQWhere(QStringLiteral("SO")) == 500));
    }
    QVERIFY(TKho().remove(DQWhere(QStringLiteral("TEN = ") + dqQuoteString(texts.at(1), false))));
    QCOMPARE(rows("ORM_T_KHO"), 4);
    QCOMPARE(keysOf(DQWhere(QStringLiteral("TEN"), QStringLiteral("="), texts.at(1))), QStringList());
}

QTEST_MAIN(TestOrmDb)
#include "tst_orm_db.moc"

// Documents of many lines, as a clerk fills and saves them, at 60, 500 and
// 2,000 lines: the time per line should be the same at every size.
//
// "add": the time per added line in the windows themselves (shown, every
// event processed after each line, as on screen): the "+" of the grid, then
// the quantity and the part typed into the new line, as the clerk does. On
// the parts sale, the stock receipt and the repair order's parts tab (its
// repair code typed too). Printed: the time a line of the last lines added
// (a line added to a document of about that size) and over the whole filling.
//
// "save": the first save of a new parts sale, stock receipt and repair order
// of that many lines (the button, as the clerk presses it), against a floor
// of the same statements: one transaction of the header's INSERT and each
// line's INSERT (the very statement and values the table model writes,
// prepared once) through QSqlQuery, then the lines read back as the window
// reads its grid again. Each round fills a new window, then runs the floor
// and the save (in turn first), and the printed ratio is the median of the
// rounds'; what the first round's save sent is printed too.
//
// "edit": a stored parts sale, stock receipt and repair order of that many
// lines (filled and saved as above), --edited lines (10; "all": every line)
// spread over the document given a new quantity and the button pressed,
// against a floor of the statements that save sends for them, prepared
// once, under another stored document of the same lines: one transaction of
// the version claim, the header's UPDATE, the lines' UPDATEs (the statement
// and values the save writes, by the line's key), the save's mark, the
// COMMIT, then the grid's own select of the lines as a plain statement.
// Beside it, a second floor on a third document sends the same statements
// each prepared for its one run (the claim, each line's UPDATE, the mark)
// and one prepared SELECT 1 before the lines are read, as saves sent them
// before they kept their statements (the header's UPDATE prepared once, as
// the record layer keeps it). One window a size; after a warm-up (in which
// the statements each side sends are counted and printed), --edits rounds
// (7), the three in turn, each first every third round; printed: ms a save,
// the processor time of ours, the medians of the rounds' ratios. Then
// "nothing pending": the button pressed on that stored document, unchanged:
// it must send no statement (the session's Questions, Com_* and
// Bytes_received, read before and after on the program's own connection,
// minus what the reading itself adds), and its time. On a database without
// the documents' versions (a build before them, run with its own schema to
// compare builds) there is no floor: ours alone is timed.
//
// --documents names the documents to run ("parts sale,stock receipt,repair
// order", or the start of a name); all three when not given.
//
// Needs a database: the TORVO_DB_* variables of scripts/db.sh
// ("scripts/db.sh start DIR && . DIR/env"; "scripts/db.sh stop DIR" after).
// Works in a database of its own, made afresh from db/schema.sql
// (TORVO_SCHEMA overrides the file). Build it Release for figures:
//   BUILD_TYPE=Release BUILD_DIR=build-rel scripts/build.sh lines_bench
//   build-rel/bench/lines_bench [add] [save] [edit] [--rounds N] [--edits N]
//                               [--edited N|all] [--lines 60,500,2000]
//                               [--documents NAME,...]
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "loginstate.h"
#include "notifier.h"
#include "benchstart.h"
#include "cputime.h"
#include "ratio.h"
#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextStream>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);
int rounds = 3;
int edits = 7;
// The lines an edit gives a new quantity; 0: every line.
int edited = 10;
// Whether the database keeps the documents' versions and the saves' marks
// (a build before them has neither): the edits' floors send them.
bool floors = true;
const int kParts = 2100;

bool run(const QString &sql)
{
    return bench::run(out, sql);
}

QString part(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

bool catalogue()
{
    for (const char *t : {"DC_DANH_MUC_VTPT", "TON_KHO", "KHO", "DC_NGHIEP_VU", "MA_SC", "TAI_KHOAN"})
        if (!run(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    QStringList parts, stock;
    for (int i = 0; i < kParts; ++i) {
        parts << QStringLiteral("('%1', 'Phụ tùng số %2', 'Cái', %3, %4)")
                     .arg(part(i))
                     .arg(i)
                     .arg(10000 + (i % 97) * 1000)
                     .arg(8000 + (i % 97) * 800);
        stock << QStringLiteral("('%1', '1', 1000, 'K%2')").arg(part(i)).arg(i % 40);
    }
    return run(QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) "
                              "VALUES ")
               + parts.join(QLatin1Char(',')))
           && run(QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ")
                  + stock.join(QLatin1Char(',')))
           && run(QStringLiteral("INSERT INTO KHO (KHOID, TEN, VI_TRI) VALUES ('1', 'Kho phụ tùng', 'Gia Lâm')"))
           && run(QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ('NV01', 'Nhập mua')"))
           && run(QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, "
                                 "HE_SO_TINH_GIA_CLD, MAP_TINH_GIA_CLD, TINH_TRANG) VALUES "
                                 "('SC01', 'Khách lẻ', 1, 1, 1, 0, 1)"))
           && run(QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, TEN_NV, TEL) VALUES ('bench', 'Người Đo', '0900')"));
}

// Whether the database has the table (a build before the documents' versions
// has neither the versions nor the marks: no floor of an edit then).
bool hasTable(const QString &table)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME = ?"));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

bool clearDocuments()
{
    for (const char *t : {"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET",
                          "PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEN_BAN_PHIEU", "DAU_LUU"})
        if (hasTable(QLatin1String(t)) && !run(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return true;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QSqlTableModel *grid(QDialog *dlg, const char *view)
{
    auto *v = dlg->findChild<QTableView *>(QLatin1String(view));
    return v ? qobject_cast<QSqlTableModel *>(v->model()) : nullptr;
}

void press(QDialog *dlg, const char *slot)
{
    if (!QMetaObject::invokeMethod(dlg, slot))
        out << "no slot " << slot << Qt::endl;
}

// One kind of document: how its window opens, takes line i, and saves.
struct Document
{
    QString name;
    const char *view;
    std::function<QDialog *()> open;
    std::function<void(QDialog *, QSqlTableModel *, int)> addLine;
    // For the save: its lines' table, the document key column of a line,
    // the header's floor INSERT and the read of the lines back.
    QString table;
    QString keyColumn;
    QString headerInsert;
    QString readBack;
    std::function<QString(QDialog *, QSqlTableModel *)> key;
    // For the edits: the header's table, the column of a line's quantity, and
    // the line's own key column when the server numbers the lines.
    QString headerTable;
    int quantityColumn = -1;
    QString lineIdColumn;
};

std::vector<Document> documents()
{
    std::vector<Document> d;
    d.push_back(Document{
        QStringLiteral("parts sale"), "tableViewVTPTGC", [] { return new DV_PhieuBanVT(QString()); },
        [](QDialog *dlg, QSqlTableModel *m, int i) {
            press(dlg, "on_toolButtonInsert_clicked");
            const int r = m->rowCount() - 1;
            m->setData(m->index(r, 4), 1 + i % 3);
            m->setData(m->index(r, 1), part(i));
        },
        QStringLiteral("PHIEU_BAN_VT_CHI_TIET"), QStringLiteral("PHIEUBANVTID"),
        QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, USERNAME, TONG_TIEN) VALUES (?, ?, ?, ?)"),
        QStringLiteral("SELECT * FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ? and IS_VT_PHU_TUNG = true"),
        [](QDialog *dlg, QSqlTableModel *) { return static_cast<DV_PhieuBanVT *>(dlg)->maPhieu(); },
        QStringLiteral("PHIEU_BAN_VT"), 4, QString()});
    d.push_back(Document{
        QStringLiteral("stock receipt"), "tableView", [] { return new DV_PhieuNhap(QString()); },
        [](QDialog *dlg, QSqlTableModel *m, int i) {
            press(dlg, "on_toolButtonThemVtpt_clicked");
            const int r = m->rowCount() - 1;
            m->setData(m->index(r, 6), 1 + i % 3);
            m->setData(m->index(r, 3), part(i));
        },
        QStringLiteral("PHK_NHAP_XUAT_CHI_TIET"), QStringLiteral("PHIEUNXID"),
        QStringLiteral("INSERT INTO PHK_NHAP_XUAT (PHIEUNXID, SOPHIEUID, USERNAME, TONG_TIEN) VALUES (?, ?, ?, ?)"),
        QStringLiteral("SELECT * FROM PHK_NHAP_XUAT_CHI_TIET WHERE PHIEUNXID = ?"),
        [](QDialog *, QSqlTableModel *m) { return m->index(0, 10).data().toString(); },
        QStringLiteral("PHK_NHAP_XUAT"), 6, QStringLiteral("PHKNHAPXUATCHITIETID")});
    d.push_back(Document{
        QStringLiteral("repair order"), "tableViewVTPTGC", [] { return new DV_PhieuSC(QString()); },
        [](QDialog *dlg, QSqlTableModel *m, int i) {
            press(dlg, "on_toolButtonInsert_clicked");
            const int r = m->rowCount() - 1;
            m->setData(m->index(r, 2), QStringLiteral("SC01"));
            m->setData(m->index(r, 6), 1 + i % 3);
            m->setData(m->index(r, 3), part(i));
        },
        QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC"), QStringLiteral("PHIEUSUACHUAID"),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, USERNAME, TONG_TIEN) VALUES (?, ?, ?, ?)"),
        QStringLiteral("SELECT * FROM PHIEU_SUA_CHUA_VTPT_GC WHERE PHIEUSUACHUAID = ?"),
        [](QDialog *dlg, QSqlTableModel *) { return static_cast<DV_PhieuSC *>(dlg)->maPhieu(); },
        QStringLiteral("PHIEU_SUA_CHUA"), 6, QStringLiteral("PHIEUSUACHUAVTPTGCID")});
    return d;
}

// The floor of a first save: the header's INSERT and the lines' INSERTs as
// the model writes them (the generated cells of each pending row, the
// statement prepared once), in one transaction, then the lines read back.
// The pending rows as the model would write them, under another document.
QVector<QSqlRecord> pendingLines(const Document &doc, QSqlTableModel *m, const QString &key)
{
    QVector<QSqlRecord> lines;
    const int keyField = m->record().indexOf(doc.keyColumn);
    // A line key the window made itself (not the server's number) is the
    // floor's own.
    const int lineField = doc.lineIdColumn.isEmpty() ? -1 : m->record().indexOf(doc.lineIdColumn);
    for (int r = 0; r < m->rowCount(); ++r) {
        QSqlRecord rec = m->record(r);
        rec.setValue(keyField, key);
        if (lineField >= 0 && rec.isGenerated(lineField) && !rec.isNull(lineField))
            rec.setValue(lineField, QUuid::createUuid().toString(QUuid::WithoutBraces));
        lines << rec;
    }
    return lines;
}

double floorSave(const Document &doc, const QVector<QSqlRecord> &lines, const QString &key, int round)
{
    QSqlDatabase db = QSqlDatabase::database();
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery header(db);
    header.prepare(doc.headerInsert);
    header.addBindValue(key);
    header.addBindValue(QStringLiteral("NEN-%1-%2").arg(round).arg(lines.size()));
    header.addBindValue(QStringLiteral("bench"));
    header.addBindValue(0);
    if (!header.exec())
        out << "floor header: " << header.lastError().text() << Qt::endl;
    QSqlQuery insert(db);
    QString prepared;
    for (const QSqlRecord &rec : lines) {
        const QString sql = db.driver()->sqlStatement(QSqlDriver::InsertStatement, doc.table, rec, true);
        if (sql != prepared) {
            insert.prepare(sql);
            prepared = sql;
        }
        int k = 0;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.isGenerated(i))
                insert.bindValue(k++, rec.value(i));
        if (!insert.exec()) {
            out << "floor line: " << insert.lastError().text() << Qt::endl;
            break;
        }
    }
    db.commit();
    QSqlQuery read(db);
    read.prepare(doc.readBack);
    read.addBindValue(key);
    read.exec();
    return t.nsecsElapsed() / 1e6;
}

int storedLines(const Document &doc, const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(doc.table, doc.keyColumn));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// ---- edits of a stored document ---------------------------------------------

// The statement a table model reads its rows with.
class TableAccess : public QSqlTableModel
{
public:
    using QSqlTableModel::selectStatement;
};

QString selectOf(const QSqlTableModel *m)
{
    QString (QSqlTableModel::*select)() const = &TableAccess::selectStatement;
    return (m->*select)();
}

// A statement with its values.
struct Bound
{
    QString sql;
    QVariantList values;
};

// A statement prepared once, again only when its text changes.
struct Prepared
{
    QSqlQuery query;
    QString text;
};

// The floor of a save of edited lines: a stored document of the same lines
// under its own key and version, its statements prepared once.
struct EditFloor
{
    QString key;
    qint64 version = 1;
    Prepared claim, line, mark;
    QSqlQuery header;
    int totalAt = -1;
    QVariantList headerValues;
    QString select;
    int lines = 0;
    // A stock receipt's lines are numbered by the server: the floor's line of
    // each part.
    QHash<QString, QVariant> lineIds;
};

// The UPDATE the save sends for row `row` of the window's grid (the cells
// the clerk changed, by the line's key), aimed at the floor's line.
Bound floorLineUpdate(const Document &doc, QSqlTableModel *m, int row, const EditFloor &f)
{
    QSqlDriver *driver = m->database().driver();
    const QSqlRecord values = m->record(row);
    QSqlRecord key = m->primaryKey();
    for (int k = 0; k < key.count(); ++k) {
        const QString name = key.fieldName(k);
        if (name == doc.keyColumn)
            key.setValue(k, f.key);
        else if (name == doc.lineIdColumn)
            key.setValue(k, f.lineIds.value(values.value(QStringLiteral("VTPTID")).toString()));
        else
            key.setValue(k, values.value(name));
        key.setGenerated(k, true);
    }
    Bound b;
    b.sql = driver->sqlStatement(QSqlDriver::UpdateStatement, doc.table, values, true) + QLatin1Char(' ')
            + driver->sqlStatement(QSqlDriver::WhereStatement, doc.table, key, true);
    for (int i = 0; i < values.count(); ++i)
        if (values.isGenerated(i))
            b.values << values.value(i);
    for (int k = 0; k < key.count(); ++k)
        b.values << key.value(k);
    return b;
}

bool execOrSay(QSqlQuery &q, const char *what)
{
    if (q.exec())
        return true;
    out << "floor " << what << ": " << q.lastError().text() << Qt::endl;
    return false;
}

// Runs sql with its values on p, or, `anew`, on a statement prepared for this
// run alone and closed after it; the rows it touched, -1 when it failed.
int runStatement(Prepared &p, const QString &sql, const QVariantList &values, bool anew, const char *what)
{
    QSqlQuery own(QSqlDatabase::database());
    QSqlQuery &q = anew ? own : p.query;
    if (anew || sql != p.text) {
        q.prepare(sql);
        if (!anew)
            p.text = sql;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return execOrSay(q, what) ? q.numRowsAffected() : -1;
}

// Sets the floor up once the window's document is stored: its header UPDATE
// (the columns the window's stored header holds, but its number), its version
// claim, its mark, the lines' select, each prepared once.
bool setUpEditFloor(const Document &doc, QSqlTableModel *m, const QString &windowKey, EditFloor &f)
{
    QSqlDatabase db = QSqlDatabase::database();
    QSqlDriver *driver = db.driver();
    QSqlQuery read(db);
    read.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(doc.headerTable, doc.keyColumn));
    read.addBindValue(windowKey);
    if (!read.exec() || !read.next()) {
        out << "no stored header: " << read.lastError().text() << Qt::endl;
        return false;
    }
    QSqlRecord stored = read.record();
    QSqlQuery number(db);
    number.prepare(QStringLiteral("SELECT SOPHIEUID FROM %1 WHERE %2 = ?").arg(doc.headerTable, doc.keyColumn));
    number.addBindValue(f.key);
    if (!number.exec() || !number.next())
        return false;
    stored.setValue(QStringLiteral("SOPHIEUID"), number.value(0));
    QSqlRecord set;
    for (int i = 0; i < stored.count(); ++i) {
        if (stored.fieldName(i) == doc.keyColumn || stored.isNull(i))
            continue;
        if (stored.fieldName(i) == QLatin1String("TONG_TIEN"))
            f.totalAt = set.count();
        set.append(stored.field(i));
        f.headerValues << stored.value(i);
    }
    QSqlRecord where;
    where.append(stored.field(doc.keyColumn));
    where.setValue(0, f.key);
    f.headerValues << f.key;
    f.header = QSqlQuery(db);
    f.header.prepare(driver->sqlStatement(QSqlDriver::UpdateStatement, doc.headerTable, set, true) + QLatin1Char(' ')
                     + driver->sqlStatement(QSqlDriver::WhereStatement, doc.headerTable, where, true));
    for (Prepared *p : {&f.claim, &f.line, &f.mark})
        p->query = QSqlQuery(db);
    QSqlQuery version(db);
    version.prepare(QStringLiteral("INSERT INTO PHIEN_BAN_PHIEU (BANG, KHOA, PHIEN_BAN) VALUES (?, ?, 1)"));
    version.addBindValue(doc.headerTable);
    version.addBindValue(f.key);
    if (!execOrSay(version, "version"))
        return false;
    // The grid's own statement, under the floor's key.
    f.select = selectOf(m);
    if (!f.select.contains(windowKey)) {
        out << "the grid's select does not name its document: " << f.select.left(200) << Qt::endl;
        return false;
    }
    f.select.replace(windowKey, f.key);
    if (!doc.lineIdColumn.isEmpty()) {
        QSqlQuery ids(db);
        ids.prepare(QStringLiteral("SELECT VTPTID, %1 FROM %2 WHERE %3 = ?")
                        .arg(doc.lineIdColumn, doc.table, doc.keyColumn));
        ids.addBindValue(f.key);
        if (!ids.exec())
            return false;
        while (ids.next())
            f.lineIds.insert(ids.value(0).toString(), ids.value(1));
    }
    return true;
}

// The floor's save of the edited lines. `anew`: the same statements, each
// prepared for its one run, and the server asked whether it answers before
// the lines are read, as the save sends them; the header's UPDATE is prepared
// once either way.
double floorEdit(const Document &doc, EditFloor &f, const QVector<Bound> &lines, int round, bool anew)
{
    QSqlDatabase db = QSqlDatabase::database();
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QElapsedTimer t;
    t.start();
    db.transaction();
    if (runStatement(f.claim,
                     QStringLiteral("UPDATE PHIEN_BAN_PHIEU SET PHIEN_BAN = PHIEN_BAN + 1, DAULUUID = ? "
                                    "WHERE BANG = ? AND KHOA = ? AND PHIEN_BAN = ?"),
                     {mark, doc.headerTable, f.key, f.version}, anew, "version claim")
        == 1)
        ++f.version;
    for (int i = 0; i < f.headerValues.size(); ++i)
        f.header.bindValue(i, i == f.totalAt ? QVariant(qlonglong(1000000 + round)) : f.headerValues.at(i));
    execOrSay(f.header, "header");
    for (const Bound &b : lines) {
        const int rows = runStatement(f.line, b.sql, b.values, anew, "line");
        if (rows != 1)
            out << "  (a floor line updated " << rows << " rows)" << Qt::endl;
    }
    runStatement(f.mark, QStringLiteral("INSERT INTO DAU_LUU (DAULUUID) VALUES (?)"), {mark}, anew, "mark");
    db.commit();
    if (anew) {
        Prepared probe;
        runStatement(probe, QStringLiteral("SELECT 1"), {}, true, "probe");
    }
    QSqlQuery read(db);
    read.exec(f.select);
    int rows = 0;
    while (read.next())
        ++rows;
    const double ms = t.nsecsElapsed() / 1e6;
    if (rows != f.lines)
        out << "  (the floor read " << rows << " lines)" << Qt::endl;
    return ms;
}

// What the server counts of the session's statements and bytes received.
QHash<QString, qlonglong> sessionCounters()
{
    QHash<QString, qlonglong> c;
    QSqlQuery q(QSqlDatabase::database());
    q.exec(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Bytes_received') "
                          "OR Variable_name LIKE 'Com\\_%'"));
    while (q.next())
        c.insert(q.value(0).toString(), q.value(1).toLongLong());
    return c;
}

// The counters that moved between `before` and `after` beyond what one
// reading of them adds (`reading`), with how much.
QStringList moved(const QHash<QString, qlonglong> &before, const QHash<QString, qlonglong> &after,
                  const QHash<QString, qlonglong> &reading)
{
    QStringList m;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const qlonglong d = it.value() - before.value(it.key()) - reading.value(it.key());
        if (d != 0)
            m << QStringLiteral("%1 %2%3").arg(it.key(), d > 0 ? QStringLiteral("+") : QString()).arg(d);
    }
    m.sort();
    return m;
}

// What `work` sends on the program's connection: the counters that moved.
QStringList sent(const std::function<void()> &work)
{
    const auto a = sessionCounters();
    const auto b = sessionCounters();
    QHash<QString, qlonglong> reading;
    for (auto it = b.constBegin(); it != b.constEnd(); ++it)
        reading.insert(it.key(), it.value() - a.value(it.key()));
    work();
    return moved(b, sessionCounters(), reading);
}

struct EditFigures
{
    std::vector<double> floorMs, anewMs, saveMs, saveCpu, ratio, anewRatio, idleMs;
    QStringList idleSent, floorSent, anewSent, saveSent;
};

// In the window: n lines filled and saved, then the edits against their
// floors and the saves with nothing pending.
void editRoundsIn(QDialog *dlg, const Document &doc, int n, EditFigures &e)
{
    dlg->resize(1200, 800);
    dlg->show();
    settle();
    QSqlTableModel *m = grid(dlg, doc.view);
    if (!m) {
        out << "no grid" << Qt::endl;
        return;
    }
    for (int i = 0; i < n; ++i) {
        doc.addLine(dlg, m, i);
        settle();
    }
    // The floor, and the floor that prepares each statement, each a document
    // of its own.
    EditFloor f, g;
    f.key = QStringLiteral("nen-sua-%1").arg(n);
    g.key = QStringLiteral("nen-moi-%1").arg(n);
    f.lines = g.lines = n;
    if (floors) {
        floorSave(doc, pendingLines(doc, m, f.key), f.key, 100 + n);
        floorSave(doc, pendingLines(doc, m, g.key), g.key, 200 + n);
    }
    press(dlg, "on_pushButtonUpdate_clicked");
    settle();
    const QString key = doc.key(dlg, m);
    if (storedLines(doc, key) != n || m->isDirty()) {
        out << "  (the first save stored " << storedLines(doc, key) << " lines)" << Qt::endl;
        return;
    }
    if (floors && (!setUpEditFloor(doc, m, key, f) || !setUpEditFloor(doc, m, key, g)))
        return;

    // Each round: `edited` lines spread over the document (or every line)
    // take a new quantity.
    auto edit = [&](int round) {
        QVector<int> rows;
        const int count = edited <= 0 || edited >= n ? n : edited;
        for (int k = 0; k < count; ++k)
            rows << (count == n ? k : (k * n / count + round) % n);
        for (int r : rows) {
            const QModelIndex q = m->index(r, doc.quantityColumn);
            m->setData(q, q.data().toInt() % 7 + 1);
        }
        settle();
        return rows;
    };
    for (int round = 0; round <= edits; ++round) {
        const QVector<int> rows = edit(round);
        QVector<Bound> floorLines, anewLines;
        for (int r : rows) {
            if (!floors)
                break;
            floorLines << floorLineUpdate(doc, m, r, f);
            anewLines << floorLineUpdate(doc, m, r, g);
        }
        double floorMs = 0, anewMs = 0, saveMs = 0, saveCpu = 0;
        auto floor = [&] { floorMs = floorEdit(doc, f, floorLines, round, false); };
        auto anew = [&] { anewMs = floorEdit(doc, g, anewLines, round, true); };
        auto ours = [&] {
            const double cpu = CpuTime::now();
            saveMs = bench::timeMs([&] { press(dlg, "on_pushButtonUpdate_clicked"); });
            saveCpu = CpuTime::now() - cpu;
        };
        if (!floors) {
            if (round == 0)
                e.saveSent = sent(ours);
            else
                ours();
        } else if (round == 0) {
            // The warm-up: what each side sends.
            e.floorSent = sent(floor);
            e.anewSent = sent(anew);
            e.saveSent = sent(ours);
        } else {
            // The three in turn, each first every third round.
            const std::function<void()> sides[] = {floor, anew, ours};
            for (int k = 0; k < 3; ++k)
                sides[(round + k) % 3]();
        }
        settle();
        if (m->isDirty())
            out << "  (lines still pending after the save)" << Qt::endl;
        if (round == 0)
            continue;
        e.floorMs.push_back(floorMs);
        e.anewMs.push_back(anewMs);
        e.saveMs.push_back(saveMs);
        e.saveCpu.push_back(saveCpu);
        e.ratio.push_back(floors ? saveMs / floorMs : 0);
        e.anewRatio.push_back(floors ? saveMs / anewMs : 0);
    }

    // Nothing pending: the save timed, and what it sends.
    for (int round = 0; round < edits; ++round) {
        double ms = 0;
        const auto save = [&] { ms = bench::timeMs([&] { press(dlg, "on_pushButtonUpdate_clicked"); }); };
        for (const QString &s : sent(save))
            if (!e.idleSent.contains(s))
                e.idleSent << s;
        e.idleMs.push_back(ms);
        settle();
    }
}

// One new window at n lines, its documents cleared after.
void editRounds(const Document &doc, int n, EditFigures &e)
{
    std::unique_ptr<QDialog> dlg(doc.open());
    editRoundsIn(dlg.get(), doc, n, e);
    dlg->close();
    dlg.reset();
    settle();
    clearDocuments();
}

struct Figures
{
    std::vector<double> lastLine, fill, floorMs, saveMs, ratio;
    // What the first round's save sent.
    QStringList saveSent;
};

// One round at n lines: a new window filled line by line, then (when asked
// and the document saves) the floor and the save, in turn first.
void round(const Document &doc, int n, int r, bool save, Figures &f)
{
    std::unique_ptr<QDialog> dlg(doc.open());
    dlg->resize(1200, 800);
    dlg->show();
    settle();
    QSqlTableModel *m = grid(dlg.get(), doc.view);
    if (!m) {
        out << "no grid" << Qt::endl;
        return;
    }
    const int last = qMin(20, qMax(1, n / 3));
    QElapsedTimer t;
    t.start();
    double lastStart = 0;
    for (int i = 0; i < n; ++i) {
        if (i == n - last)
            lastStart = t.nsecsElapsed() / 1e6;
        doc.addLine(dlg.get(), m, i);
        settle();
    }
    const double all = t.nsecsElapsed() / 1e6;
    f.fill.push_back(all / n);
    f.lastLine.push_back((all - lastStart) / last);
    if (m->rowCount() != n)
        out << "  (" << m->rowCount() << " lines in the grid, not " << n << ")" << Qt::endl;
    if (save && !doc.table.isEmpty()) {
        const QString key = doc.key(dlg.get(), m);
        const QString floorKey = QStringLiteral("nen-%1-%2").arg(r).arg(n);
        double floorMs = 0, saveMs = 0;
        // Taken before the save reads the grid again.
        const QVector<QSqlRecord> lines = pendingLines(doc, m, floorKey);
        auto floor = [&] { floorMs = floorSave(doc, lines, floorKey, r); };
        auto ours = [&] { saveMs = bench::timeMs([&] { press(dlg.get(), "on_pushButtonUpdate_clicked"); }); };
        if (r % 2) {
            ours();
            floor();
        } else if (r == 0) {
            floor();
            f.saveSent = sent(ours);
        } else {
            floor();
            ours();
        }
        settle();
        const int stored = storedLines(doc, key);
        if (stored != n || storedLines(doc, floorKey) != n)
            out << "  (stored " << stored << " lines, floor " << storedLines(doc, floorKey) << ", not " << n << ")"
                << Qt::endl;
        f.floorMs.push_back(floorMs);
        f.saveMs.push_back(saveMs);
        f.ratio.push_back(saveMs / floorMs);
    }
    dlg->close();
    dlg.reset();
    settle();
    clearDocuments();
}

QString editedText(int n)
{
    return edited <= 0 || edited >= n ? QStringLiteral("every line") : QStringLiteral("%1 lines").arg(edited);
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 3 : 1);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    if (!bench::databaseNamed(out))
        return 2;
    if (!TestFixture::moCsdl())
        return 1;

    QStringList parts;
    QStringList only;
    QList<int> sizes{60, 500, 2000};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--rounds") && i + 1 < argc) {
            rounds = QString::fromLocal8Bit(argv[++i]).toInt();
        } else if (a == QLatin1String("--edits") && i + 1 < argc) {
            edits = QString::fromLocal8Bit(argv[++i]).toInt();
        } else if (a == QLatin1String("--edited") && i + 1 < argc) {
            const QString e = QString::fromLocal8Bit(argv[++i]);
            edited = e == QLatin1String("all") ? 0 : e.toInt();
        } else if (a == QLatin1String("--documents") && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
        } else if (a == QLatin1String("--lines") && i + 1 < argc) {
            sizes.clear();
            for (const QString &s : QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(',')))
                sizes << s.toInt();
        } else {
            parts << a;
        }
    }
    if (parts.isEmpty())
        parts = QStringList{"add", "save", "edit"};
    const bool save = parts.contains(QLatin1String("save"));
    const bool add = parts.contains(QLatin1String("add"));
    const bool editing = parts.contains(QLatin1String("edit"));

    // Every notice is printed, none waits.
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        out << "notice: " << n.title << " | " << n.text.left(300) << Qt::endl;
        return int(QMessageBox::Ok);
    });
    TestFixture::dangNhap(QStringLiteral("bench"), QStringLiteral("Người Đo"), false);
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    thamSo->VAT = 10;
    if (!catalogue() || !clearDocuments())
        return 1;
    floors = hasTable(QStringLiteral("PHIEN_BAN_PHIEU")) && hasTable(QStringLiteral("DAU_LUU"));
    const auto chosen = [&only](const Document &doc) {
        for (const QString &o : only)
            if (doc.name.startsWith(o.trimmed()))
                return true;
        return only.isEmpty();
    };

    out << "medians of " << rounds << " rounds; a new window each round\n";
    struct Row
    {
        QString what;
        QList<double> perLine;
    };
    QList<Row> summary;
    for (const Document &doc : documents()) {
        if ((!add && (doc.table.isEmpty() || !save)) || !chosen(doc))
            continue;
        Row adding{doc.name + QStringLiteral(": adding a line"), {}};
        Row saving{doc.name + QStringLiteral(": first save, a line"), {}};
        Row flooring{doc.name + QStringLiteral(": its floor, a line"), {}};
        for (int n : sizes) {
            Figures f;
            for (int r = 0; r < rounds; ++r)
                round(doc, n, r, save, f);
            out << doc.name << ", " << n << " lines" << Qt::endl;
            const double lastLine = bench::median(f.lastLine);
            out << "  adding a line: " << ms(lastLine) << " ms (the last lines), " << ms(bench::median(f.fill))
                << " ms over the filling" << Qt::endl;
            adding.perLine << lastLine;
            if (!f.ratio.empty()) {
                const double floorMs = bench::median(f.floorMs), saveMs = bench::median(f.saveMs);
                out << "  first save: floor " << ms(floorMs) << " ms (" << ms(floorMs / n) << " a line), ours "
                    << ms(saveMs) << " ms (" << ms(saveMs / n) << " a line), ratio "
                    << QString::number(bench::median(f.ratio), 'f', 2) << " (rounds "
                    << QString::number(*std::min_element(f.ratio.begin(), f.ratio.end()), 'f', 2) << " .. "
                    << QString::number(*std::max_element(f.ratio.begin(), f.ratio.end()), 'f', 2) << ")"
                    << Qt::endl;
                out << "  sent by the first round's save: " << f.saveSent.join(QStringLiteral(", ")) << Qt::endl;
                saving.perLine << saveMs / n;
                flooring.perLine << floorMs / n;
            }
            out.flush();
        }
        for (const Row &row : {adding, saving, flooring}) {
            if (row.perLine.size() == sizes.size() && (add || row.what != adding.what))
                summary << row;
        }
    }
    QStringList editSummary;
    for (const Document &doc : documents()) {
        if (!editing || doc.headerTable.isEmpty() || !chosen(doc))
            continue;
        QString row = QString(doc.name).leftJustified(16);
        for (int n : sizes) {
            EditFigures e;
            editRounds(doc, n, e);
            out << doc.name << ", " << n << " lines, " << editedText(n) << " edited" << Qt::endl;
            if (e.ratio.empty()) {
                out << "  no figures" << Qt::endl;
                continue;
            }
            const double floorMs = bench::median(e.floorMs), saveMs = bench::median(e.saveMs);
            const double ratio = bench::median(e.ratio);
            if (floors) {
                out << "  save: floor " << ms(floorMs) << " ms, ours " << ms(saveMs) << " ms, ratio "
                    << QString::number(ratio, 'f', 2) << " (rounds "
                    << QString::number(*std::min_element(e.ratio.begin(), e.ratio.end()), 'f', 2) << " .. "
                    << QString::number(*std::max_element(e.ratio.begin(), e.ratio.end()), 'f', 2) << ")"
                    << Qt::endl;
                out << "  the same statements each prepared for one run, and the probe: "
                    << ms(bench::median(e.anewMs)) << " ms, ours against it "
                    << QString::number(bench::median(e.anewRatio), 'f', 2) << Qt::endl;
            } else {
                out << "  save: ours " << ms(saveMs) << " ms (no floor: the database keeps no versions)" << Qt::endl;
            }
            out << "  ours took " << ms(bench::median(e.saveCpu)) << " ms of processor time" << Qt::endl;
            out << "  sent by the save: " << e.saveSent.join(QStringLiteral(", ")) << Qt::endl;
            if (floors) {
                out << "  sent by the floor: " << e.floorSent.join(QStringLiteral(", ")) << Qt::endl;
                out << "  sent by the floor preparing each: " << e.anewSent.join(QStringLiteral(", ")) << Qt::endl;
            }
            out << "  save with nothing pending: " << ms(bench::median(e.idleMs)) << " ms, "
                << (e.idleSent.isEmpty() ? QStringLiteral("no statement sent")
                                         : QStringLiteral("sent: ") + e.idleSent.join(QStringLiteral(", ")))
                << Qt::endl;
            row += floors ? QStringLiteral(" %1 (%2x)").arg(ms(saveMs).rightJustified(8), QString::number(ratio, 'f', 2))
                          : QStringLiteral(" %1").arg(ms(saveMs).rightJustified(8));
            out.flush();
        }
        editSummary << row;
    }

    if (!summary.isEmpty()) {
        out << "\nms a line at";
        for (int n : sizes)
            out << " " << n;
        out << " lines (and the largest size against the smallest)" << Qt::endl;
    }
    for (const Row &row : summary) {
        out << "  " << QString(row.what).leftJustified(42);
        for (double v : row.perLine)
            out << " " << ms(v).rightJustified(8);
        out << "   x" << QString::number(row.perLine.last() / row.perLine.first(), 'f', 2) << Qt::endl;
    }
    if (!editSummary.isEmpty()) {
        out << "\nms a save of " << (edited > 0 ? QString::number(edited) : QStringLiteral("all the"))
            << " edited lines at";
        for (int n : sizes)
            out << " " << n;
        out << " lines" << (floors ? " (against its floor)" : "") << Qt::endl;
        for (const QString &row : editSummary)
            out << "  " << row << Qt::endl;
    }
    return 0;
}

// Saves of the service documents whose header and lines go together, around
// a lost connection: the server gone while a save writes its lines, then
// lines added, edited and removed before the next one; a COMMIT the server
// took whose answer was lost, found stored at once or by the next save, or
// found not stored. Whatever happened, every line the clerk sees is stored
// once, no line the clerk kept is deleted, the document is stored once under
// its number, its total is the sum of its stored lines, and the grid shows
// the stored lines afterwards. Nothing the clerk is shown carries the
// driver's English.

#include "busycursor.h"
#include "celltyping.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "dropproxy.h"
#include "dv_baogia.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieuchung.h"
#include "dv_phieudxhoahong.h"
#include "dv_phieunhap.h"
#include "dv_phieuxuat.h"
#include "dv_phieusc.h"
#include "dv_hosophieudahoantat.h"
#include "dv_xuathoadonchophieu.h"
#include "dv_xuattamnokhach.h"
#include "gridformat.h"
#include "lostcommitanswer.h"
#include "noticerecorder.h"
#include "pendingwrite.h"
#include "repairfixture.h"
#include "servergoneduring.h"
#include "serverguard.h"

#include <dqreconnect.h>

#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSet>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace RepairFixture;

namespace SavesAfterLoss {

// The test's own connection: what the database holds is read there, whatever
// became of the program's.
const char kCheck[] = "saves_after_loss_check";

enum class Doc { Repair, Quotation, PartsSale, Receipt, Issue, Reserve };

// What happens to the save the loss meets.
enum class Loss {
    // The server goes away as the save writes its new line, the lines
    // before it written, and cannot be reached for a while: refused,
    // nothing stored.
    Stopped,
    // The COMMIT went through, its answer was lost; read at once.
    AnswerLostStored,
    // The same, the server out of reach right after: read by the next save.
    AnswerLostReadLater,
    // The answer lost and the server out of reach, and nothing was stored
    // (what the COMMIT wrote is taken away again): read by the next save.
    AnswerLostNotStored,
};

// What another window or clerk does to a stored document (VT1 to VT3)
// while a window has it open.
enum class Elsewhere { Removes, Adds, TypesSameLine, AddsSameLineAgain, Discounts };

struct DocTables
{
    const char *header;    // the document's table and key column
    const char *key;
    const char *lines;     // its line table
    const char *grid;      // the line grid
    const char *add;       // the slot of the grid's "+"
    const char *remove;    // the slot of "Xóa" (none: the line leaves the grid)
    const char *typed;     // the number column the clerk types into
    bool repairCode;       // a parts line of an order or quotation names its repair code
};

DocTables tablesOf(Doc doc)
{
    switch (doc) {
    case Doc::Repair:
        return {"PHIEU_SUA_CHUA", "PHIEUSUACHUAID", "PHIEU_SUA_CHUA_VTPT_GC", "tableViewVTPTGC",
                "on_toolButtonInsert_clicked", "clickXoaVtpt", "SL_YEU_CAU", true};
    case Doc::Quotation:
        return {"PHIEU_BAO_GIA", "PHIEUBAOGIAID", "PHIEU_BAO_GIA_VTPT_GC", "tableViewVTPTGC",
                "on_toolButtonInsert_clicked", "clickXoaVtpt", "SL_YEU_CAU", true};
    case Doc::PartsSale:
        return {"PHIEU_BAN_VT", "PHIEUBANVTID", "PHIEU_BAN_VT_CHI_TIET", "tableViewVTPTGC",
                "on_toolButtonInsert_clicked", "clickXoaVtpt", "SL_YEU_CAU", false};
    case Doc::Receipt:
        // A receipt's quantities come from the request: the clerk types its VAT.
        return {"PHK_NHAP_XUAT", "PHIEUNXID", "PHK_NHAP_XUAT_CHI_TIET", "tableView", "on_toolButtonThemVtpt_clicked",
                nullptr, "VAT", false};
    case Doc::Issue:
        // An issue's lines as a receipt's.
        return {"PHK_NHAP_XUAT", "PHIEUNXID", "PHK_NHAP_XUAT_CHI_TIET", "tableView", "on_toolButtonThemVtpt_clicked",
                nullptr, "VAT", false};
    case Doc::Reserve:
        return {"PHK_DN_DU_TRU", "PHKDNDUTRUID", "PHK_DN_DU_TRU_CHI_TIET", "tableViewDs", "on_toolButtonThemVtpt_clicked",
                nullptr, "SO_LUONG", false};
    }
    return {};
}

// One document window with its line grid, driven as a clerk does.
class Window
{
public:
    // A new document, or the stored one under `key`.
    explicit Window(Doc doc, const QString &key = QString())
        : m_tables(tablesOf(doc))
    {
        switch (doc) {
        case Doc::Repair: m_window.reset(new DV_PhieuSC(key)); break;
        case Doc::Quotation: m_window.reset(new DV_BaoGia(key)); break;
        case Doc::PartsSale: m_window.reset(new DV_PhieuBanVT(key)); break;
        case Doc::Receipt: m_window.reset(new DV_PhieuNhap(key)); break;
        case Doc::Issue: m_window.reset(new DV_PhieuXuat(key)); break;
        case Doc::Reserve: m_window.reset(new DV_PDNDuTru(key)); break;
        }
        m_window->show();
        m_view = m_window->findChild<QTableView *>(QLatin1String(m_tables.grid));
        m_model = m_view ? qobject_cast<QSqlTableModel *>(m_view->model()) : nullptr;
    }

    bool ready() const { return m_view && m_model; }
    QSqlTableModel *model() const { return m_model; }

    // "+", then the part's code (and the repair code its price follows),
    // and 1 typed into the number column.
    void add(const QString &code)
    {
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), m_tables.add));
        const int row = m_model->rowCount() - 1;
        if (m_tables.repairCode)
            QVERIFY(m_model->setData(m_model->index(row, column("MASCID")), QStringLiteral("SC01")));
        QVERIFY2(m_model->setData(m_model->index(row, column("VTPTID")), code), qPrintable(code));
        type(code, QStringLiteral("1"));
    }

    // A number typed into the cell's own number box (of the number column
    // the clerk types into, or of `into`).
    void type(const QString &code, const QString &number, const char *into = nullptr)
    {
        const int row = rowOf(code);
        QVERIFY2(row >= 0, qPrintable(code));
        typeIntoCell(m_view, m_model->index(row, column(into ? into : m_tables.typed)), number, CellEditor::Number);
    }

    // "Xóa" on the line (the stock documents take lines in and out of their
    // grid only as a whole: the line leaves the grid).
    void remove(const QString &code)
    {
        const int row = rowOf(code);
        QVERIFY2(row >= 0, qPrintable(code));
        if (!m_tables.remove) {
            QVERIFY(m_model->removeRows(row, 1));
            return;
        }
        m_view->setCurrentIndex(m_model->index(row, column("VTPTID")));
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), m_tables.remove));
    }

    // Another part typed over a line's part.
    void changePart(const QString &from, const QString &to)
    {
        const int row = rowOf(from);
        QVERIFY2(row >= 0, qPrintable(from));
        QVERIFY2(m_model->setData(m_model->index(row, column("VTPTID")), to), qPrintable(to));
    }

    // Another stored document typed into "Số phiếu" (a reserve request's
    // "Mã đề nghị"), then Enter.
    void openNumber(const QString &number)
    {
        QLineEdit *field = numberEdit();
        QVERIFY(field);
        field->setText(number);
        QCoreApplication::processEvents();
        const QByteArray slot = "on_" + field->objectName().toLatin1() + "_returnPressed";
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), slot.constData()));
        // A reserve request shown anew comes with a grid model of its own.
        m_model = qobject_cast<QSqlTableModel *>(m_view->model());
        QVERIFY(m_model);
    }

    // What "Số phiếu" shows.
    QString numberField() const
    {
        QLineEdit *field = numberEdit();
        return field ? field->text() : QStringLiteral("(no field)");
    }

    // The window's close button; true when it closed.
    bool close()
    {
        QCoreApplication::processEvents();
        return m_window->close();
    }
    bool visible() const { return m_window->isVisible(); }

    // A press of the window's "Đóng" (a stock document's Cancel); true when
    // the window closed.
    bool pressClose()
    {
        QCoreApplication::processEvents();
        QAbstractButton *button = m_window->findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
        if (!button)
            button = m_window->findChild<QPushButton *>(QStringLiteral("pushButtonDong"));
        if (auto *box = button ? nullptr : m_window->findChild<QDialogButtonBox *>())
            button = box->button(QDialogButtonBox::Cancel);
        if (!button) {
            qWarning("the window has no close button");
            return false;
        }
        button->click();
        return !m_window->isVisible();
    }

    // A press of the save button: an action of its own.
    void save() { press("on_pushButtonUpdate_clicked"); }

    // A press of the button whose slot is `slot`: an action of its own.
    void press(const char *slot)
    {
        QCoreApplication::processEvents();
        QVERIFY2(QMetaObject::invokeMethod(m_window.get(), slot), slot);
    }

    // The row of a line not marked for deletion.
    int rowOf(const QString &code) const
    {
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (!isRowRemoved(m_model, r) && m_model->index(r, column("VTPTID")).data().toString() == code)
                return r;
        }
        return -1;
    }

    // The lines the grid shows (not those marked for deletion),
    // "code=number" in code order, and whether any of them waits to be
    // written.
    QString shown(bool *pending) const
    {
        QStringList out;
        *pending = m_model->isDirty();
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (!isRowRemoved(m_model, r))
                out << m_model->index(r, column("VTPTID")).data().toString() + QLatin1Char('=')
                       + QString::number(m_model->index(r, column(m_tables.typed)).data(Qt::EditRole).toDouble());
        out.sort();
        return out.join(QLatin1Char(' '));
    }

private:
    int column(const char *name) const { return m_model->fieldIndex(QLatin1String(name)); }
    QLineEdit *numberEdit() const
    {
        auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("lineEditSoPhieu"));
        return field ? field : m_window->findChild<QLineEdit *>(QStringLiteral("lineEditMaDN"));
    }

    DocTables m_tables;
    std::unique_ptr<QWidget> m_window;
    QTableView *m_view = nullptr;
    QSqlTableModel *m_model = nullptr;
};

// What the database holds: the documents (number of them), their lines
// "code=number" in code order, and whether the document's total is the
// sum of its lines (and not 0).
struct Stored
{
    int documents = 0;
    QString lines;
    QString totalAgainstLines;
};

// The key and number of the document holding the line of `code`.
QString documentOf(const DocTables &d, const QString &code, const char *column)
{
    QSqlQuery q(TestDb::open(QLatin1String(kCheck)));
    q.prepare(QStringLiteral("SELECT h.%1 FROM %2 h JOIN %3 l ON l.%4 = h.%4 WHERE l.VTPTID = ?")
                  .arg(QLatin1String(column), QLatin1String(d.header), QLatin1String(d.lines), QLatin1String(d.key)));
    q.addBindValue(code);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// A new document with these lines saved in a window of its own, closed
// since: its column `column` (its key, its number); empty when it could not
// be saved without a word.
QString savedDocument(Doc doc, const QStringList &codes, NoticeRecorder &boxes, const char *column)
{
    Window w{doc};
    if (!w.ready())
        return QString();
    for (const QString &code : codes)
        w.add(code);
    w.save();
    if (!boxes.texts().isEmpty())
        return QString();
    return documentOf(tablesOf(doc), codes.first(), column);
}

QVariant checkedValue(const QString &sql)
{
    QSqlQuery q(TestDb::open(QLatin1String(kCheck)));
    return q.exec(sql) && q.next() ? q.value(0) : QVariant(q.lastError().text());
}

Stored stored(const DocTables &d)
{
    Stored s;
    s.documents = checkedValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(d.header))).toInt();
    QSqlQuery q(TestDb::open(QLatin1String(kCheck)));
    if (!q.exec(QStringLiteral("SELECT VTPTID, %1 FROM %2").arg(QLatin1String(d.typed), QLatin1String(d.lines))))
        s.lines = q.lastError().text();
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
    lines.sort();
    s.lines += lines.join(QLatin1Char(' '));
    const qlonglong total =
        checkedValue(QStringLiteral("SELECT SUM(TONG_TIEN) FROM %1").arg(QLatin1String(d.header))).toLongLong();
    const qlonglong sum = checkedValue(QStringLiteral("SELECT SUM(THANH_TIEN) FROM %1").arg(QLatin1String(d.lines))).toLongLong();
    s.totalAgainstLines = total == sum && sum > 0 ? QStringLiteral("equal")
                                                  : QStringLiteral("total %1, lines %2").arg(total).arg(sum);
    return s;
}

// The catalogue the rows use, on the program's database (datLai and more):
// the error text, empty when all ran.
QString layDown()
{
    QString loi = datLai();
    if (loi.isEmpty())
        loi = TestDb::clear({"PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC", "PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET",
                             "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET", "PHK_DN_DU_TRU", "PHK_DN_DU_TRU_CHI_TIET",
                             "KHO", "DC_NGHIEP_VU"});
    if (loi.isEmpty())
        loi = TestDb::exec({
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) "
                           "VALUES ('VT4', 'Bugi', 'Cái', 30000, 20000), ('VT5', 'Gạt mưa', 'Bộ', 80000, 60000)"),
            QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES "
                           "('VT4', '1', 20, 'D4'), ('VT5', '1', 20, 'E5')"),
            QStringLiteral("INSERT INTO KHO (KHOID, TEN, VI_TRI) VALUES ('1', 'Kho phụ tùng', 'Gia Lâm')"),
            QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ('NV01', 'Nhập mua'), "
                           "('NV02', 'Xuất bán')"),
        });
    return loi;
}

// A connection named `name`, closed, set to open on the server the
// environment names (Qt opens a closed connection by itself when it is asked
// for it, on the server it is set to).
QSqlDatabase pointedAtServer(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.close();
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST"));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    db.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
    db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
    return db;
}

// A connection of the test's own to the server the environment names, under
// `name`, opened anew; the error text, empty when it opened.
QString openOwn(const QString &name)
{
    QSqlDatabase db = pointedAtServer(name);
    return DQReconnect::open(db) ? QString() : db.lastError().text();
}

// The connections of the test that go with a server: its checks, the one
// that kills the program's session, a session of another program and one
// that locks a row. Closed and set to the server the environment names, to
// be opened there anew.
const char kOtherProgram[] = "saves_after_loss_other_program";
const char kRowLocker[] = "saves_after_loss_row_locker";

void closeTestConnections()
{
    const QStringList names{QLatin1String(kCheck), QLatin1String(kOtherProgram), QLatin1String(kRowLocker),
                            QLatin1String(QSqlDatabase::defaultConnection) + QStringLiteral("_killer")};
    for (const QString &name : names) {
        if (QSqlDatabase::contains(name))
            pointedAtServer(name);
    }
}

// While alive, the program and the test work on a server of their own
// (scripts/db.sh in `dir`, which the test may restart) instead of the one
// every program of the run shares: the environment names it, the program's
// connection is opened on it. At the end both go back to the shared one.
class OnOwnServer
{
public:
    explicit OnOwnServer(const QString &dir)
    {
        for (const char *name : kNames)
            m_before << (qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        m_error = useServerEnvironment(dir);
        if (m_error.isEmpty())
            m_error = openProgram();
    }
    ~OnOwnServer()
    {
        for (int i = 0; i < kNames.size(); ++i) {
            if (m_before.at(i).isNull())
                qunsetenv(kNames.at(i));
            else
                qputenv(kNames.at(i), m_before.at(i));
        }
        openProgram();
    }
    OnOwnServer(const OnOwnServer &) = delete;
    OnOwnServer &operator=(const OnOwnServer &) = delete;

    QString error() const { return m_error; }

private:
    // The program's connection opened on the server the environment names.
    static QString openProgram()
    {
        closeTestConnections();
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.setHostName(qEnvironmentVariable("TORVO_DB_HOST"));
        db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
        db.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
        db.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
        db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
        return DQReconnect::reopen(db) ? QString() : db.lastError().text();
    }

    const QList<const char *> kNames{"TORVO_DB_HOST",       "TORVO_DB_PORT",   "TORVO_DB_USER",
                                     "TORVO_DB_PASS",       "TORVO_DB_NAME",   "TORVO_DB_ADMIN_USER",
                                     "TORVO_DB_ADMIN_PASS", "TORVO_DB_SOCKET", "TORVO_SCHEMA"};
    // Null for a variable that was not set.
    QList<QByteArray> m_before;
    QString m_error;
};

// Sessions opened on the server and closed again, `count` of them: the
// server's ids go on by as many.
QString passSessionIds(int count)
{
    const QString name = QStringLiteral("saves_after_loss_passing");
    QString error;
    for (int i = 0; i < count && error.isEmpty(); ++i) {
        error = openOwn(name);
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Another program's session (kOtherProgram) given the id `session`: sessions
// are opened until the server gives it (the ids of one start of the server
// go up one by one). The error text, empty when it has that id.
QString sessionWithId(quint64 session)
{
    for (int i = 0; i < 1000; ++i) {
        const QString error = openOwn(QLatin1String(kOtherProgram));
        if (!error.isEmpty())
            return error;
        const quint64 id = DQReconnect::sessionId(QSqlDatabase::database(QLatin1String(kOtherProgram), false));
        if (id == session)
            return QString();
        if (id > session)
            return QStringLiteral("the server gave id %1 after %2 without giving %3").arg(id).arg(i).arg(session);
    }
    return QStringLiteral("id %1 not given in 1000 sessions").arg(session);
}

// How many KILL statements the program's session has sent.
qlonglong killsSent()
{
    QSqlQuery q(QSqlDatabase::database());
    return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_kill'")) && q.next() ? q.value(1).toLongLong() : -1;
}

// The number after `number` in its series: its counter one further.
QString followingNumber(const QString &number)
{
    int digits = 0;
    while (digits < number.size() && number.at(number.size() - 1 - digits).isDigit())
        ++digits;
    const QString counter = number.right(digits);
    return number.left(number.size() - digits)
           + QStringLiteral("%1").arg(counter.toLongLong() + 1, digits, 10, QLatin1Char('0'));
}

// Watches, from a thread of its own, the program's locking reads of a
// save's mark while they wait on the server: the cursor the program shows
// meanwhile (its GUI thread is in that read then, and changes nothing), how
// many such reads there were and how long the longest ran on the server
// (its own clock, whatever the machine's load makes of the client's).
class MarkReadWatch
{
public:
    // Returns once it watches (its connection open), or could not.
    explicit MarkReadWatch(const QString &database)
        : m_database(database)
        , m_thread([this] { run(); })
    {
        QDeadlineTimer deadline(60000);
        while (!m_ready && !deadline.hasExpired())
            QThread::msleep(5);
    }
    ~MarkReadWatch() { stop(); }
    MarkReadWatch(const MarkReadWatch &) = delete;
    MarkReadWatch &operator=(const MarkReadWatch &) = delete;

    // Whether the wait cursor showed while the first read waited: 1 or 0,
    // -1 when no such read was seen.
    int busy()
    {
        stop();
        return m_busy;
    }
    // The reads seen, and the longest time one of them ran (ms).
    int reads()
    {
        stop();
        return m_reads;
    }
    qint64 longestMs()
    {
        stop();
        return m_longestMs;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    void run()
    {
        const QString name = QStringLiteral("saves_after_loss_mark_read_watch");
        {
            if (openOwn(name).isEmpty()) {
                QSqlQuery waiting(QSqlDatabase::database(name, false));
                // A read is a run of the statement: the prepare (and the
                // reset before a run) that Qt's driver sends first show the
                // same text under a query id of their own, seen on a busy
                // machine.
                waiting.prepare(QStringLiteral(
                    "SELECT QUERY_ID, TIME_MS FROM information_schema.PROCESSLIST WHERE DB = ? "
                    "AND ID <> CONNECTION_ID() AND COMMAND IN ('Query', 'Execute') "
                    "AND INFO LIKE '%DAU_LUU%LOCK IN SHARE MODE%'"));
                waiting.addBindValue(m_database);
                waiting.exec();
                m_ready = true;
                QSet<qint64> seen;
                QDeadlineTimer deadline(120000);
                while (!m_stop && !deadline.hasExpired()) {
                    if (waiting.exec()) {
                        while (waiting.next()) {
                            if (seen.isEmpty())
                                m_busy = BusyCursor::shown() ? 1 : 0;
                            seen.insert(waiting.value(0).toLongLong());
                            m_longestMs = qMax<qint64>(m_longestMs, qint64(waiting.value(1).toDouble()));
                        }
                        m_reads = seen.size();
                    }
                    QThread::msleep(10);
                }
            }
            m_ready = true;
            QSqlDatabase::database(name, false).close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    const QString m_database;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_busy{-1};
    std::atomic<int> m_reads{0};
    std::atomic<qint64> m_longestMs{0};
    std::thread m_thread;
};

// Every kind of document of the table, by the name of its rows.
const QList<QPair<const char *, Doc>> &everyDoc()
{
    static const QList<QPair<const char *, Doc>> docs{
        {"repair order", Doc::Repair},   {"service quotation", Doc::Quotation}, {"parts sale", Doc::PartsSale},
        {"stock receipt", Doc::Receipt}, {"stock issue", Doc::Issue},           {"reserve request", Doc::Reserve}};
    return docs;
}

// A row of a test for each of docs, its column "doc".
void docRows(const QList<QPair<const char *, Doc>> &docs)
{
    QTest::addColumn<int>("doc");
    for (const auto &doc : docs)
        QTest::newRow(doc.first) << int(doc.second);
}

void everyDocRows()
{
    docRows(everyDoc());
}

// Two rows of a test for each of docs, its columns "doc" and the bool
// `flag`: "<doc>, <ifFalse>" with flag false, "<doc>, <ifTrue>" with it true.
void docRows(const QList<QPair<const char *, Doc>> &docs, const char *flag, const char *ifFalse, const char *ifTrue)
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<bool>(flag);
    for (const auto &doc : docs) {
        for (const bool on : {false, true}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(doc.first),
                                                                  QLatin1String(on ? ifTrue : ifFalse))))
                << int(doc.second) << on;
        }
    }
}

// The two kinds of order.
const QList<QPair<const char *, Doc>> kOrders{{"repair order", Doc::Repair}, {"parts sale", Doc::PartsSale}};

// Whether the window opens another stored document by its number typed in.
bool opensByNumber(Doc doc)
{
    return doc != Doc::Receipt && doc != Doc::Issue;
}

// The answers of the question asked before edits a save did not store go.
const QString kStay = QStringLiteral("Ở lại phiếu");
const QString kGiveUp = QStringLiteral("Bỏ thay đổi");

// Empty when the one notice recorded is that question and says `why`; what
// was shown otherwise.
QString askedBeforeLosing(const NoticeRecorder &boxes, const QString &why)
{
    if (boxes.count() == 1 && boxes.notices.first().customButtons == QStringList({kGiveUp, kStay})
        && boxes.lastText().contains(QStringLiteral("không được lưu")) && boxes.lastText().contains(why)
        && boxes.driverEnglish().isEmpty())
        return QString();
    return QStringLiteral("%1 notices: ").arg(boxes.count()) + boxes.texts().join(QStringLiteral(" // "));
}

} // namespace SavesAfterLoss

using namespace SavesAfterLoss;

class TestSavesAfterLoss : public QObject
{
    Q_OBJECT

    std::unique_ptr<DropProxy> m_proxy;
    std::unique_ptr<ThroughProxy> m_route;
    // A server of the test's own, for the rows that restart it: started by
    // the first of them, stopped at the end.
    std::unique_ptr<QTemporaryDir> m_ownServerDir;
    std::unique_ptr<ServerGuard> m_ownServer;

    // Runs scripts/db.sh `command` on that server (started first when it is
    // not yet): the error output, empty when it worked.
    QString ownServer(const QString &command)
    {
        if (!m_ownServer) {
            m_ownServerDir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/torvo-own-XXXXXX")));
            if (!m_ownServerDir->isValid())
                return m_ownServerDir->errorString();
            m_ownServer.reset(new ServerGuard(QStringLiteral(TORVO_DB_SCRIPT), m_ownServerDir->path()));
            const QString started = ownServer(QStringLiteral("start"));
            if (!started.isEmpty() || command == QLatin1String("start"))
                return started;
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(TORVO_DB_SCRIPT), command, m_ownServerDir->path()});
        if (!p.waitForFinished(300000))
            return QStringLiteral("db.sh %1 did not finish").arg(command);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("db.sh %1, exit %2: ").arg(command).arg(p.exitCode()) + QString::fromLocal8Bit(p.readAll());
        return QString();
    }

    // The fault armed for the next save's COMMIT: not sent (the server rolls
    // the save back) or its answer lost (stored); with `down`, the server out
    // of reach from then on until back().
    void dropCommit(bool reaches, bool down)
    {
        if (reaches)
            m_proxy->dropAfterCommit(down);
        else
            m_proxy->dropBeforeCommit(down);
    }

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        useGridDateFormat();
    }

    void init()
    {
        const QString loi = layDown();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // The program's connection goes through a proxy that drops it where
        // a row says, as a network fault would.
        m_proxy.reset(new DropProxy);
        QVERIFY2(m_proxy->listening(), qPrintable(m_proxy->error()));
        m_route.reset(new ThroughProxy(*m_proxy));
        QVERIFY2(m_route->opened(), qPrintable(m_route->error()));
    }

    void cleanupTestCase()
    {
        if (m_ownServer)
            QCOMPARE(m_ownServer->stop(), QString());
    }

    // Whatever a row left behind, the next finds the program's connection
    // open on its server.
    void cleanup()
    {
        m_route.reset();
        m_proxy.reset();
        Transaction::setAfterCommitForTests({});
        DQReconnect::prepareSession(QSqlDatabase::database());
    }

    void linesTypedAroundALoss_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("loss");
        const QList<QPair<const char *, Doc>> docs{{"repair order", Doc::Repair},
                                                   {"parts sale", Doc::PartsSale},
                                                   {"stock receipt", Doc::Receipt}};
        const QList<QPair<const char *, Loss>> losses{{"server gone in the lines", Loss::Stopped},
                                                      {"answer lost, stored", Loss::AnswerLostStored},
                                                      {"answer lost, read by the next save", Loss::AnswerLostReadLater},
                                                      {"answer lost, not stored", Loss::AnswerLostNotStored}};
        for (const auto &doc : docs)
            for (const auto &loss : losses)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(doc.first), QLatin1String(loss.first))))
                    << int(doc.second) << int(loss.second);
        QTest::newRow("service quotation, server gone in the lines") << int(Doc::Quotation) << int(Loss::Stopped);
        QTest::newRow("service quotation, answer lost, read by the next save")
            << int(Doc::Quotation) << int(Loss::AnswerLostReadLater);
        QTest::newRow("reserve request, server gone in the lines") << int(Doc::Reserve) << int(Loss::Stopped);
        QTest::newRow("reserve request, answer lost, stored") << int(Doc::Reserve) << int(Loss::AnswerLostStored);
    }

    // Lines VT1 to VT3 saved (or, when the loss meets the first save, only
    // typed); the save the loss meets holds VT1 typed anew, VT2 removed and
    // VT4 added; before the next save the clerk adds VT5, types VT4's
    // number and removes VT3. The next save stores exactly VT1, VT4 and
    // VT5, once each, and the grid shows them as stored.
    void linesTypedAroundALoss()
    {
        QFETCH(int, doc);
        QFETCH(int, loss);
        const DocTables d = tablesOf(Doc(doc));
        const Loss how = Loss(loss);
        // The loss that leaves the answer unknown meets a new document's
        // first save; the others a document saved once.
        const bool firstSave = how == Loss::AnswerLostReadLater || how == Loss::AnswerLostNotStored;
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        for (const char *code : {"VT1", "VT2", "VT3"})
            w.add(QLatin1String(code));
        if (!firstSave) {
            w.save();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1 VT3=1"));
            w.type(QStringLiteral("VT1"), QStringLiteral("2"));
            w.remove(QStringLiteral("VT2"));
            w.add(QStringLiteral("VT4"));
        }
        boxes.clear();

        switch (how) {
        case Loss::Stopped: {
            // The session ended as the save writes VT4, the server out of
            // reach from then on; the clerk's next try meets it still away.
            QCOMPARE(serverGoneDuring(QLatin1String(d.lines), QStringLiteral("NEW.VTPTID = 'VT4'"),
                                      [&] {
                                          w.save();
                                          w.save();
                                      }),
                     QString());
            // Each told once, in the clerk's words; nothing of the save stored.
            QCOMPARE(boxes.count(), 2);
            for (const Notifier::Notice &n : qAsConst(boxes.notices)) {
                QVERIFY2(DQReconnect::saysConnectionLost(n.text), qPrintable(n.text));
                QVERIFY2(n.text.endsWith(PhieuChung::chuaLuuGi()), qPrintable(n.text));
            }
            break;
        }
        case Loss::AnswerLostStored: {
            LostCommitAnswer lost(false);
            w.save();
            QVERIFY(lost.fired);
            QCOMPARE(lost.killError, QString());
            // Stored: the save counts as done, the grid shows the stored lines.
            QCOMPARE(boxes.texts(), QStringList());
            bool pending = true;
            QCOMPARE(w.shown(&pending), QStringLiteral("VT1=2 VT3=1 VT4=1"));
            QVERIFY(!pending);
            break;
        }
        case Loss::AnswerLostReadLater:
        case Loss::AnswerLostNotStored: {
            LostCommitAnswer lost(true);
            w.save();
            QVERIFY(lost.fired);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.lastText().right(SaveJournal::unknownText().size()), SaveJournal::unknownText());
            // The server still out of reach: the next save cannot tell
            // either, writes nothing and says so again.
            w.save();
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.lastText().right(SaveJournal::unknownText().size()), SaveJournal::unknownText());
            lost.back();
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1 VT3=1"));
            if (how == Loss::AnswerLostNotStored)
                QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.header)),
                                       QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.lines)),
                                       QStringLiteral("DELETE FROM DAU_LUU"),
                                       QStringLiteral("DELETE FROM PHIEN_BAN_PHIEU")},
                                      QLatin1String(kCheck)),
                         QString());
            // The clerk goes on with the lines of that save.
            w.type(QStringLiteral("VT1"), QStringLiteral("2"));
            w.remove(QStringLiteral("VT2"));
            w.add(QStringLiteral("VT4"));
            break;
        }
        }
        if (how != Loss::AnswerLostStored && !firstSave)
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1 VT3=1"));
        QCOMPARE(boxes.driverEnglish(), QStringList());

        // Typed after the save the loss met.
        boxes.clear();
        w.add(QStringLiteral("VT5"));
        w.type(QStringLiteral("VT4"), QStringLiteral("3"));
        w.remove(QStringLiteral("VT3"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());

        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT4=3 VT5=1"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = true;
        QCOMPARE(w.shown(&pending), s.lines);
        QVERIFY(!pending);
        // A save after it changes nothing.
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, s.lines);
        QCOMPARE(stored(d).documents, 1);
    }
    void lostCommitOfLinesRemovedAndAddedAgain_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<bool>("down");
        const QList<QPair<const char *, Doc>> docs{
            {"parts sale", Doc::PartsSale},   {"repair order", Doc::Repair},       {"stock receipt", Doc::Receipt},
            {"stock issue", Doc::Issue},      {"reserve request", Doc::Reserve},   {"service quotation", Doc::Quotation}};
        for (const auto &doc : docs)
            for (const bool reaches : {false, true})
                for (const bool down : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, COMMIT %2, road %3")
                                                 .arg(QLatin1String(doc.first),
                                                      reaches ? QStringLiteral("taken, answer lost")
                                                              : QStringLiteral("never reaches the server"),
                                                      down ? QStringLiteral("down a while")
                                                           : QStringLiteral("back at once"))))
                        << int(doc.second) << reaches << down;
    }

    // VT1 to VT3 saved; VT1 typed anew, VT4 added, VT2 removed and added
    // again with another number (on the parts sale under the same key); the
    // connection drops as the COMMIT goes out or as its answer comes back.
    // What the clerk is told is what the server holds, the edits stay on
    // screen until they are stored, and after one more edit the next save
    // stores every line once, as the clerk sees them.
    void lostCommitOfLinesRemovedAndAddedAgain()
    {
        QFETCH(int, doc);
        QFETCH(bool, reaches);
        QFETCH(bool, down);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        for (const char *code : {"VT1", "VT2", "VT3"})
            w.add(QLatin1String(code));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        w.type(QStringLiteral("VT1"), QStringLiteral("2"));
        w.add(QStringLiteral("VT4"));
        w.remove(QStringLiteral("VT2"));
        w.add(QStringLiteral("VT2"));
        w.type(QStringLiteral("VT2"), QStringLiteral("7"));
        const QString typed = QStringLiteral("VT1=2 VT2=7 VT3=1 VT4=1");

        dropCommit(reaches, down);
        w.save();
        QVERIFY(m_proxy->fired());
        bool pending = false;
        if (down) {
            // Whether it is stored cannot be read: said so, nothing more.
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            m_proxy->back();
        } else if (reaches) {
            // Read at once: stored, nothing to say.
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(w.shown(&pending), typed);
            QVERIFY(!pending);
        } else {
            // Read at once: not stored, and the clerk is told so.
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
            QVERIFY2(boxes.lastText().endsWith(PhieuChung::chuaLuuGi()), qPrintable(boxes.lastText()));
        }
        QCOMPARE(stored(d).lines, reaches ? typed : QStringLiteral("VT1=1 VT2=1 VT3=1"));
        QCOMPARE(w.shown(&pending), typed);
        QCOMPARE(boxes.driverEnglish(), QStringList());

        boxes.clear();
        w.type(QStringLiteral("VT3"), QStringLiteral("4"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT2=7 VT3=4 VT4=1"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        QCOMPARE(w.shown(&pending), s.lines);
        QVERIFY(!pending);
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, s.lines);
    }

    void anotherDocumentOpenedWhileOwed_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("repair order, stored") << int(Doc::Repair) << true;
        QTest::newRow("repair order, not stored") << int(Doc::Repair) << false;
        QTest::newRow("parts sale, stored") << int(Doc::PartsSale) << true;
        QTest::newRow("parts sale, not stored") << int(Doc::PartsSale) << false;
        QTest::newRow("service quotation, stored") << int(Doc::Quotation) << true;
    }

    // A new document's first save meets a lost COMMIT with the server out of
    // reach ("chưa biết"); the server back, the clerk types another stored
    // document's number into the same window. The owed outcome is read
    // first: stored, the other document opens and its save touches nothing
    // of the first; not stored, the clerk is asked before the edits go, and
    // may stay and save them.
    void anotherDocumentOpenedWhileOwed()
    {
        QFETCH(int, doc);
        QFETCH(bool, reaches);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString other = savedDocument(Doc(doc), {QStringLiteral("VT5")}, boxes, "SOPHIEUID");
        QVERIFY(!other.isEmpty());
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        w.add(QStringLiteral("VT1"));
        w.add(QStringLiteral("VT2"));
        dropCommit(reaches, true);
        w.save();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        m_proxy->back();

        boxes.clear();
        if (!reaches) {
            // Not stored: the clerk stays on the document.
            boxes.answers << 1;
            w.openNumber(other);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.notices.first().customButtons.size(), 2);
            // The field shows the document on screen: a new one, no number.
            QCOMPARE(w.numberField(), QString());
            // Asked again on the next try, for as long as it is not stored.
            boxes.answers << 1;
            w.openNumber(other);
            QCOMPARE(boxes.count(), 2);
            bool pending = false;
            QCOMPARE(w.shown(&pending), QStringLiteral("VT1=1 VT2=1"));
            boxes.clear();
            w.save();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1 VT5=1"));
            QCOMPARE(stored(d).documents, 2);
            // Then goes to the other one, nothing owed.
            w.openNumber(other);
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            w.openNumber(other);
            QCOMPARE(boxes.texts(), QStringList());
        }
        bool pending = true;
        QCOMPARE(w.shown(&pending), QStringLiteral("VT5=1"));
        w.type(QStringLiteral("VT5"), QStringLiteral("4"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.documents, 2);
        QCOMPARE(s.lines, QStringLiteral("VT1=1 VT2=1 VT5=4"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        QCOMPARE(w.shown(&pending), QStringLiteral("VT5=4"));
        QVERIFY(!pending);
    }

    // A stored line's part changed (half of the parts sale line's key), the
    // COMMIT of that save lost with the server out of reach, then the
    // quantity typed once it is back: the next save stores the line under its new part
    // with that quantity, once, and the total with it.
    void keyChangedAcrossALoss_data()
    {
        QTest::addColumn<bool>("reaches");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }
    void keyChangedAcrossALoss()
    {
        QFETCH(bool, reaches);
        const DocTables d = tablesOf(Doc::PartsSale);
        NoticeRecorder boxes;
        Window w{Doc::PartsSale};
        QVERIFY(w.ready());
        for (const char *code : {"VT1", "VT2", "VT3"})
            w.add(QLatin1String(code));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        w.changePart(QStringLiteral("VT1"), QStringLiteral("VT5"));
        dropCommit(reaches, true);
        w.save();
        QCOMPARE(boxes.count(), 1);
        // Typed while the outcome is owed (pricing reads the server).
        m_proxy->back();
        w.type(QStringLiteral("VT5"), QStringLiteral("3"));
        boxes.clear();
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.lines, QStringLiteral("VT2=1 VT3=1 VT5=3"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = true;
        QCOMPARE(w.shown(&pending), s.lines);
        QVERIFY(!pending);
    }

    void closedWhileOwed_data() { everyDocRows(); }

    // After the "chưa biết" box, closing asks before the edits that may not
    // be stored go: the server still out of reach, it says so in the
    // question, and "Ở lại phiếu" keeps the window; back, a save that was
    // not stored is told in the question, asked again at every close for as
    // long as the edits stay unsaved, and the clerk may stay and save.
    void closedWhileOwed()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        for (const char *code : {"VT1", "VT2", "VT3"})
            w.add(QLatin1String(code));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        w.type(QStringLiteral("VT1"), QStringLiteral("2"));
        w.add(QStringLiteral("VT4"));
        dropCommit(false, true);
        w.save();
        QCOMPARE(boxes.count(), 1);

        boxes.clear();
        boxes.answers << 1;
        QVERIFY(!w.close());
        QVERIFY(w.visible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().customButtons,
                 QStringList({QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}));
        QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
        m_proxy->back();

        for (int close = 0; close < 2; ++close) {
            boxes.clear();
            boxes.answers << 1;
            QVERIFY(!w.close());
            QVERIFY(w.visible());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(QStringLiteral("không được lưu")), qPrintable(boxes.lastText()));
        }
        bool pending = false;
        QCOMPARE(w.shown(&pending), QStringLiteral("VT1=2 VT2=1 VT3=1 VT4=1"));
        boxes.clear();
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=2 VT2=1 VT3=1 VT4=1"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
        QVERIFY(w.close());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A window whose save's outcome cannot be read (the server out of reach)
    // still closes once the clerk gives the edits up; nothing stored twice.
    void closedWhileUnknown()
    {
        NoticeRecorder boxes;
        Window w{Doc::PartsSale};
        QVERIFY(w.ready());
        w.add(QStringLiteral("VT1"));
        dropCommit(true, true);
        w.save();
        QCOMPARE(boxes.count(), 1);
        boxes.clear();
        boxes.answers << 0;
        QVERIFY(w.close());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
        m_proxy->back();
        QCOMPARE(stored(tablesOf(Doc::PartsSale)).lines, QStringLiteral("VT1=1"));
    }

    void closedAfterASaveNotStored_data() { everyDocRows(); }

    // A new document with two lines typed; its save's COMMIT never reaches
    // the server, the connection closed and the road back at once: the
    // outcome is read at once, nothing stored, save again. "Đóng" then asks
    // before the typed lines go, every time; "Ở lại phiếu" keeps the window
    // and every line, and a later save stores them. Another save not stored
    // after an edit: "Bỏ thay đổi" closes the window, what was stored kept.
    void closedAfterASaveNotStored()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        w.add(QStringLiteral("VT1"));
        w.add(QStringLiteral("VT2"));
        m_proxy->dropBeforeCommit();
        w.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(PhieuChung::chuaLuuGi()), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).documents, 0);

        for (int press = 0; press < 2; ++press) {
            boxes.clear();
            boxes.buttonTexts << kStay;
            QVERIFY(!w.pressClose());
            QVERIFY(w.visible());
            const QString asked = askedBeforeLosing(boxes, QStringLiteral("máy chủ không nhận được"));
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
        }
        bool pending = false;
        QCOMPARE(w.shown(&pending), QStringLiteral("VT1=1 VT2=1"));
        QVERIFY(pending);
        boxes.clear();
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=1 VT2=1"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));

        w.type(QStringLiteral("VT1"), QStringLiteral("2"));
        m_proxy->dropBeforeCommit();
        w.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        boxes.clear();
        boxes.buttonTexts << kGiveUp;
        QVERIFY(w.pressClose());
        const QString asked = askedBeforeLosing(boxes, QStringLiteral("máy chủ không nhận được"));
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1"));
    }

    void heldMidSaveKeepsItsNumber_data() { docRows(kOrders); }

    // A new document's save cut off at its header's insert while the server
    // keeps the session (a PC that lost its power in the middle of a save,
    // or a session the server has not ended yet): not stored, and the number
    // the save had taken is still held on the server by that session, which
    // is the program's own. The next save ends it and stores the document
    // under the number it was shown with, without a word; nothing of the
    // first save is stored.
    void heldMidSaveKeepsItsNumber()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        w.add(QStringLiteral("VT1"));
        // The number's check, its lock, then the header's insert.
        m_proxy->holdAtStatement(3);
        w.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(PhieuChung::chuaLuuGi()), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).documents, 0);

        boxes.clear();
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const QString number = documentOf(d, QStringLiteral("VT1"), "SOPHIEUID");
        QVERIFY2(number.endsWith(QLatin1String("0001")), qPrintable(number));
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=1"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
    }

    void closedAfterARefusal_data()
    {
        docRows(everyDoc(), "locked", "changed elsewhere", "held by another clerk");
    }

    // A stored document (VT1, VT2) open in this window, VT1 typed anew; its
    // save is refused in the "changed elsewhere" box (another window saved
    // the document meanwhile) or the lock box (another clerk's session holds
    // it). "Đóng" then asks before the typed edits go, saying why they are
    // not stored, and so does another document's number typed in: "Ở lại
    // phiếu" keeps the document and everything typed. Changed elsewhere,
    // "Bỏ thay đổi" closes the window, the other window's save kept. The
    // lock let go, given up for another document, that one is shown;
    // without another document to open, a save stores the edits. Either
    // way "Đóng" then closes without a question.
    void closedAfterARefusal()
    {
        QFETCH(int, doc);
        QFETCH(bool, locked);
        const DocTables d = tablesOf(Doc(doc));
        const bool numbered = opensByNumber(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        const QString number = documentOf(d, QStringLiteral("VT1"), "SOPHIEUID");
        const QString other = numbered ? savedDocument(Doc(doc), {QStringLiteral("VT5")}, boxes, "SOPHIEUID") : QString();
        QVERIFY(!numbered || !other.isEmpty());
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("3"));
        QSqlQuery holder(TestDb::open(QLatin1String(kCheck)));
        if (locked) {
            QVERIFY(holder.exec(QStringLiteral("START TRANSACTION")));
            QVERIFY(holder.exec(QStringLiteral("SELECT * FROM PHIEN_BAN_PHIEU FOR UPDATE")));
        } else {
            Window elsewhere{Doc(doc), key};
            QVERIFY(elsewhere.ready());
            elsewhere.type(QStringLiteral("VT2"), QStringLiteral("4"));
            elsewhere.save();
            QCOMPARE(boxes.texts(), QStringList());
        }
        const QString kept = stored(d).lines;
        here.save();
        if (locked)
            QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(boxes.count(), 1);
        // What the refusal box says, and the question after it.
        const QString why = locked ? QStringLiteral("cùng lúc") : QStringLiteral("cửa sổ khác");
        QVERIFY2(boxes.lastText().contains(why), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).lines, kept);

        boxes.clear();
        boxes.buttonTexts << kStay;
        QVERIFY(!here.pressClose());
        QVERIFY(here.visible());
        QString asked = askedBeforeLosing(boxes, why);
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        if (numbered) {
            boxes.clear();
            boxes.buttonTexts << kStay;
            here.openNumber(other);
            asked = askedBeforeLosing(boxes, why);
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(here.numberField(), number);
        }
        bool pending = false;
        QVERIFY2(here.shown(&pending).startsWith(QStringLiteral("VT1=3 VT2=")), qPrintable(here.shown(&pending)));
        QVERIFY(pending);

        boxes.clear();
        if (!locked) {
            boxes.buttonTexts << kGiveUp;
            QVERIFY(here.pressClose());
            asked = askedBeforeLosing(boxes, why);
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(stored(d).lines, kept);
            return;
        }
        if (numbered) {
            boxes.buttonTexts << kGiveUp;
            here.openNumber(other);
            asked = askedBeforeLosing(boxes, why);
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(here.numberField(), other);
            QCOMPARE(here.shown(&pending), QStringLiteral("VT5=1"));
            QCOMPARE(stored(d).lines, kept);
        } else {
            here.save();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=3 VT2=1"));
            QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
        }
        boxes.clear();
        QVERIFY(here.pressClose());
        QCOMPARE(boxes.texts(), QStringList());
    }

    void rereadFailsAfterAGoodCommit_data() { everyDocRows(); }

    // The COMMIT answered, the road goes down before the grid is read
    // again: the clerk is told the document is stored and its lines not
    // read yet; once back, the next save reads them first and stores
    // nothing twice.
    void rereadFailsAfterAGoodCommit()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window w{Doc(doc)};
        QVERIFY(w.ready());
        w.add(QStringLiteral("VT1"));
        w.add(QStringLiteral("VT2"));
        DropProxy *proxy = m_proxy.get();
        Transaction::setAfterCommitForTests([proxy] {
            proxy->dropAllNow(true);
            return QSqlError();
        });
        w.save();
        Transaction::setAfterCommitForTests({});
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("đã được lưu")), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=1"));
        m_proxy->back();

        boxes.clear();
        w.type(QStringLiteral("VT2"), QStringLiteral("3"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=1 VT2=3"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = true;
        QCOMPARE(w.shown(&pending), s.lines);
        QVERIFY(!pending);
    }

    void rereadFailsHalfWayAfterAGoodCommit_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("parts sale") << int(Doc::PartsSale);
        QTest::newRow("repair order") << int(Doc::Repair);
        QTest::newRow("stock receipt") << int(Doc::Receipt);
    }

    // A stored document edited and saved; the COMMIT answered, the server
    // answers the look before the lines are read again, and the road goes
    // down as the grid's own read is sent: the grid is emptied by a read
    // that failed. The clerk is told the connection was lost. Once back,
    // the next save takes none of the lines the first one wrote for lines
    // the clerk took out: it reads them again, deletes none, and a line
    // typed after it is stored.
    void rereadFailsHalfWayAfterAGoodCommit()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window w{Doc(doc), key};
        QVERIFY(w.ready());
        w.type(QStringLiteral("VT1"), QStringLiteral("2"));
        DropProxy *proxy = m_proxy.get();
        bool armed = false;
        const QMetaObject::Connection arm =
            QObject::connect(w.model(), &QAbstractItemModel::modelAboutToBeReset, w.model(), [proxy, &armed] {
                if (armed)
                    return;
                armed = true;
                proxy->dropAtNextCommand(true);
            });
        w.save();
        QObject::disconnect(arm);
        QVERIFY(armed);
        QVERIFY(proxy->fired());
        // One box: the lost connection, said once for the action.
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=2 VT2=1"));
        m_proxy->back();

        boxes.clear();
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=2 VT2=1"));
        w.type(QStringLiteral("VT2"), QStringLiteral("3"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT2=3"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = true;
        QCOMPARE(w.shown(&pending), s.lines);
        QVERIFY(!pending);
    }

    void changedElsewhere_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("elsewhere");
        QTest::addColumn<int>("owed");
        const QList<QPair<const char *, Doc>> docs{{"parts sale", Doc::PartsSale}, {"repair order", Doc::Repair}};
        const QList<QPair<const char *, Elsewhere>> changes{
            {"removes VT3", Elsewhere::Removes},
            {"adds VT4", Elsewhere::Adds},
            {"types into VT2", Elsewhere::TypesSameLine},
            {"removes VT2 and adds it again", Elsewhere::AddsSameLineAgain},
            {"discounts VT3", Elsewhere::Discounts}};
        // 0: nothing owed; 1: this window's last save stored, its answer
        // lost; 2: the same, not stored.
        const QList<QPair<const char *, int>> owed{
            {"", 0}, {", while a stored save is owed", 1}, {", while a save not stored is owed", 2}};
        for (const auto &doc : docs)
            for (const auto &change : changes)
                for (const auto &o : owed) {
                    // The owed outcomes with every change on the parts sale, a
                    // few on the repair order (whose parts lines take a discount
                    // only as their repair code allows).
                    if (doc.second == Doc::Repair
                        && (change.second == Elsewhere::Discounts
                            || (o.second != 0 && change.second != Elsewhere::Removes
                                && change.second != Elsewhere::Adds)))
                        continue;
                    QTest::newRow(qPrintable(QStringLiteral("%1, another window %2%3")
                                                 .arg(QLatin1String(doc.first), QLatin1String(change.first),
                                                      QLatin1String(o.first))))
                        << int(doc.second) << int(change.second) << o.second;
                }
    }

    // A stored document (VT1 to VT3) open in this window; another window or
    // clerk, opened after, changes it and saves (the server back first when
    // this window's last save lost its answer, stored or not); this window
    // types 6 into VT2 and saves: refused in one box that says the document
    // was changed elsewhere and to open it again, nothing of this window's
    // stored, its edits still on screen, the stored total the stored lines'.
    void changedElsewhere()
    {
        QFETCH(int, doc);
        QFETCH(int, elsewhere);
        QFETCH(int, owed);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(
            Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2"), QStringLiteral("VT3")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        if (owed) {
            here.type(QStringLiteral("VT1"), QStringLiteral("7"));
            dropCommit(owed == 1, true);
            here.save();
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            m_proxy->back();
            boxes.clear();
        }

        {
            Window other{Doc(doc), key};
            QVERIFY(other.ready());
            switch (Elsewhere(elsewhere)) {
            case Elsewhere::Removes:
                other.remove(QStringLiteral("VT3"));
                break;
            case Elsewhere::Adds:
                other.add(QStringLiteral("VT4"));
                break;
            case Elsewhere::TypesSameLine:
                other.type(QStringLiteral("VT2"), QStringLiteral("5"));
                break;
            case Elsewhere::AddsSameLineAgain:
                other.remove(QStringLiteral("VT2"));
                other.add(QStringLiteral("VT2"));
                other.type(QStringLiteral("VT2"), QStringLiteral("4"));
                break;
            case Elsewhere::Discounts:
                other.type(QStringLiteral("VT3"), QStringLiteral("10"), "GIAM_GIA");
                break;
            }
            other.save();
            QCOMPARE(boxes.texts(), QStringList());
        }
        const QString kept = stored(d).lines;

        here.type(QStringLiteral("VT2"), QStringLiteral("6"));
        here.save();
        QCOMPARE(boxes.count(), 1);
        const QString said = boxes.lastText();
        QVERIFY2(said.contains(QStringLiteral("mở lại phiếu")), qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral("Chưa có gì của phiếu được lưu.")), qPrintable(said));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, kept);
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = false;
        QVERIFY2(here.shown(&pending).contains(QStringLiteral("VT2=6")), qPrintable(here.shown(&pending)));
        QVERIFY(pending);
        // Saved again, it is refused again: nothing of it goes over the
        // other's save.
        boxes.clear();
        here.save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(stored(d).lines, kept);
    }

    void heldSessionAfterALostCommit_data() { docRows(kOrders); }

    // A save whose COMMIT never reaches the server while the program's side
    // of the connection is cut and the server keeps the session (a PC that
    // lost its power, a cable pulled): the server holds that session's
    // transaction, its mark and its rows. Meanwhile another clerk's save of
    // another document is not held up by it; and once the road is back, the
    // next save reads the first one's outcome exactly within a short while
    // (the old session ended on the server), stores what the clerk sees and
    // the window closes without a question.
    void heldSessionAfterALostCommit()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("2"));
        m_proxy->holdAtCommit(true);
        here.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        m_proxy->back();
        boxes.clear();

        // The program's connection on a new session (the held one is not
        // it any more), whose own wait for a row is raised from the
        // program's few seconds to the server's 50: whatever waits on the
        // held session's rows here (a sweep of old marks at every save, a
        // read of the outcome without its own short bound) then shows as
        // most of a minute, far from the fraction of a second these saves
        // take on a busy machine, and the bounds below tell them apart
        // without resting on the machine's speed.
        QVERIFY(Sql::value(QStringLiteral("SELECT 1")).isValid());
        QVERIFY(Sql::exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 50")));

        // Another clerk's new document beside the held session: it waits
        // for nothing the held session holds.
        QElapsedTimer took;
        took.start();
        const QString other = savedDocument(Doc::PartsSale, {QStringLiteral("VT5")}, boxes, "PHIEUBANVTID");
        const qint64 otherTook = took.elapsed();
        QVERIFY(!other.isEmpty());
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY2(otherTook < 10000, qPrintable(QString::number(otherTook)));
        // Another program's new document of the kind keyed just before the
        // held one, where a lock of the held key with the gap before it
        // would hold it up: stored at once, its own wait for a row cut to
        // 1 s.
        QCOMPARE(openOwn(QLatin1String(kOtherProgram)), QString());
        QSqlQuery otherProgram(QSqlDatabase::database(QLatin1String(kOtherProgram), false));
        QVERIFY(otherProgram.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")));
        QVERIFY(otherProgram.prepare(QStringLiteral("INSERT INTO %1 (%2, SOPHIEUID) VALUES (?, 'KHAC-1')")
                                         .arg(QLatin1String(d.header), QLatin1String(d.key))));
        otherProgram.addBindValue(key.left(key.size() - 1));
        QVERIFY2(otherProgram.exec(), qPrintable(otherProgram.lastError().text()));
        QVERIFY(otherProgram.exec(
            QStringLiteral("DELETE FROM %1 WHERE SOPHIEUID = 'KHAC-1'").arg(QLatin1String(d.header))));
        otherProgram = QSqlQuery();

        // The owed outcome read within its own bound: one wait of 2 s for
        // the held mark, as the server counts it, then the held session is
        // ended. A wait the server let run much longer than the bound shows
        // here, whatever the machine's load.
        took.restart();
        MarkReadWatch watch(QSqlDatabase::database().databaseName());
        here.save();
        const qint64 hereTook = took.elapsed();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY2(watch.reads() == 1, qPrintable(QString::number(watch.reads())));
        QVERIFY2(watch.longestMs() < 3500, qPrintable(QString::number(watch.longestMs())));
        QVERIFY2(hereTook < 15000, qPrintable(QString::number(hereTook)));
        // All on the session whose wait was raised.
        QCOMPARE(Sql::value(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), 50);
        Stored s = stored(d);
        QVERIFY2(s.lines.contains(QStringLiteral("VT1=2 VT2=1")), qPrintable(s.lines));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        bool pending = true;
        QCOMPARE(here.shown(&pending), QStringLiteral("VT1=2 VT2=1"));
        QVERIFY(!pending);
        QVERIFY(here.close());
        QCOMPARE(boxes.texts(), QStringList());
    }

    void completionAnswerLost_data() { docRows(kOrders); }

    // An order's completion whose answer is lost, the server out of reach
    // right after: whether it is stored cannot be read, and the window stays
    // open to edits. A line added then, and the save: the completion is
    // found stored, the window takes it over (it saves no more) and the save
    // is refused in one box that says so. The order stays completed with
    // the line it was completed with; never written back as open.
    void completionAnswerLost()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        // The line left on the customer's credit: nothing to issue first.
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE %1 SET IS_NO_KHACH = 1").arg(QLatin1String(d.lines))},
                              QLatin1String(kCheck)),
                 QString());
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        m_proxy->dropAfterCommit(true);
        here.press(Doc(doc) == Doc::Repair ? "on_pushButtonHoanTat_clicked" : "on_pushButtonHoanThanh_clicked");
        QVERIFY(m_proxy->fired());
        // "Có!" to the question, then the outcome not known.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        const QString state = QStringLiteral("SELECT HOAN_TAT FROM %1").arg(QLatin1String(d.header));
        QCOMPARE(checkedValue(state).toInt(), 1);
        m_proxy->back();
        boxes.clear();

        here.add(QStringLiteral("VT2"));
        here.save();
        QCOMPARE(checkedValue(state).toInt(), 1);
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1"));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("phiếu đã được hoàn tất")), qPrintable(boxes.lastText()));
        boxes.clear();
        here.save();
        QCOMPARE(checkedValue(state).toInt(), 1);
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1"));
        QVERIFY(here.close());
    }

    void restartGivesTheNotedIdToAnother_data() { docRows(kOrders); }

    // A save stored while its answer was lost, then the server restarted
    // (on a server of the test's own): its ids begin again, and another
    // program's session is given the id the save's session had, in the
    // middle of a write; a third session locks the save's mark. The clerk's
    // next save ends no session (the other program's write commits
    // afterwards), says nothing and stores: the save before is read as
    // stored.
    void restartGivesTheNotedIdToAnother()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        m_route.reset();
        m_proxy.reset();
        QString error = ownServer(QStringLiteral("start"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        OnOwnServer own(m_ownServerDir->path());
        QVERIFY2(own.error().isEmpty(), qPrintable(own.error()));
        error = layDown();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(TestDb::clear({"PHIEN_BAN_PHIEU", "DAU_LUU"}), QString());

        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY2(!key.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        // The program's session comes after a few dozen others: after the
        // restart, its id is given again after as many.
        QCOMPARE(passSessionIds(40), QString());
        QSqlDatabase db = QSqlDatabase::database();
        QVERIFY(DQReconnect::reopen(db));
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("2"));
        const quint64 noted = DQReconnect::sessionId(db);
        QVERIFY(noted > 0);

        QSqlQuery otherProgram;
        QSqlQuery locker;
        {
            LostCommitAnswer lost(true);
            here.save();
            QVERIFY(lost.fired);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            QCOMPARE(ownServer(QStringLiteral("restart")), QString());
            closeTestConnections();
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=2 VT2=1"));

            error = sessionWithId(noted);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            otherProgram = QSqlQuery(QSqlDatabase::database(QLatin1String(kOtherProgram), false));
            QVERIFY(otherProgram.exec(QStringLiteral("START TRANSACTION")));
            QVERIFY2(otherProgram.exec(QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH-KHAC', "
                                                      "'Khách của chương trình khác')")),
                     qPrintable(otherProgram.lastError().text()));

            const QString mark = checkedValue(QStringLiteral("SELECT DAULUUID FROM PHIEN_BAN_PHIEU WHERE KHOA = '%1'")
                                                  .arg(key))
                                     .toString();
            locker = QSqlQuery(TestDb::open(QLatin1String(kRowLocker)));
            QVERIFY(locker.exec(QStringLiteral("START TRANSACTION")));
            QVERIFY(locker.prepare(QStringLiteral("SELECT * FROM DAU_LUU WHERE DAULUUID = ? FOR UPDATE")));
            locker.addBindValue(mark);
            QVERIFY2(locker.exec() && locker.next(), qPrintable(locker.lastError().text() + mark));
            lost.back();
        }

        boxes.clear();
        here.type(QStringLiteral("VT2"), QStringLiteral("3"));
        here.save();
        const qlonglong kills = killsSent();
        QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(kills, 0);
        // The other program's write goes on.
        QVERIFY2(otherProgram.exec(QStringLiteral("COMMIT")), qPrintable(otherProgram.lastError().text()));
        QCOMPARE(checkedValue(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID = 'KH-KHAC'")).toString(),
                 QStringLiteral("Khách của chương trình khác"));
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT2=3"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        otherProgram = QSqlQuery();
        locker = QSqlQuery();
    }

    void owedReadShowsBusyCursor_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("next save") << false;
        QTest::newRow("window closed") << true;
    }

    // The outcome of a save whose session the server still holds is read
    // (a wait of a few seconds) by the next save, or as the window closes:
    // a busy cursor shows meanwhile, and none is left after.
    void owedReadShowsBusyCursor()
    {
        QFETCH(bool, close);
        const DocTables d = tablesOf(Doc::PartsSale);
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc::PartsSale, {QStringLiteral("VT1")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc::PartsSale, key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("2"));
        m_proxy->holdAtCommit(true);
        here.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        m_proxy->back();
        boxes.clear();
        QVERIFY(!QGuiApplication::overrideCursor());

        MarkReadWatch watch(QSqlDatabase::database().databaseName());
        if (close) {
            // Not stored: the clerk stays with the edits.
            boxes.answers << 1;
            here.close();
        } else {
            here.save();
        }
        QCOMPARE(watch.busy(), 1);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void heldNewDocumentHoldsNoNumber_data() { everyDocRows(); }

    // A new document's save whose COMMIT never reaches the server while the
    // server keeps the session (a PC gone): its number is held by that
    // session. The data as a clerk finds it: a document of the kind stored
    // before and deleted since (by hand), while a long read of another
    // program (a report, a backup) keeps the server from clearing the
    // deleted rows away, so the held save takes the deleted one's number.
    // Another clerk's new document of the same kind is stored at once under
    // the number after it, without a box and without waiting on anything the
    // held session holds: its session's wait for a row is cut to 1 s, which
    // such a wait (5 s in the program) would run out and refuse. The held
    // one, once back, is read as before (not stored) and its next save
    // stores it under its own number.
    void heldNewDocumentHoldsNoNumber()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString seed = savedDocument(Doc(doc), {QStringLiteral("VT2")}, boxes, "SOPHIEUID");
        QVERIFY2(!seed.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        QSqlQuery longRead(TestDb::open(QLatin1String(kRowLocker)));
        QVERIFY(longRead.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT")));
        // Ended whatever becomes of the row.
        const auto endRead = qScopeGuard([&longRead] { longRead.exec(QStringLiteral("ROLLBACK")); });
        QVERIFY(TestDb::open(QLatin1String(kCheck)).isOpen());
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM %1 WHERE SOPHIEUID = '%2'").arg(QLatin1String(d.header), seed),
                               QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.lines))},
                              QLatin1String(kCheck)),
                 QString());

        Window held{Doc(doc)};
        QVERIFY(held.ready());
        held.add(QStringLiteral("VT1"));
        m_proxy->holdAtCommit(true);
        held.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        m_proxy->back();
        boxes.clear();

        // The program's connection on a new session, whose wait for a row
        // is cut short.
        QVERIFY(Sql::value(QStringLiteral("SELECT 1")).isValid());
        QVERIFY(Sql::exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")));
        {
            Window another{Doc(doc)};
            QVERIFY(another.ready());
            another.add(QStringLiteral("VT5"));
            another.save();
        }
        QCOMPARE(Sql::value(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), 1);
        // Told at most that its number is not the one shown.
        for (const Notifier::Notice &n : qAsConst(boxes.notices))
            QVERIFY2(n.icon == QMessageBox::Information, qPrintable(n.text));
        const QString other = documentOf(d, QStringLiteral("VT5"), "SOPHIEUID");
        QCOMPARE(other, followingNumber(seed));

        boxes.clear();
        held.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(documentOf(d, QStringLiteral("VT1"), "SOPHIEUID"), seed);
        const Stored s = stored(d);
        QCOMPARE(s.documents, 2);
        QCOMPARE(s.lines, QStringLiteral("VT1=1 VT5=1"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
    }

    // Another clerk's session holds a line of the document (its save under
    // way): this window's save waits a few seconds, not the server's 50,
    // then says another user is changing the same data and stores nothing;
    // once the other lets go, the next save stores it.
    void saveWaitsForAnotherClerksLock()
    {
        const DocTables d = tablesOf(Doc::PartsSale);
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc::PartsSale, {QStringLiteral("VT1")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc::PartsSale, key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("3"));
        QSqlQuery holder(TestDb::open(QLatin1String(kCheck)));
        QVERIFY(holder.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(holder.exec(QStringLiteral("SELECT * FROM PHIEN_BAN_PHIEU FOR UPDATE")));
        QElapsedTimer took;
        took.start();
        here.save();
        const qint64 waited = took.elapsed();
        QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("người dùng khác")), qPrintable(boxes.lastText()));
        QVERIFY2(boxes.lastText().endsWith(PhieuChung::chuaLuuGi()), qPrintable(boxes.lastText()));
        QVERIFY2(waited < 40000, qPrintable(QString::number(waited)));
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1"));
        boxes.clear();
        here.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=3"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
    }

    void storedMarkBeforeItsCheck_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<bool>("locked");
        QTest::newRow("parts sale, mark deleted") << int(Doc::PartsSale) << false;
        QTest::newRow("parts sale, mark locked by another session") << int(Doc::PartsSale) << true;
        QTest::newRow("repair order, mark locked by another session") << int(Doc::Repair) << true;
    }

    // A save stored while its answer was lost (the server out of reach for
    // a while); before the next save reads it, its mark is gone (deleted by
    // hand, or swept as old by a server clock moved on), or another session
    // locks it (as an administrator's statement or a tool may). The next
    // save ends no session, says nothing and stores, blaming no other
    // window: the save before is read as stored, from the document's version
    // or, at once, from its mark.
    void storedMarkBeforeItsCheck()
    {
        QFETCH(int, doc);
        QFETCH(bool, locked);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc(doc), key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("2"));
        dropCommit(true, true);
        here.save();
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        m_proxy->back();

        QSqlQuery locker;
        if (locked) {
            const QString mark = checkedValue(QStringLiteral("SELECT DAULUUID FROM PHIEN_BAN_PHIEU WHERE BANG = '%1' "
                                                             "AND KHOA = '%2'")
                                                  .arg(QLatin1String(d.header), key))
                                     .toString();
            locker = QSqlQuery(TestDb::open(QLatin1String(kRowLocker)));
            QVERIFY(locker.exec(QStringLiteral("START TRANSACTION")));
            QVERIFY(locker.prepare(QStringLiteral("SELECT * FROM DAU_LUU WHERE DAULUUID = ? FOR UPDATE")));
            locker.addBindValue(mark);
            QVERIFY2(locker.exec() && locker.next(), qPrintable(locker.lastError().text() + mark));
        } else {
            QVERIFY(TestDb::open(QLatin1String(kCheck)).isOpen());
            QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM DAU_LUU")}, QLatin1String(kCheck)), QString());
        }

        boxes.clear();
        here.type(QStringLiteral("VT2"), QStringLiteral("4"));
        here.save();
        const qlonglong kills = killsSent();
        if (locked)
            QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(kills, 0);
        const Stored s = stored(d);
        QCOMPARE(s.documents, 1);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT2=4"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
    }

    void newDocumentMarkGoneChangedElsewhere_data() { everyDocRows(); }

    // A new document stored by a save whose answer was lost; its mark gone
    // (deleted by hand, or swept as old) and the document changed by
    // another clerk before this window's next save. The document is known
    // stored by its key: the next save is refused as one of a document
    // changed elsewhere, and nothing is inserted a second time.
    void newDocumentMarkGoneChangedElsewhere()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        Window here{Doc(doc)};
        QVERIFY(here.ready());
        here.add(QStringLiteral("VT1"));
        here.add(QStringLiteral("VT2"));
        dropCommit(true, true);
        here.save();
        QCOMPARE(boxes.count(), 1);
        m_proxy->back();
        QVERIFY(TestDb::open(QLatin1String(kCheck)).isOpen());
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM DAU_LUU")}, QLatin1String(kCheck)), QString());
        const QString key = documentOf(d, QStringLiteral("VT1"), d.key);
        QVERIFY(!key.isEmpty());
        boxes.clear();
        {
            Window other{Doc(doc), key};
            QVERIFY(other.ready());
            other.type(QStringLiteral("VT2"), QStringLiteral("5"));
            other.save();
            QCOMPARE(boxes.texts(), QStringList());
        }
        const QString kept = stored(d).lines;
        QCOMPARE(kept, QStringLiteral("VT1=1 VT2=5"));

        for (int press = 0; press < 2; ++press) {
            boxes.clear();
            here.type(QStringLiteral("VT1"), QStringLiteral("3"));
            here.save();
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(QStringLiteral("mở lại phiếu")), qPrintable(boxes.lastText()));
            QVERIFY2(boxes.lastText().endsWith(QStringLiteral("Chưa có gì của phiếu được lưu.")),
                     qPrintable(boxes.lastText()));
            const Stored s = stored(d);
            QCOMPARE(s.documents, 1);
            QCOMPARE(s.lines, kept);
            QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
        }
    }

    void commissionProposalAroundALostAnswer_data()
    {
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<bool>("markGone");
        QTest::newRow("stored") << true << false;
        QTest::newRow("stored, its mark gone") << true << true;
        QTest::newRow("not stored") << false << false;
    }

    // A new commission proposal whose save's COMMIT answer is lost with the
    // server out of reach: the clerk is told that it is not known yet; once
    // back, the next press reads it exactly: stored, the proposal is
    // updated with what the form holds now (also when its mark is gone
    // meanwhile, deleted by hand or swept as old: the proposal stored under
    // the fresh key its save inserted it with tells); not stored, it is
    // stored now. One proposal either way, no duplicate refused, and the
    // dialog closes.
    void commissionProposalAroundALostAnswer()
    {
        QFETCH(bool, reaches);
        QFETCH(bool, markGone);
        QCOMPARE(TestDb::clear({"PHIEU_DX_CHI_HOA_HONG"}), QString());
        NoticeRecorder boxes;
        DV_PhieuDXHoaHong dlg{QString(), 0};
        dlg.show();
        auto *nguoiNhan = dlg.findChild<QLineEdit *>(QStringLiteral("lineEditTenNguoiNhan"));
        QVERIFY(nguoiNhan);
        nguoiNhan->setText(QStringLiteral("Nguyễn Văn Nhận"));
        dropCommit(reaches, true);
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_buttonBox_accepted"));
        QVERIFY(m_proxy->fired());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        QVERIFY(dlg.isVisible());
        m_proxy->back();
        if (markGone) {
            QVERIFY(TestDb::open(QLatin1String(kCheck)).isOpen());
            QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM DAU_LUU")}, QLatin1String(kCheck)), QString());
        }

        boxes.clear();
        nguoiNhan->setText(QStringLiteral("Trần Thị Nhận"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_buttonBox_accepted"));
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(checkedValue(QStringLiteral("SELECT COUNT(*) FROM PHIEU_DX_CHI_HOA_HONG")).toInt(), 1);
        QCOMPARE(checkedValue(QStringLiteral("SELECT KHACH_HANG FROM PHIEU_DX_CHI_HOA_HONG")).toString(),
                 QStringLiteral("Trần Thị Nhận"));
    }

    // A stored commission proposal opened again, its recipient typed anew;
    // its save is refused while another clerk's session holds the proposal:
    // Cancel then asks before the typed edits go, every time ("Ở lại phiếu"
    // keeps the dialog and what is typed, "Bỏ thay đổi" closes it, nothing
    // stored).
    void commissionProposalClosedAfterARefusal()
    {
        QCOMPARE(TestDb::clear({"PHIEU_DX_CHI_HOA_HONG"}), QString());
        NoticeRecorder boxes;
        {
            DV_PhieuDXHoaHong moi{QString(), 0};
            moi.show();
            moi.findChild<QLineEdit *>(QStringLiteral("lineEditTenNguoiNhan"))->setText(QStringLiteral("Nguyễn Văn Nhận"));
            QVERIFY(QMetaObject::invokeMethod(&moi, "on_buttonBox_accepted"));
            QCOMPARE(boxes.texts(), QStringList());
        }
        const QString key = checkedValue(QStringLiteral("SELECT PHIEUDEXUATHHID FROM PHIEU_DX_CHI_HOA_HONG")).toString();
        DV_PhieuDXHoaHong dlg{key, 1};
        dlg.show();
        auto *nguoiNhan = dlg.findChild<QLineEdit *>(QStringLiteral("lineEditTenNguoiNhan"));
        QVERIFY(nguoiNhan);
        nguoiNhan->setText(QStringLiteral("Trần Thị Nhận"));
        QSqlQuery holder(TestDb::open(QLatin1String(kCheck)));
        QVERIFY(holder.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(holder.exec(QStringLiteral("SELECT * FROM PHIEU_DX_CHI_HOA_HONG FOR UPDATE")));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_buttonBox_accepted"));
        QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("cùng lúc")), qPrintable(boxes.lastText()));
        QVERIFY(dlg.isVisible());

        auto *huy = dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        QVERIFY(huy);
        boxes.clear();
        boxes.buttonTexts << kStay;
        huy->click();
        QVERIFY(dlg.isVisible());
        QString asked = askedBeforeLosing(boxes, QString());
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QCOMPARE(nguoiNhan->text(), QStringLiteral("Trần Thị Nhận"));
        boxes.clear();
        boxes.buttonTexts << kGiveUp;
        huy->click();
        QVERIFY(!dlg.isVisible());
        asked = askedBeforeLosing(boxes, QString());
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QCOMPARE(checkedValue(QStringLiteral("SELECT KHACH_HANG FROM PHIEU_DX_CHI_HOA_HONG")).toString(),
                 QStringLiteral("Nguyễn Văn Nhận"));
    }

    void nothingToSaveSendsNothing_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("parts sale") << int(Doc::PartsSale);
        QTest::newRow("repair order") << int(Doc::Repair);
        QTest::newRow("stock receipt") << int(Doc::Receipt);
        QTest::newRow("service quotation") << int(Doc::Quotation);
    }

    // A stored document saved with nothing changed (reopened, or just
    // saved) writes nothing: its version and the marks stay as they were;
    // one edit is written, once.
    void nothingToSaveSendsNothing()
    {
        QFETCH(int, doc);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        const auto version = [&] {
            return checkedValue(QStringLiteral("SELECT COALESCE(MAX(PHIEN_BAN), 0) FROM PHIEN_BAN_PHIEU WHERE KHOA = '%1'")
                                    .arg(key))
                .toLongLong();
        };
        const auto marks = [] { return checkedValue(QStringLiteral("SELECT COUNT(*) FROM DAU_LUU")).toInt(); };
        const qint64 v0 = version();
        const int m0 = marks();
        Window w{Doc(doc), key};
        QVERIFY(w.ready());
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(version(), v0);
        QCOMPARE(marks(), m0);
        w.type(QStringLiteral("VT1"), QStringLiteral("3"));
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(version(), v0 + 1);
        QCOMPARE(marks(), m0 + 1);
        w.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(version(), v0 + 1);
        QCOMPARE(marks(), m0 + 1);
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=3 VT2=1"));
    }

    // ---- writes of an order outside its window's save --------------------

    void invoiceNumberBesideTheOrder_data()
    {
        docRows(kOrders, "changedFirst", "unchanged", "changed in a window after the dialog opened");
    }

    // An order saved with two lines; the invoice-number dialog opened on it.
    // Another window of the order changes a quantity and saves before the
    // number is confirmed: the dialog is refused in the box that says the
    // order changed elsewhere, writes nothing and stays open; the stored
    // total is still its lines'. Unchanged: the number and date alone are
    // stored; a window of the order opened before is refused on its next
    // save (it read the order before the number was written), its order's
    // total and lines as they were; one opened after saves, the number kept.
    void invoiceNumberBesideTheOrder()
    {
        QFETCH(int, doc);
        QFETCH(bool, changedFirst);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        std::unique_ptr<Window> before;
        if (!changedFirst) {
            before.reset(new Window{Doc(doc), key});
            QVERIFY(before->ready());
        }
        DV_XuatHoaDonChoPhieu dlg(key, Doc(doc) == Doc::Repair);
        dlg.show();
        if (changedFirst) {
            Window other{Doc(doc), key};
            QVERIFY(other.ready());
            other.type(QStringLiteral("VT1"), QStringLiteral("5"));
            other.save();
            QCOMPARE(boxes.texts(), QStringList());
        }
        const QString kept = stored(d).lines;
        dlg.findChild<QLineEdit *>(QStringLiteral("lineEditSoHd"))->setText(QStringLiteral("HD0077"));
        dlg.findChild<QDateEdit *>(QStringLiteral("dateEditNgayTrenHD"))->setDate(QDate(2026, 12, 3));
        dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
        const QString number = QStringLiteral("SELECT CONCAT(COALESCE(HDID, '-'), ' ', COALESCE(NGAY_XUAT_HOA_DON, '-')) "
                                              "FROM %1")
                                   .arg(QLatin1String(d.header));
        if (changedFirst) {
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(QStringLiteral("Phiếu đã được sửa ở một cửa sổ khác")),
                     qPrintable(boxes.lastText()));
            QVERIFY(dlg.isVisible());
            QCOMPARE(checkedValue(number).toString(), QStringLiteral("- -"));
            QCOMPARE(stored(d).lines, kept);
            QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
            return;
        }
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(checkedValue(number).toString(), QStringLiteral("HD0077 2026-12-03"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));

        before->type(QStringLiteral("VT2"), QStringLiteral("4"));
        before->save();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("mở lại phiếu")), qPrintable(boxes.lastText()));
        QCOMPARE(stored(d).lines, kept);
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
        QCOMPARE(checkedValue(number).toString(), QStringLiteral("HD0077 2026-12-03"));

        boxes.clear();
        Window after{Doc(doc), key};
        QVERIFY(after.ready());
        after.type(QStringLiteral("VT2"), QStringLiteral("4"));
        after.save();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(d).lines, QStringLiteral("VT1=1 VT2=4"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
        QCOMPARE(checkedValue(number).toString(), QStringLiteral("HD0077 2026-12-03"));
    }

    void creditMarkBesideTheOrder_data()
    {
        docRows(kOrders, "markFirst", "the window saves, then the mark", "marked on credit, then the window saves");
    }

    // A stored order open in its window and in the credit dialog (another
    // document's window, which read the order when the clerk typed its
    // number). The one that writes second wrote over nothing: it is refused
    // in the box that says the order changed elsewhere, and nothing of it is
    // stored; the first one's write stays, the total its lines'.
    void creditMarkBesideTheOrder()
    {
        QFETCH(int, doc);
        QFETCH(bool, markFirst);
        const DocTables d = tablesOf(Doc(doc));
        NoticeRecorder boxes;
        const QString number =
            savedDocument(Doc(doc), {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, "SOPHIEUID");
        QVERIFY(!number.isEmpty());
        const QString key = documentOf(d, QStringLiteral("VT1"), d.key);
        Window order{Doc(doc), key};
        QVERIFY(order.ready());
        DV_XuatTamNoKhach credit{QString()};
        credit.findChild<QLineEdit *>(QStringLiteral("lineEditMaPhieu"))->setText(number);
        QVERIFY(QMetaObject::invokeMethod(&credit, "on_lineEditMaPhieu_returnPressed"));
        auto *list = qobject_cast<QSqlQueryModel *>(credit.findChild<QTableView *>(QStringLiteral("tableView"))->model());
        QVERIFY(list);
        int row = -1;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->index(r, 0).data().toString() == QLatin1String("VT2"))
                row = r;
        QVERIFY(row >= 0);
        const QString onCredit = QStringLiteral("SELECT COALESCE(SUM(IS_NO_KHACH), 0) FROM %1 WHERE VTPTID = 'VT2'")
                                     .arg(QLatin1String(d.lines));
        const auto mark = [&] {
            QVERIFY(QMetaObject::invokeMethod(&credit, "nhanDuLieuTuCheckBox", Q_ARG(int, row), Q_ARG(int, 6)));
        };
        order.type(QStringLiteral("VT1"), QStringLiteral("3"));
        if (markFirst) {
            mark();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(checkedValue(onCredit).toInt(), 1);
            order.save();
        } else {
            order.save();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(stored(d).lines, QStringLiteral("VT1=3 VT2=1"));
            mark();
        }
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
        QCOMPARE(checkedValue(onCredit).toInt(), markFirst ? 1 : 0);
        QCOMPARE(stored(d).lines, markFirst ? QStringLiteral("VT1=1 VT2=1") : QStringLiteral("VT1=3 VT2=1"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
    }

    void completionUndoneFromTheRegister_data()
    {
        QTest::addColumn<bool>("numberMeanwhile");
        QTest::newRow("order unchanged") << false;
        QTest::newRow("an invoice number stored while the clerk is asked") << true;
    }

    // A completed parts sale in the register of completed orders; the clerk
    // undoes its completion. Unchanged, it is undone. When the order is
    // written elsewhere between the clerk's double-click and the answer (an
    // invoice number stored by the dialog of another register), the undo is
    // refused in the box that says the order changed elsewhere: the order
    // stays completed, the number stays.
    void completionUndoneFromTheRegister()
    {
        QFETCH(bool, numberMeanwhile);
        const DocTables d = tablesOf(Doc::PartsSale);
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc::PartsSale, {QStringLiteral("VT1")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET HOAN_TAT = 1")}, QLatin1String(kCheck)),
                 QString());
        TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), true);
        DV_HoSoPhieuDaHoanTat completed;
        TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), false);
        QSqlQueryModel *list = completed.modelPhieuBanVt();
        QCOMPARE(list->rowCount(), 1);
        std::unique_ptr<DV_XuatHoaDonChoPhieu> invoice;
        if (numberMeanwhile) {
            // Stored while the question is on screen.
            invoice.reset(new DV_XuatHoaDonChoPhieu(key, false));
            QTimer::singleShot(0, invoice.get(), [&invoice] {
                invoice->findChild<QLineEdit *>(QStringLiteral("lineEditSoHd"))->setText(QStringLiteral("HD0078"));
                invoice->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Save)
                    ->click();
            });
        }
        completed.on_tableViewPhieuBanVt_doubleClicked(list->index(0, 1));
        const QString state = QStringLiteral("SELECT CONCAT(HOAN_TAT, ' ', COALESCE(HDID, '-')) FROM PHIEU_BAN_VT");
        if (!numberMeanwhile) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(checkedValue(state).toString(), QStringLiteral("0 -"));
            return;
        }
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
        QCOMPARE(checkedValue(state).toString(), QStringLiteral("1 HD0078"));
        QCOMPARE(stored(d).totalAgainstLines, QStringLiteral("equal"));
    }
};

QTEST_MAIN(TestSavesAfterLoss)
#include "tst_saves_after_loss.moc"

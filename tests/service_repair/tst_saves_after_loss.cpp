// Saves of the service documents whose header and lines go together, around
// a lost connection: the server gone while a save writes its lines, then
// lines added, edited and removed before the next one; a COMMIT the server
// took whose answer was lost, found stored at once or by the next save, or
// found not stored. Whatever happened, every line the clerk sees is stored
// once, no line the clerk kept is deleted, the document is stored once under
// its number, its total is the sum of its stored lines, and the grid shows
// the stored lines afterwards. Nothing the clerk is shown carries the
// driver's English.

#include "celltyping.h"
#include "dataaccess.h"
#include "dropproxy.h"
#include "dv_baogia.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieuchung.h"
#include "dv_phieudxhoahong.h"
#include "dv_phieunhap.h"
#include "dv_phieuxuat.h"
#include "dv_phieusc.h"
#include "gridformat.h"
#include "lostcommitanswer.h"
#include "noticerecorder.h"
#include "pendingwrite.h"
#include "repairfixture.h"
#include "servergoneduring.h"

#include <dqreconnect.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

#include <memory>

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

    // Another stored document typed into "Số phiếu", then Enter.
    void openNumber(const QString &number)
    {
        auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("lineEditSoPhieu"));
        QVERIFY(field);
        field->setText(number);
        QCoreApplication::processEvents();
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "on_lineEditSoPhieu_returnPressed"));
    }

    // What "Số phiếu" shows.
    QString numberField() const
    {
        auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("lineEditSoPhieu"));
        return field ? field->text() : QStringLiteral("(no field)");
    }

    // The window's close button; true when it closed.
    bool close()
    {
        QCoreApplication::processEvents();
        return m_window->close();
    }
    bool visible() const { return m_window->isVisible(); }

    // A press of the save button: an action of its own.
    void save()
    {
        QCoreApplication::processEvents();
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "on_pushButtonUpdate_clicked"));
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

} // namespace SavesAfterLoss

using namespace SavesAfterLoss;

class TestSavesAfterLoss : public QObject
{
    Q_OBJECT

    std::unique_ptr<DropProxy> m_proxy;
    std::unique_ptr<ThroughProxy> m_route;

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
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // The program's connection goes through a proxy that drops it where
        // a row says, as a network fault would.
        m_proxy.reset(new DropProxy);
        QVERIFY2(m_proxy->listening(), qPrintable(m_proxy->error()));
        m_route.reset(new ThroughProxy(*m_proxy));
        QVERIFY2(m_route->opened(), qPrintable(m_route->error()));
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

    void closedWhileOwed_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("parts sale") << int(Doc::PartsSale);
        QTest::newRow("repair order") << int(Doc::Repair);
        QTest::newRow("service quotation") << int(Doc::Quotation);
        QTest::newRow("stock receipt") << int(Doc::Receipt);
        QTest::newRow("stock issue") << int(Doc::Issue);
        QTest::newRow("reserve request") << int(Doc::Reserve);
    }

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

    void rereadFailsAfterAGoodCommit_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("stock receipt") << int(Doc::Receipt);
        QTest::newRow("stock issue") << int(Doc::Issue);
        QTest::newRow("reserve request") << int(Doc::Reserve);
        QTest::newRow("parts sale") << int(Doc::PartsSale);
        QTest::newRow("repair order") << int(Doc::Repair);
        QTest::newRow("service quotation") << int(Doc::Quotation);
    }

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

    void heldSessionAfterALostCommit_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("parts sale") << int(Doc::PartsSale);
        QTest::newRow("repair order") << int(Doc::Repair);
    }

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

        // The owed outcome read within its own bound: at most three waits of
        // 2 s for the held mark, the held session ended after the first.
        took.restart();
        here.save();
        const qint64 hereTook = took.elapsed();
        QCOMPARE(boxes.texts(), QStringList());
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

    // The mark of a save whose answer was lost is gone before it is read
    // (deleted by hand, or swept as old by a server clock moved on): the
    // document's version tells that the save is stored, and the next save
    // goes on from it, blaming no other window.
    void markGoneBeforeItsCheck()
    {
        const DocTables d = tablesOf(Doc::PartsSale);
        NoticeRecorder boxes;
        const QString key = savedDocument(Doc::PartsSale, {QStringLiteral("VT1"), QStringLiteral("VT2")}, boxes, d.key);
        QVERIFY(!key.isEmpty());
        Window here{Doc::PartsSale, key};
        QVERIFY(here.ready());
        here.type(QStringLiteral("VT1"), QStringLiteral("2"));
        dropCommit(true, true);
        here.save();
        QCOMPARE(boxes.count(), 1);
        m_proxy->back();
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM DAU_LUU")}, QLatin1String(kCheck)), QString());
        boxes.clear();
        here.type(QStringLiteral("VT2"), QStringLiteral("4"));
        here.save();
        QCOMPARE(boxes.texts(), QStringList());
        const Stored s = stored(d);
        QCOMPARE(s.lines, QStringLiteral("VT1=2 VT2=4"));
        QCOMPARE(s.totalAgainstLines, QStringLiteral("equal"));
    }

    void commissionProposalAroundALostAnswer_data()
    {
        QTest::addColumn<bool>("reaches");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }

    // A new commission proposal whose save's COMMIT answer is lost with the
    // server out of reach: the clerk is told that it is not known yet; once
    // back, the next press reads it exactly: stored, the proposal is
    // updated with what the form holds now; not stored, it is stored now.
    // One proposal either way, no duplicate refused, and the dialog closes.
    void commissionProposalAroundALostAnswer()
    {
        QFETCH(bool, reaches);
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

        boxes.clear();
        nguoiNhan->setText(QStringLiteral("Trần Thị Nhận"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_buttonBox_accepted"));
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(checkedValue(QStringLiteral("SELECT COUNT(*) FROM PHIEU_DX_CHI_HOA_HONG")).toInt(), 1);
        QCOMPARE(checkedValue(QStringLiteral("SELECT KHACH_HANG FROM PHIEU_DX_CHI_HOA_HONG")).toString(),
                 QStringLiteral("Trần Thị Nhận"));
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
};

QTEST_MAIN(TestSavesAfterLoss)
#include "tst_saves_after_loss.moc"

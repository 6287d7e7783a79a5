// The desks at a firm's real size, each against a floor that does the same
// work with the least code: the payroll batch against hand-written statements
// prepared once, the payroll grid, the salary report and the service
// registers against a bare QSqlQueryModel on the same statement in a table
// view set up alike. A grid or register has two floors: a bare view sized to
// its contents (as the windows are: it measures every row) and a plain one
// (its sections keep their default width), so that neither ratio hides the
// cost of the other. The sides alternate (A B A B ..., after a warm-up) and
// the printed ratio is the median of the per-round ratios.
//
// Needs a database: the TORVO_DB_* variables of scripts/db.sh
// ("scripts/db.sh start DIR && . DIR/env"). Works in a database of its own,
// made afresh from db/schema.sql (TORVO_SCHEMA overrides the file).
//
// The attendance import reads the same workbook as the floor, which stores
// the same rows with one statement prepared once for reading and one for
// writing, in one transaction.
//
// "import-shapes" runs the attendance import on workbooks of hostile
// shapes (tests/support/workbookshapes.h) against opening the same workbook.
//
// "reports" reads the payroll lists of a period of 10,000 employees as the
// report engine does, with the time and the bytes held of each, against the
// bounds of a report's read (platform/report/lrlimits.h), and prints each to
// PDF once: its pages and time, against the bounds on a document's rows and
// pages.
//
// Usage: desk_bench [batch|grid|registers|import|import-shapes|reports ...] [--rounds N]
// ("grid" runs the payroll grid and the salary report.)
#include "bangcong.h"
#include "calendarstate.h"
#include "chamcong.h"
#include "dataaccess.h"
#include "dv_hosophieudahoantat.h"
#include "dv_hososuachua.h"
#include "baocaoluong.h"
#include "formquanlyluong.h"
#include "loginstate.h"
#include "lrdatamanager.h"
#include "lrlimits.h"
#include "lrreportrenderer.h"
#include "lrreporttemplate.h"
#include "notifier.h"
#include "phieuluong.h"
#include "benchstart.h"
#include "ratio.h"
#include "testdb.h"
#include "thamso.h"
#include "tinhluong.h"
#include "xlsxdocument.h"
#include "namedsheet.h"
#include "workbookshapes.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

#include <functional>

namespace {

// Shared by every print and by the notice handler set in main.
QTextStream out(stdout);
// Replaced by --rounds N in main before any bench runs. Each bench passes it as the number of
// rounds of its pair.
int rounds = 7;

// The period benched: payrollData makes KYID 2 January 2024 and KYID 1 December 2023, and puts the
// previous slips with withheld pay in KYID 1.
const int kKy = 2;
const int kKyTruoc = 1;

bool run(const QString &sql)
{
    // This file's stream goes to the shared helper, so a failing set-up statement is reported the
    // same way in every bench.
    return bench::run(out, sql);
}

// Inserts rows in blocks of 1,000 values lists.
bool insertRows(const QString &head, int n, const std::function<QString(int)> &row)
{
    // Example: n = 2,500 gives three statements of 1,000, 1,000 and 500 rows, and row(i) gets the
    // overall index. With n = 0 nothing runs and the result is true. The loop stops at the first
    // failing block; the blocks before it stay inserted.
    for (int start = 0; start < n; start += 1000) {
        QStringList values;
        for (int i = start; i < n && i < start + 1000; ++i)
            values << row(i);
        if (!run(head + values.join(QLatin1Char(','))))
            return false;
    }
    return true;
}

QString maNhanVien(int i)
{
    // Six zero-padded digits: 42 gives NV000042. The same code ties NHAN_VIEN, CHAMCONG, bonuses,
    // contracts and the workbook rows together.
    return QStringLiteral("NV%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Every pending event and paint, so that a view has sized its columns.
void settle()
{
    // Repeated because events handled in one pass can post further events, such as a layout or a
    // header resize.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void print(const QString &what, const char *floorName, const bench::Ratio &r)
{
    // The floor's median comes first and ours second. The ratio line ends with the lowest and
    // highest per-round ratios. The flush makes each result appear before the next, possibly long,
    // bench starts.
    out << what << Qt::endl;
    out << QString("  %1 %2 ms\n").arg(QLatin1String(floorName), -32).arg(r.medianA, 9, 'f', 1);
    out << QString("  %1 %2 ms   ratio %3 (rounds %4 .. %5)\n")
               .arg(QStringLiteral("ours"), -32)
               .arg(r.medianB, 9, 'f', 1)
               .arg(r.medianRatio, 0, 'f', 2)
               .arg(r.minRatio, 0, 'f', 2)
               .arg(r.maxRatio, 0, 'f', 2);
    out.flush();
}

// The same side against several floors, one ratio line per floor.
void print(const QString &what, const QStringList &floorNames, const std::vector<bench::Ratio> &r)
{
    // Each Ratio pairs one floor (medianA) with ours (medianB). Ours is printed once, taken from
    // the first ratio.
    out << what << Qt::endl;
    for (size_t k = 0; k < r.size(); ++k)
        out << QString("  %1 %2 ms   ratio %3 (rounds %4 .. %5)\n")
                   .arg(floorNames.value(int(k)), -32)
                   .arg(r[k].medianA, 9, 'f', 1)
                   .arg(r[k].medianRatio, 0, 'f', 2)
                   .arg(r[k].minRatio, 0, 'f', 2)
                   .arg(r[k].maxRatio, 0, 'f', 2);
    if (!r.empty())
        out << QString("  %1 %2 ms\n").arg(QStringLiteral("ours"), -32).arg(r[0].medianB, 9, 'f', 1);
    out.flush();
}

// The order matches the floors handed to againstFloors in benchGrid, benchSalaryReport and
// benchRegisters: sized first, plain second.
const QStringList kFloors = {QStringLiteral("bare view sized to contents"), QStringLiteral("bare plain view")};

// A bare view of its own over a plain query model, in a window of the given
// size; sized to contents or left plain.
struct BareGrid
{
    QWidget widget;
    QTableView *view;
    QSqlQueryModel model;

    // The view is a child of widget through the layout, so the widget owns it; the model is a
    // plain member.
    BareGrid(int width, int height)
    {
        widget.resize(width, height);
        auto *layout = new QVBoxLayout(&widget);
        view = new QTableView(&widget);
        layout->addWidget(view);
    }
    // Headers once, as the windows set them, then the view.
    void setUp(const QStringList &headers, bool sized, const QList<int> &hidden = {})
    {
        // QSqlQueryModel accepts a header only for a column its current query has, so callers run
        // the statement before setUp.
        for (int c = 0; c < headers.size(); ++c)
            model.setHeaderData(c, Qt::Horizontal, headers.at(c), Qt::EditRole);
        view->setModel(&model);
        for (int c : hidden)
            view->hideColumn(c);
        // ResizeToContents makes the header measure the cells of every row, which is the cost the
        // sized floor carries and the plain one does not.
        if (sized)
            view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        widget.show();
    }
    // The statement with its two values, as the windows run it.
    void run(const QString &sql, const QVariant &ky, const QVariant &phongBan)
    {
        // Binding is by position: the statement must have exactly two placeholders, the period
        // first and the department second, as the windows' statements do.
        QSqlQuery q;
        q.prepare(sql);
        q.addBindValue(ky);
        q.addBindValue(phongBan);
        q.exec();
        model.setQuery(q);
    }
};

// ---------------------------------------------------------------------------
// Payroll

bool clearPayroll()
{
    // Deletes the tables that refer to an employee before NHAN_VIEN, and NHAN_VIEN before CHUC_VU,
    // PHONG_BAN and KY. Stops at the first failing delete.
    for (const char *t : {"PHIEU_LUONG", "THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1", "HOP_DONG", "CHAMCONG", "NHAN_VIEN",
                          "CHUC_VU", "PHONG_BAN", "KY"})
        if (!run(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return true;
}

// n employees in `departments` departments, each with attendance of the
// period; every third with a bonus and an advance, every fifth with a
// contract starting in the window of the period and a slip of the previous
// period with withheld pay.
bool payrollData(int n, int departments)
{
    // Example for i = 7 with 10 departments: department PB00008 (7 % 10 + 1), position 2 (7 % 7 ==
    // 0), time pay 8,700,000, responsibility allowance 500,000, 3 in the family, account
    // 007100000007. Its attendance has 20 days, 1.0 overtime and the rice coupon (7 % 2).
    if (!clearPayroll())
        return false;
    QStringList pb;
    for (int d = 1; d <= departments; ++d)
        pb << QStringLiteral("('PB%1', 'Phòng %1')").arg(d, 5, 10, QLatin1Char('0'));
    // The && chain stops at the first failing statement and returns false, with the earlier
    // inserts kept.
    return run(QStringLiteral("INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES (1, 2023, 12, 'T12/2023'), "
                              "(2, 2024, 1, 'T1/2024')"))
           && run(QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ") + pb.join(','))
           && run(QStringLiteral("INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU) VALUES (1, 'Nhân viên'), (2, 'Tổ trưởng')"))
           && insertRows(QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, "
                                        "LUONG_CO_BAN, LUONG_THOI_GIAN, PHU_CAP_DOC_HAI, PHU_CAP_TRACH_NHIEM, "
                                        "PHU_CAP_XANG, SO_NGUOI_TRONG_GIA_DINH, TEN_NGAN_HANG, "
                                        "SO_TAI_KHOAN_NGAN_HANG) VALUES "),
                         n,
                         [departments](int i) {
                             return QStringLiteral("('%1', 'Nguyễn Văn Số %2', 'PB%3', %4, 5000000, %5, 200000, "
                                                   "%6, 300000, %7, 'Ngân hàng Á Châu', '0071%8')")
                                 .arg(maNhanVien(i))
                                 .arg(i)
                                 .arg(i % departments + 1, 5, 10, QLatin1Char('0'))
                                 .arg(i % 7 == 0 ? 2 : 1)
                                 .arg(8000000 + (i % 50) * 100000)
                                 .arg(i % 7 == 0 ? 500000 : 0)
                                 .arg(i % 4)
                                 .arg(i, 8, 10, QLatin1Char('0'));
                         })
           && insertRows(QStringLiteral("INSERT INTO CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, "
                                        "SO_NGAY_QUY_DINH, TONG_NGOAI_GIO, NG_CHIUTHUE, TRUC_NOI_BO_NGAY_THUONG, "
                                        "TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE, DUOC_HUONG_PHIEU_GAO, "
                                        "SO_NGAY_LAM_VIEC_HUONG_COM_TRUA) VALUES "),
                         n,
                         [](int i) {
                             return QStringLiteral("('%1', 2, %2, 26, %3, 0.5, 1, 0, 0, %4, 24)")
                                 .arg(maNhanVien(i))
                                 .arg(20 + i % 7)
                                 .arg(i % 5 * 0.5)
                                 .arg(i % 2);
                         })
           && insertRows(QStringLiteral("INSERT INTO THUONG (NHANVIENID, KYID, SO_TIEN) VALUES "), n / 3,
                         [](int i) { return QStringLiteral("('%1', 2, 250000)").arg(maNhanVien(i * 3)); })
           && insertRows(QStringLiteral("INSERT INTO TAM_UNG (NHANVIENID, KYID, SO_TIEN) VALUES "), n / 3,
                         [](int i) { return QStringLiteral("('%1', 2, 1000000)").arg(maNhanVien(i * 3)); })
           && insertRows(QStringLiteral("INSERT INTO HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY) VALUES "), n / 5,
                         [](int i) {
                             return QStringLiteral("('HD%1', '%2', '2024-02-01')").arg(i).arg(maNhanVien(i * 5));
                         })
           && insertRows(QStringLiteral("INSERT INTO PHIEU_LUONG (NHANVIENID, KYID, SO_TIEN_BI_GIAM) VALUES "), n / 5,
                         [](int i) { return QStringLiteral("('%1', 1, 100000)").arg(maNhanVien(i * 5)); });
}

// The 54 columns of a slip, in the order of the insert.
const char kCotPhieu[] =
    "NHANVIENID,KYID,NG_SN,NG_SNTTNCT,NG_LUONG,NG_LDTTNCT,PC_105LCB,PC_TLHDQT,PC_DOC_HAI,PHU_CAP_XANG,PC_TNHIEM,"
    "PC_KHAC,PC_CONG,TNB_NGAY_THUONG,TNB_CHU_NHAT,TNB_LE,THUONG_KK,THUONG_LE,TONG_THU_NHAP,CKGT_BH105LCB,"
    "CKGT_THUONG_LE,CKGT_TUD1,CKGT_TAM_UNG,CKGT_TTK,CKGT_TNCN,DUOC_LANH,TNCN_TNCTCGT,TNCN_GTGC_SN,TNCN_GTGC_TNDGT,"
    "TNCN_TINH_THUE,TNCN_PHAI_DONG,CHUC_VU,LUONG_CO_BAN,LUONG_THOI_GIAN,SO_NGAY_QUY_DINH,LUONG_THUC_TE,"
    "SO_NGUOI_TRONG_GIA_DINH,TEN_NHAN_VIEN,CHU_DE_PHIEU_LUONG,TONG_SO_NGAY_CONG,TNCN_10_PHAN_TRAM,"
    "BAO_HIEM_22_PHAN_TRAM,DUOC_HUONG_PHIEU_GAO,SN_TRUC_NGAY_THUONG,SN_TRUC_LE,SN_TRUC_CHU_NHAT,SO_NGAY_HUONG_COM,"
    "SO_TIEN_BI_GIAM,CHUA_TRA_SO_TIEN_BI_GIAM,SO_TIEN_MAC,SO_TAI_KHOAN_NGAN_HANG,TEN_NGAN_HANG,GHI_CHU,PHONG_BAN";

// The floor of the batch: the same selection, the same three reads per
// employee and the same insert, each statement prepared once, values read by
// position and the slip computed by the same formula.
int payrollFloor()
{
    // Selects employees with attendance in the period and no slip of it yet. Forward-only because
    // each result is read once, start to end.
    QSqlQuery chon;
    chon.setForwardOnly(true);
    chon.prepare(QStringLiteral(
        "select CHAMCONG.NHANVIENID from CHAMCONG where CHAMCONG.NHANVIENID not in "
        "(select NHANVIENID from PHIEU_LUONG where KYID = ?) and CHAMCONG.KYID = ?"));
    chon.addBindValue(kKy);
    chon.addBindValue(kKy);
    // -1 marks a failed floor, distinct from 0 slips made.
    if (!chon.exec()) {
        out << "selection failed: " << chon.lastError().text() << Qt::endl;
        return -1;
    }
    QStringList ids;
    while (chon.next())
        ids << chon.value(0).toString();

    QSqlQuery doc;
    doc.setForwardOnly(true);
    // The day counts are cast to DOUBLE in SQL. The four correlated sums are NULL for an employee
    // with no matching rows, and toInt then gives 0.
    doc.prepare(QStringLiteral(
        "select CAST(CHAMCONG.TONG_SO_NGAY_CONG AS DOUBLE), CAST(CHAMCONG.SO_NGAY_QUY_DINH AS DOUBLE), "
        "CAST(CHAMCONG.TONG_NGOAI_GIO AS DOUBLE), CAST(CHAMCONG.NG_CHIUTHUE AS DOUBLE), "
        "CAST(CHAMCONG.TRUC_NOI_BO_NGAY_THUONG AS DOUBLE), CAST(CHAMCONG.TRUC_NOI_BO_CHU_NHAT AS DOUBLE), "
        "CAST(CHAMCONG.TRUC_NOI_BO_LE AS DOUBLE), CHAMCONG.DUOC_HUONG_PHIEU_GAO, "
        "CAST(CHAMCONG.SO_NGAY_LAM_VIEC_HUONG_COM_TRUA AS DOUBLE), "
        "NHAN_VIEN.LUONG_CO_BAN, NHAN_VIEN.LUONG_THOI_GIAN, NHAN_VIEN.PHU_CAP_DOC_HAI, NHAN_VIEN.PHU_CAP_TRACH_NHIEM, "
        "NHAN_VIEN.SO_NGUOI_TRONG_GIA_DINH, NHAN_VIEN.PHU_CAP_XANG, NHAN_VIEN.HO_VA_TEN, NHAN_VIEN.TEN_NGAN_HANG, "
        "NHAN_VIEN.SO_TAI_KHOAN_NGAN_HANG, CHUC_VU.TEN_CHUC_VU, PHONG_BAN.TEN_PHONG_BAN, KY.DIEN_GIAI, KY.THANG, KY.NAM, "
        "(select sum(THUONG.SO_TIEN) from THUONG where THUONG.NHANVIENID = CHAMCONG.NHANVIENID and THUONG.KYID = "
        "CHAMCONG.KYID), "
        "(select sum(THUONG_LE.SO_TIEN) from THUONG_LE where THUONG_LE.NHANVIENID = CHAMCONG.NHANVIENID and "
        "THUONG_LE.KYID = CHAMCONG.KYID), "
        "(select sum(TAM_UNGD1.SO_TIEN) from TAM_UNGD1 where TAM_UNGD1.NHANVIENID = CHAMCONG.NHANVIENID and "
        "TAM_UNGD1.KYID = CHAMCONG.KYID), "
        "(select sum(TAM_UNG.SO_TIEN) from TAM_UNG where TAM_UNG.NHANVIENID = CHAMCONG.NHANVIENID and TAM_UNG.KYID = "
        "CHAMCONG.KYID) "
        "from CHAMCONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
        "left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID "
        "left join PHONG_BAN on PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID left join KY on KY.KYID = CHAMCONG.KYID "
        "where CHAMCONG.NHANVIENID = ? and CHAMCONG.KYID = ? limit 1"));
    QSqlQuery truoc;
    truoc.setForwardOnly(true);
    truoc.prepare(QStringLiteral("select CHUA_TRA_SO_TIEN_BI_GIAM,SO_TIEN_BI_GIAM from PHIEU_LUONG where KYID = ? "
                                 "and NHANVIENID = ?"));
    QSqlQuery hopDong;
    hopDong.setForwardOnly(true);
    hopDong.prepare(QStringLiteral("select TU_NGAY from HOP_DONG where TU_NGAY >= ? and TU_NGAY <= ? and "
                                   "NHANVIENID = ? order by TU_NGAY limit 1"));
    // 54 placeholders, one per name in kCotPhieu. The list v below must give the same number of
    // values, in the same order.
    QStringList dau;
    for (int i = 0; i < 54; ++i)
        dau << QStringLiteral("?");
    QSqlQuery them;
    them.prepare(QStringLiteral("INSERT INTO PHIEU_LUONG (") + QLatin1String(kCotPhieu) + QStringLiteral(") VALUES (")
                 + dau.join(',') + QLatin1Char(')'));
    // Built once, before the loop, from the global thamSo, which main fills before any bench runs.
    const ThamSoLuong thamSoLuong = ThamSoLuong::tu(*thamSo);

    int made = 0;
    for (const QString &id : ids) {
        doc.bindValue(0, id);
        doc.bindValue(1, kKy);
        // An employee whose joined row can't be read is skipped and not counted in made.
        if (!doc.exec() || !doc.next())
            continue;
        PhieuLuong p;
        // Columns 22 and 21 are KY.NAM and KY.THANG. For period 2 the date is 26 January 2024, the
        // start of the contract window below.
        const QDate moc(doc.value(22).toInt(), doc.value(21).toInt(), 26);
        // Positions follow the select list: 0 to 8 are attendance, 9 to 19 employee, position and
        // department, 20 to 22 the period, and 23 to 26 the four sums.
        p.TONG_SO_NGAY_CONG = doc.value(0).toFloat();
        p.SO_NGAY_QUY_DINH = doc.value(1).toFloat();
        p.NG_SN = doc.value(2).toFloat();
        p.NG_SNTTNCT = doc.value(3).toFloat();
        p.SN_TRUC_NGAY_THUONG = doc.value(4).toFloat();
        p.SN_TRUC_CHU_NHAT = doc.value(5).toFloat();
        p.SN_TRUC_LE = doc.value(6).toFloat();
        p.DUOC_HUONG_PHIEU_GAO = doc.value(7).toBool();
        p.SO_NGAY_HUONG_COM = doc.value(8).toFloat();
        p.LUONG_CO_BAN = doc.value(9).toInt();
        p.LUONG_THOI_GIAN = doc.value(10).toInt();
        p.PC_DOC_HAI = doc.value(11).toInt();
        p.PC_TNHIEM = doc.value(12).toInt();
        p.SO_NGUOI_TRONG_GIA_DINH = doc.value(13).toInt();
        p.PHU_CAP_XANG = doc.value(14).toInt();
        p.TEN_NHAN_VIEN = doc.value(15).toString();
        p.TEN_NGAN_HANG = doc.value(16).toString();
        p.SO_TAI_KHOAN_NGAN_HANG = doc.value(17).toString();
        p.CHUC_VU = doc.value(18).toString();
        p.PHONG_BAN = doc.value(19).toString();
        p.CHU_DE_PHIEU_LUONG = QStringLiteral("Chi tiết phiếu lương ") + doc.value(20).toString();
        p.THUONG_KK = doc.value(23).toInt();
        p.THUONG_LE = doc.value(24).toInt();
        p.CKGT_TUD1 = doc.value(25).toInt();
        p.CKGT_TAM_UNG = doc.value(26).toInt();

        // Reads the previous period's slip. The flag is true only when that slip exists and its
        // SO_TIEN_BI_GIAM is above 0; with no slip it is false.
        truoc.bindValue(0, kKy - 1);
        truoc.bindValue(1, id);
        p.CHUA_TRA_SO_TIEN_BI_GIAM = truoc.exec() && truoc.next() && truoc.value(1).toLongLong() > 0;
        p.GHI_CHU = QStringLiteral("");
        // The contract window runs from the 26th of the period's month to a month later, and only
        // the earliest contract in it is used.
        hopDong.bindValue(0, moc);
        hopDong.bindValue(1, moc.addMonths(1));
        hopDong.bindValue(2, id);
        if (hopDong.exec() && hopDong.next())
            p.GHI_CHU = QStringLiteral("Hợp đồng từ ngày: ") + hopDong.value(0).toDate().toString("dd/MM/yyyy");
        // The inputs gathered above go through TinhLuong::tinhLuong with the period's parameters,
        // and the results are written back into p.
        p.ganKetQua(TinhLuong::tinhLuong(p.dauVao(), thamSoLuong));

        // Follows kCotPhieu name for name, since the values are bound by position below.
        const QVariantList v{id, kKy, double(p.NG_SN), double(p.NG_SNTTNCT), double(p.NG_LUONG), p.NG_LDTTNCT,
                             p.PC_105LCB, p.PC_TLHDQT, p.PC_DOC_HAI, p.PHU_CAP_XANG, p.PC_TNHIEM, p.PC_KHAC,
                             p.PC_CONG, double(p.TNB_NGAY_THUONG), double(p.TNB_CHU_NHAT), double(p.TNB_LE),
                             p.THUONG_KK, p.THUONG_LE, p.TONG_THU_NHAP, p.CKGT_BH105LCB, p.CKGT_THUONG_LE,
                             p.CKGT_TUD1, p.CKGT_TAM_UNG, p.CKGT_TTK, p.CKGT_TNCN, p.DUOC_LANH, p.TNCN_TNCTCGT,
                             p.TNCN_GTGC_SN, p.TNCN_GTGC_TNDGT, p.TNCN_TINH_THUE, p.TNCN_PHAI_DONG, p.CHUC_VU,
                             p.LUONG_CO_BAN, p.LUONG_THOI_GIAN, double(p.SO_NGAY_QUY_DINH), p.LUONG_THUC_TE,
                             p.SO_NGUOI_TRONG_GIA_DINH, p.TEN_NHAN_VIEN, p.CHU_DE_PHIEU_LUONG,
                             double(p.TONG_SO_NGAY_CONG), p.TNCN_10_PHAN_TRAM, p.BAO_HIEM_22_PHAN_TRAM,
                             p.DUOC_HUONG_PHIEU_GAO, double(p.SN_TRUC_NGAY_THUONG), double(p.SN_TRUC_LE),
                             double(p.SN_TRUC_CHU_NHAT), double(p.SO_NGAY_HUONG_COM), p.SO_TIEN_BI_GIAM,
                             p.CHUA_TRA_SO_TIEN_BI_GIAM, p.SO_TIEN_MAC, p.SO_TAI_KHOAN_NGAN_HANG, p.TEN_NGAN_HANG,
                             p.GHI_CHU, p.PHONG_BAN};
        for (int i = 0; i < v.size(); ++i)
            them.bindValue(i, v.at(i));
        // A failed insert ends the floor with -1, while a failed read only skips that employee.
        if (!them.exec()) {
            out << "insert failed: " << them.lastError().text() << Qt::endl;
            return -1;
        }
        ++made;
    }
    return made;
}

int slipsOfPeriod()
{
    // Counts what the window stored, because the handler returns nothing; 2 is kKy.
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM PHIEU_LUONG WHERE KYID = 2"));
    return q.next() ? q.value(0).toInt() : -1;
}

void benchBatch(int n)
{
    // Ten departments, so every department holds n / 10 employees.
    if (!payrollData(n, 10))
        return;
    // The global period the window reads; it is set before the window is constructed.
    kyHienTai = kKy;
    FormQuanLyLuong window;
    window.resize(1400, 800);
    window.show();
    settle();
    // Both sides start each round from no slips of the period. Without this, a second run would
    // find every employee already paid and select nobody.
    const auto clearSlips = [] { run(QStringLiteral("DELETE FROM PHIEU_LUONG WHERE KYID = 2")); };
    int floorMade = 0, ourMade = 0;
    const bench::Ratio r = bench::alternateTimed(
        [&] {
            clearSlips();
            // The delete is outside timeMs, so only making the slips is timed.
            const double ms = bench::timeMs([&] { floorMade = payrollFloor(); });
            return ms;
        },
        [&] {
            clearSlips();
            const double ms = bench::timeMs([&] {
                // settle runs inside the timing, so the window's work after the click that is left
                // in the event queue counts too.
                window.on_pushButtonTinhLaiLuong_clicked();
                settle();
            });
            // Counted after the timed part, so the count doesn't add to ours.
            ourMade = slipsOfPeriod();
            return ms;
        },
        rounds);
    print(QStringLiteral("payroll batch, %1 employees (slips made: floor %2, ours %3)").arg(n).arg(floorMade).arg(ourMade),
          "statements prepared once", r);
}

// The grid of one department with n slips of the period, refreshed ("Làm mới").
void benchGrid(int n)
{
    // One department, so the grid of PB00001 holds all n slips.
    if (!payrollData(n, 1))
        return;
    kyHienTai = kKy;
    {
        // The slips, made once by the window.
        FormQuanLyLuong maker;
        maker.on_pushButtonTinhLaiLuong_clicked();
    }
    FormQuanLyLuong window;
    window.resize(1400, 800);
    window.show();
    settle();

    const char *const tieuDe[] = {"MS", "Họ tên", "Lương CB", "Lương TG", "Lương thực tế", "NG-Số Ngày", "NG-Lương",
                                  "NG-Lương trừ TNCN", "NG-số ngày trừ TNCN", "PC-Bảo Hiểm", "PC-Chế độ phúc lợi",
                                  "PC-Độc Hại", "PC-Xăng", "PC-Trách nhiệm", "PC-Khác", "Cộng PC", "TR-Thường",
                                  "TR-Chủ Nhật", "TR-Lễ", "Thưởng-KKBH", "Thưởng-Lễ", "Tổng Thu Nhập",
                                  "Giảm trừ-Bảo hiểm", "Giảm Trừ-Lễ", "Trừ-Tạm Ứng", "Trừ tạm ứng lương",
                                  "Giảm trừ- Khác", "TNCN tạm tính 10.5%", "Thực Lãnh", "TNCN-Tổng chưa giảm trừ",
                                  "TNCN-Số người giảm trừ", "Số tiền giảm trừ", "Số tiền tính thuế", "TNCN phải đóng"};
    // The floors run exactly the statement the window's list model last ran, with the same period
    // and department bound.
    const QString sql = window.danhSach()->query().lastQuery();
    QStringList headers;
    for (const char *t : tieuDe)
        headers << QString::fromUtf8(t);
    // Two bare grids at the window's size: one sized to contents and one plain.
    BareGrid sized(1400, 800), plain(1400, 800);
    for (BareGrid *g : {&sized, &plain}) {
        // run before setUp, so the model has its columns when the headers are set.
        g->run(sql, kKy, QStringLiteral("PB00001"));
        g->setUp(headers, g == &sized);
    }
    settle();

    // The first list gives the floors and the last callable is ours. Each floor re-runs the
    // statement and settles, so re-sizing the sized grid is timed.
    const std::vector<bench::Ratio> r = bench::againstFloors(
        {[&] {
             sized.run(sql, kKy, QStringLiteral("PB00001"));
             settle();
         },
         [&] {
             plain.run(sql, kKy, QStringLiteral("PB00001"));
             settle();
         }},
        [&] {
            // Ours is the refresh button's handler, followed by the events it posts.
            window.on_pushButtonLamMoi_clicked();
            settle();
        },
        rounds);
    // The row counts show that both sides read the same slips.
    print(QStringLiteral("payroll grid refresh, %1 slips (rows: bare %2, ours %3)")
              .arg(n)
              .arg(sized.model.rowCount())
              .arg(window.danhSach()->rowCount()),
          kFloors, r);
}

// The salary report ("Lương") switching between two departments of n slips
// each, against bare views of the same statement switching alike: the same
// fourteen columns shown.
void benchSalaryReport(int n)
{
    // 2n employees over two departments: i % 2 puts n in PB00001 and n in PB00002.
    if (!payrollData(2 * n, 2))
        return;
    kyHienTai = kKy;
    {
        FormQuanLyLuong maker;
        maker.on_pushButtonTinhLaiLuong_clicked();
    }
    BaoCaoLuong window;
    window.resize(1060, 800);
    window.show();
    settle();
    // Found by object name. If it is missing or lists other than two departments, the bench stops
    // with a message and no timing.
    auto *phongBan = window.findChild<QComboBox *>(QStringLiteral("comboBoxPhongBan"));
    if (!phongBan || phongBan->count() != 2) {
        out << "salary report: two departments expected" << Qt::endl;
        return;
    }

    // The floors take the window's statement, header texts and hidden columns, so they show the
    // same fourteen columns under the same names.
    const QString sql = window.danhSach()->query().lastQuery();
    QStringList headers;
    for (int c = 0; c < window.danhSach()->columnCount(); ++c)
        headers << window.danhSach()->headerData(c, Qt::Horizontal).toString();
    QList<int> hidden;
    auto *view = window.findChild<QTableView *>(QStringLiteral("tableView"));
    for (int c = 0; c < window.danhSach()->columnCount(); ++c)
        if (view->isColumnHidden(c))
            hidden << c;
    const QStringList ids = {QStringLiteral("PB00001"), QStringLiteral("PB00002")};
    BareGrid sized(1060, 800), plain(1060, 800);
    // Each floor has its own counter. Both start on PB00001, then the first timed call picks
    // PB00002 (1 % 2), the next PB00001, and so on, in step with the combo's switches.
    int lanSized = 0, lanPlain = 0;
    for (BareGrid *g : {&sized, &plain}) {
        g->run(sql, kKy, ids.at(0));
        g->setUp(headers, g == &sized, hidden);
    }
    settle();

    const std::vector<bench::Ratio> r = bench::againstFloors(
        {[&] {
             sized.run(sql, kKy, ids.at(++lanSized % 2));
             settle();
         },
         [&] {
             plain.run(sql, kKy, ids.at(++lanPlain % 2));
             settle();
         }},
        [&] {
            // 1 - index toggles between 0 and 1, so each round switches department once, as the
            // floors do.
            phongBan->setCurrentIndex(1 - phongBan->currentIndex());
            settle();
        },
        rounds);
    print(QStringLiteral("salary report department switch, %1 slips (rows: bare %2, ours %3, columns shown %4)")
              .arg(n)
              .arg(sized.model.rowCount())
              .arg(window.danhSach()->rowCount())
              .arg(window.danhSach()->columnCount() - hidden.size()),
          kFloors, r);
}

// ---------------------------------------------------------------------------
// Payroll reports

// The payroll lists of a period of n employees in 20 departments: what the
// statements of each template take to read (median of the rounds) and what
// their rows hold, as the report's bounds count them, and the pages each
// prints and the time it takes.
void benchReports(int n)
{
    // Twenty departments; THAM_SO is reduced to one row with the two values given.
    if (!payrollData(n, 20) || !run(QStringLiteral("DELETE FROM THAM_SO"))
        || !run(QStringLiteral("INSERT INTO THAM_SO (TIEN_COM_HO_TRO, GIA_TRI_PHIEU_GAO) VALUES (25000, 300000)")))
        return;
    kyHienTai = kKy;
    {
        FormQuanLyLuong maker;
        maker.on_pushButtonTinhLaiLuong_clicked();
    }
    // readBytes >> 20 divides by 1,048,576, so the byte bound prints in MiB.
    out << QStringLiteral("payroll reports read and printed, %1 employees, %2 slips (bounds: %3 s, %4 MiB; "
                          "%5 rows, %6 pages)")
               .arg(n)
               .arg(slipsOfPeriod())
               .arg(LimeReport::Limits::readSeconds)
               .arg(LimeReport::Limits::readBytes >> 20)
               .arg(LimeReport::Limits::layoutRows)
               .arg(LimeReport::Limits::layoutPages)
        << Qt::endl;
    const QStringList templates = {"tra_luong_qua_tai_khoan", "bc_baohiem_chitiet", "bc_baohiem",
                                   "bc_danh_sach_phieu_gao", "bc_thanh_toan_tien_com", "bc_kiem_chi_luong",
                                   "xem_ngay_nghi"};
    for (const QString &name : templates) {
        LimeReport::ReportTemplate templ;
        if (!templ.load(QStringLiteral(TORVO_SOURCE_DIR "/reports/") + name + QStringLiteral(".lrxml"))) {
            out << name << ": " << templ.errorString() << Qt::endl;
            continue;
        }
        LimeReport::DataManager data;
        data.setReportVariable(QStringLiteral("kyid"), kKy);
        data.setReportVariable(QStringLiteral("phongbanid"), 99999);
        std::vector<double> times;
        qint64 bytes = 0;
        QString rows;
        // A fresh renderer each round, so nothing from the previous round is reused. Only prepare
        // is timed; the bytes held and the row count kept are those of the last round.
        for (int i = 0; i < rounds; ++i) {
            LimeReport::ReportRenderer renderer;
            QElapsedTimer timer;
            timer.start();
            if (!renderer.prepare(templ, data)) {
                out << name << ": " << renderer.errorString() << Qt::endl;
                // On failure the loop stops; with no times recorded, the template is skipped
                // below.
                break;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
            bytes = renderer.readBytes();
            rows = renderer.expand(QStringLiteral("$COUNT{ds}"));
        }
        if (times.empty())
            continue;
        // Printed once to PDF: its pages and time, against the bounds on a
        // document's rows and pages.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name + QStringLiteral(".pdf")));
        LimeReport::ReportRenderer renderer;
        QElapsedTimer timer;
        timer.start();
        // A new renderer prepares again before painting, so the print time includes the read.
        const bool printed = renderer.prepare(templ, data) && renderer.paint(&printer);
        const double printMs = timer.nsecsElapsed() / 1e6;
        // The median covers only the prepare rounds; the page count and time come from the single
        // print.
        out << QString("  %1 %2 rows %3 ms %4 MiB held, %5\n")
                   .arg(name, -26)
                   .arg(rows, 6)
                   .arg(bench::median(times), 8, 'f', 1)
                   .arg(bytes / 1048576.0, 6, 'f', 2)
                   .arg(printed ? QString("printed: %1 pages in %2 s").arg(renderer.pageCount()).arg(printMs / 1000, 0, 'f', 1)
                                : renderer.errorString());
    }
    out.flush();
}

// ---------------------------------------------------------------------------
// Service registers

const char kPhieuSC[] =
    "SELECT PHIEU_SUA_CHUA.PHIEUSUACHUAID, PHIEU_SUA_CHUA.SOPHIEUID,PHIEU_SUA_CHUA.BIEN_SO,"
    "PHIEU_SUA_CHUA.NGAY_GIO_NHAN, PHIEU_SUA_CHUA.NGAY_GIO_GIAO, PHIEU_SUA_CHUA.TEN_KH,"
    " PHIEU_SUA_CHUA.TEN_LOAI_CV,PHIEU_SUA_CHUA.TEN_CVDV,"
    "PHIEU_SUA_CHUA.TONG_TIEN FROM PHIEU_SUA_CHUA WHERE %1";
// Both statements select the key first, which BareTable hides as column 0. %1 takes the HOAN_TAT
// condition in benchRegisters.
const char kPhieuBan[] =
    "SELECT PHIEU_BAN_VT.PHIEUBANVTID, PHIEU_BAN_VT.SOPHIEUID,PHIEU_BAN_VT.BIEN_SO,PHIEU_BAN_VT.NGAY_BAO_GIA , "
    "PHIEU_BAN_VT.TEN_KH, PHIEU_BAN_VT.TEN_LOAI_CV,PHIEU_BAN_VT.TEN_CVDV,PHIEU_BAN_VT.TONG_TIEN FROM PHIEU_BAN_VT "
    "WHERE %1";

// n open repair orders, n completed ones and n / 4 completed parts sales.
bool serviceData(int n)
{
    // Example: open order 3 is ('M-3', 'SCM000003', '51C-10003', 2024-01-04 at 08:30 and 17:00,
    // 'Công ty Vận tải Số 3', …, 'Trần Cố Vấn 3', 3703701, false). %1 fills both the key and the
    // number with M or D, which keeps the keys of open and completed orders apart.
    if (!run(QStringLiteral("DELETE FROM PHIEU_SUA_CHUA")) || !run(QStringLiteral("DELETE FROM PHIEU_BAN_VT")))
        return false;
    const auto order = [](int i, bool done) {
        return QStringLiteral("('%1-%2', 'SC%1%3', '51C-%4', '2024-01-%5 08:30:00', '2024-01-%5 17:00:00', "
                              "'Công ty Vận tải Số %6', 'Sửa chữa chung', 'Trần Cố Vấn %7', %8, %9)")
            .arg(done ? "D" : "M")
            .arg(i)
            .arg(i, 6, 10, QLatin1Char('0'))
            .arg(10000 + i % 90000)
            .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
            .arg(i % 5000)
            .arg(i % 12)
            .arg(qint64(i % 1000) * 1234567)
            .arg(done ? "true" : "false");
    };
    const QString sc = QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, NGAY_GIO_NHAN, "
                                      "NGAY_GIO_GIAO, TEN_KH, TEN_LOAI_CV, TEN_CVDV, TONG_TIEN, HOAN_TAT) VALUES ");
    // n open and n completed repair orders use the same keys apart from the M or D prefix. The n /
    // 4 parts sales follow; sale 3 is ('B-3', 'BV2401000003', '51C-20003', '2024-01-04', …,
    // 296295, true).
    return insertRows(sc, n, [&](int i) { return order(i, false); })
           && insertRows(sc, n, [&](int i) { return order(i, true); })
           && insertRows(QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, BIEN_SO, NGAY_BAO_GIA, "
                                        "TEN_KH, TEN_LOAI_CV, TEN_CVDV, TONG_TIEN, HOAN_TAT) VALUES "),
                         n / 4, [](int i) {
                             return QStringLiteral("('B-%1', 'BV2401%2', '51C-%3', '2024-01-%4', 'Khách lẻ %5', "
                                                   "'Bán phụ tùng', 'Lê Cố Vấn', %6, true)")
                                 .arg(i)
                                 .arg(i, 6, 10, QLatin1Char('0'))
                                 .arg(20000 + i % 70000)
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 3000)
                                 .arg(qint64(i % 700) * 98765);
                         });
}

// A bare table over a plain query model, its columns set up as a register
// sets them up: the key hidden, the given columns stretched, the others sized
// to their contents; or, plain, only the key hidden.
struct BareTable
{
    // The view and the model are children of BareRegister's widget, which owns them; the struct
    // only points to them.
    QTableView *view = nullptr;
    QSqlQueryModel *model = nullptr;
    QString sql;
    // Column indices set to Stretch when sized; the others are sized to their contents.
    QList<int> stretch;

    void fill()
    {
        // Fetches every row, so the time covers the whole result and not only the first chunk.
        model->setQuery(sql);
        while (model->canFetchMore())
            model->fetchMore();
    }
    void setUp(bool sized)
    {
        view->setModel(model);
        // The key is hidden in both the sized and the plain set-up.
        view->hideColumn(0);
        if (!sized)
            return;
        // Starts at column 1, since column 0 is hidden.
        for (int c = 1; c < model->columnCount(); ++c)
            view->horizontalHeader()->setSectionResizeMode(c, stretch.contains(c) ? QHeaderView::Stretch
                                                                                : QHeaderView::ResizeToContents);
    }
};

// One bare table per statement, stacked vertically in a window of 1,200 by 800.
struct BareRegister
{
    QWidget widget;
    QList<BareTable> tables;

    // BareTable is copied into tables, but its pointers still name the widget's children.
    BareRegister(const QList<QPair<QString, QList<int>>> &statements, bool sized)
    {
        widget.resize(1200, 800);
        auto *layout = new QVBoxLayout(&widget);
        for (const auto &s : statements) {
            BareTable t;
            t.view = new QTableView(&widget);
            t.model = new QSqlQueryModel(&widget);
            t.sql = s.first;
            t.stretch = s.second;
            layout->addWidget(t.view);
            tables << t;
        }
        // Filled and set up only after every view is in the layout.
        for (BareTable &t : tables) {
            t.fill();
            t.setUp(sized);
        }
    }
};

void benchRegisters(int n)
{
    if (!serviceData(n))
        return;
    const QString moSC = QString::fromLatin1(kPhieuSC).arg(QStringLiteral("HOAN_TAT = false"));
    const QString xongSC = QString::fromLatin1(kPhieuSC).arg(QStringLiteral("HOAN_TAT = true"));
    const QString xongBan = QString::fromLatin1(kPhieuBan).arg(QStringLiteral("HOAN_TAT = true"));

    // Opening: a bare register made, filled and shown, sized or plain.
    const auto opening = [](const QList<QPair<QString, QList<int>>> &statements, int *rows = nullptr) {
        std::vector<std::function<void()>> floors;
        for (bool sized : {true, false})
            floors.push_back([statements, sized, rows] {
                BareRegister bare(statements, sized);
                bare.widget.show();
                settle();
                if (rows)
                    *rows = bare.tables[0].model->rowCount();
            });
        return floors;
    };

    int rowsBare = 0, rowsOurs = 0;
    // Columns 5 and 6 of the repair statement are TEN_KH and TEN_LOAI_CV, the stretched ones.
    print(QStringLiteral("repair-order register opening, %1 rows").arg(n), kFloors,
          bench::againstFloors(opening({{moSC, {5, 6}}}, &rowsBare),
                               [&] {
                                   DV_HoSoSuaChua reg;
                                   reg.resize(1200, 800);
                                   reg.show();
                                   settle();
                                   rowsOurs = reg.queryModel()->rowCount();
                               },
                               rounds));
    out << "  (rows: bare " << rowsBare << ", ours " << rowsOurs << ")" << Qt::endl;

    {
        // Built once, outside the timing: each round re-fills the existing model, so only a re-run
        // is set against reg.rerun().
        BareRegister sized({{moSC, {5, 6}}}, true), plain({{moSC, {5, 6}}}, false);
        sized.widget.show();
        plain.widget.show();
        DV_HoSoSuaChua reg;
        reg.resize(1200, 800);
        reg.show();
        settle();
        print(QStringLiteral("repair-order register re-run, %1 rows").arg(n), kFloors,
              bench::againstFloors(
                  {[&] {
                       sized.tables[0].fill();
                       settle();
                   },
                   [&] {
                       plain.tables[0].fill();
                       settle();
                   }},
                  [&] {
                      reg.rerun();
                      settle();
                  },
                  rounds));
    }

    // The completed-orders register has two tables, repair orders then parts sales, with the
    // customer name stretched in each (columns 5 and 4).
    print(QStringLiteral("completed-orders register opening, %1 + %2 rows").arg(n).arg(n / 4), kFloors,
          bench::againstFloors(opening({{xongSC, {5}}, {xongBan, {4}}}),
                               [&] {
                                   DV_HoSoPhieuDaHoanTat reg(nullptr);
                                   reg.resize(1200, 800);
                                   reg.show();
                                   settle();
                               },
                               rounds));
}


// ---------------------------------------------------------------------------
// Attendance import

// Period 2 is January 2024: 26/12/2023 to 25/1/2024, 31 days, sheet "1.2024".
const int kCotDau = 27;

// A workbook of n employees: codes and overtime for every day of the span,
// its one sheet named for the period.
QString attendanceWorkbook(const QString &folder, int n)
{
    QXlsx::Document doc;
    // Ten codes repeated by (i + d) % 10, so each employee starts the month on a different code.
    const char *const ma[] = {"X", "X", "X", "P", "X", "X/2", "CT", "X", "KP", "X"};
    for (int i = 0; i < n; ++i) {
        // Employees start at row 9; benchImport passes 9 + n as the row bound to match.
        const int r = 9 + i;
        doc.write(r, 2, maNhanVien(i));
        for (int d = 0; d < 31; ++d) {
            doc.write(r, kCotDau + 2 * d, QString::fromLatin1(ma[(i + d) % 10]));
            // Overtime of 2.5 whenever (i + d) % 7 == 0: for employee 0, on days 1, 8, 15, 22 and
            // 29.
            if ((i + d) % 7 == 0)
                doc.write(r, kCotDau + 2 * d + 1, 2.5);
        }
    }
    const QString file = folder + QStringLiteral("/cong.xlsx");
    // An empty string tells benchImport the workbook couldn't be saved.
    return TestWorkbook::saveWithSheetName(doc, file, QStringLiteral("1.2024")) ? file : QString();
}

// n employees of one department, each with a stored attendance row of the
// period (default cells, a note, leave balances).
bool attendanceData(int n)
{
    // Starts from the payroll data and then replaces its attendance rows with ones that carry the
    // day cells.
    if (!payrollData(n, 1))
        return false;
    if (!run(QStringLiteral("DELETE FROM CHAMCONG")))
        return false;
    // Computed once: every employee gets the same default cells, note, position and leave
    // balances.
    ChamCong c(kKy);
    c.taoCongMacDinh();
    c.ghiChu = QStringLiteral("ghi chú");
    c.chucVu = QStringLiteral("Nhân viên");
    c.ngayThuong = 2;
    c.tinhToan();
    const QString cells = [&] {
        QStringList v;
        for (int d = 0; d < 31; ++d)
            v << (d < c.soNgay ? QLatin1Char('\'') + QString::fromUtf8(BangCong::vanBanCong(c.danhSachCong.at(d)))
                                     + QLatin1Char('\'')
                               : QStringLiteral("NULL"));
        return v.join(',');
    }();
    QStringList cols;
    for (int d = 1; d <= 31; ++d)
        cols << QStringLiteral("N%1").arg(d);
    return insertRows(QStringLiteral("INSERT INTO CHAMCONG (NHANVIENID, KYID, GHI_CHU, CHUC_VU, SO_NGAY_QUY_DINH, "
                                     "M_NGAY_NGHI_CUA_THANG, ")
                          + cols.join(',') + QStringLiteral(") VALUES "),
                      n, [&](int i) {
                          // %3 is the 31 day cells joined with commas, matching the columns listed
                          // in the head.
                          return QStringLiteral("('%1', 2, 'ghi chú', 'Nhân viên', %2, 2, %3)")
                              .arg(maNhanVien(i))
                              .arg(double(c.soNgayQuiDinh))
                              .arg(cells);
                      });
}

// The floor of the import: the same workbook read with the same layer, each
// employee's row read and written back by statements prepared once, in one
// transaction, the totals computed by the same formula.
int importFloor(const QString &file, int n)
{
    // -1 when the period's sheet isn't found.
    QXlsx::Document doc(file);
    if (!doc.selectSheet(QStringLiteral("1.2024")))
        return -1;
    QSqlDatabase db = QSqlDatabase::database();
    // One transaction around all updates: committed after the loop, rolled back if an update
    // fails.
    db.transaction();
    QSqlQuery doc1;
    doc1.setForwardOnly(true);
    QStringList cells;
    for (int d = 1; d <= 31; ++d)
        cells << QStringLiteral("N%1").arg(d);
    // Columns 0 to 10 are the scalars and N1 to N31 start at 11, hence value(11 + d) below.
    doc1.prepare(QStringLiteral("select CHAMCONG.GHI_CHU, CHAMCONG.CHUC_VU, SO_NGAY_QUY_DINH, "
                                "CHAMCONG.DUOC_HUONG_PHIEU_GAO, DA_CHAM, M_NGAY_NGHI_CON_LAI, NGAY_NGHI_THEO_TM, "
                                "M_NGAY_NGHI_CUA_THANG, M_NGAY_NGHI_THEO_TN, M_NGAY_NGHI_CHUYEN_NAM_TRUOC, "
                                "NHAN_VIEN.PHONGBANID, ")
                 + cells.join(',')
                 + QStringLiteral(" from CHAMCONG join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
                                  "where CHAMCONG.NHANVIENID = ? and KYID = ?"));
    QStringList set;
    for (int d = 1; d <= 31; ++d)
        set << QStringLiteral("N%1 = ?").arg(d);
    QSqlQuery ghi;
    // 66 placeholders (the note, 31 days, 20 totals, 12 more fields, then KYID and NHANVIENID),
    // matched one for one by v.
    ghi.prepare(QStringLiteral("UPDATE CHAMCONG set GHI_CHU = ?, ") + set.join(',')
                + QStringLiteral(", NGAY_CONG = ?, SO_NGAY_LE_TET = ?, SO_NGAY_NGHI_PHEP = ?, SO_NGAY_NGHI_BU = ?, "
                                 "SO_NGAY_CONG_TAC = ?, SO_NGAY_CHE_DO = ?, NGHI_OM = ?, TONG_SO_NGAY_CONG = ?, "
                                 "HUONG_CHE_DO_BH = ?, VIEC_RIENG = ?, KHONG_PHEP = ?, LAM_THEM_NEU_NGHI_BU = ?, "
                                 "TONG_NGAY_KHONG_HUONG_CONG = ?, NGOAI_GIO_NGAY_THUONG = ?, NGOAI_GIO_CHU_NHAT = ?, "
                                 "NGOAI_GIO_LE = ?, TRUC_NOI_BO_NGAY_THUONG = ?, TRUC_NOI_BO_CHU_NHAT = ?, "
                                 "TRUC_NOI_BO_LE = ?, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA = ?, CHUC_VU = ?, "
                                 "NG_CHIUTHUE = ?, TONG_NGOAI_GIO = ?, TRUC_TONG = ?, NGAY_NGHI_CON_LAI = ?, "
                                 "NGAY_NGHI_THEO_TM = ?, DA_CHAM = ?, SO_NGAY_QUY_DINH = ?, "
                                 "DUOC_HUONG_PHIEU_GAO = ?, NGAY_NGHI_CUA_THANG = ?, NGAY_NGHI_THEO_TN = ?, "
                                 "NGAY_NGHI_CHUYEN_NAM_TRUOC = ? where KYID = ? and NHANVIENID = ?"));
    BangCong b;
    // Set once for January 2024. b is reused for every employee; the fields read below and the day
    // list are overwritten on each row.
    b.datKhoang(1, 2024);
    int made = 0;
    for (int i = 0; i < n; ++i) {
        const int r = 9 + i;
        const QString nv = doc.read(r, 2).toString().trimmed();
        doc1.bindValue(0, nv);
        doc1.bindValue(1, kKy);
        if (!doc1.exec() || !doc1.next()) {
            // Only failures among the first three rows, while nothing is stored yet, are printed;
            // later misses are skipped silently.
            if (made == 0 && i < 3)
                out << "floor read failed: " << doc1.lastError().text() << Qt::endl;
            continue;
        }
        b.ghiChu = doc1.value(0).toString();
        b.chucVu = doc1.value(1).toString();
        b.soNgayQuiDinh = doc1.value(2).toFloat();
        b.duocHuongPhieuGao = doc1.value(3).toBool();
        b.daCham = doc1.value(4).toBool();
        b.m_ngayNghiConLai = doc1.value(5).toFloat();
        b.ngayNghiTheoTm = doc1.value(6).toInt();
        b.ngayThuong = doc1.value(7).toFloat();
        b.ngayThamNien = doc1.value(8).toFloat();
        b.ngayNamTruoc = doc1.value(9).toFloat();
        // soNgay comes from the span set by datKhoang: 31 for this period.
        b.danhSachCong.resize(b.soNgay);
        for (int d = 0; d < b.soNgay; ++d) {
            QJsonObject cong = BangCong::docCong(doc1.value(11 + d));
            // Starts from the stored day and puts in the workbook's code and overtime, trimmed and
            // upper-cased.
            cong.insert(QStringLiteral("CONGCHINH"), doc.read(r, kCotDau + 2 * d).toString().trimmed().toUpper());
            cong.insert(QStringLiteral("NG"), doc.read(r, kCotDau + 2 * d + 1).toString().trimmed().toUpper());
            b.danhSachCong[d] = cong;
        }
        // Releases the read's result before the update runs on the same connection.
        doc1.finish();
        b.tinhToan();
        QVariantList v{b.ghiChu};
        for (int d = 0; d < 31; ++d)
            v << (d < b.soNgay ? QVariant(QString::fromUtf8(BangCong::vanBanCong(b.danhSachCong.at(d))))
                               : QVariant(QVariant::String));
        for (float x : {b.ngayCong, b.soNgayLeTet, b.soNgayNghiPhep, b.soNgayNghiBu, b.soNgayCongTac, b.soNgayCheDo,
                        b.nghiOm, b.tongSoNgayCong, b.huongCheDoBh, b.viecRieng, b.khongPhep, b.lamThemNeuNghiBu,
                        b.tongNgayKhongHuongCong, b.ngoaiGioNgayThuong, b.ngoaiGioChuNhat, b.ngoaiGioLe,
                        b.trucNoiBoNgayThuong, b.trucNoiBoChuNhat, b.trucNoiBoLe, b.soNgayLamViecHuongComTrua})
            v << double(x);
        // false is DA_CHAM; the last two values fill the where clause.
        v << b.chucVu << double(b.ngChiuThue) << double(b.tongNgoaiGio) << double(b.trucTong)
          << double(b.ngayNghiConLai) << b.ngayNghiTheoTm << false << double(b.soNgayQuiDinh) << b.duocHuongPhieuGao
          << double(b.ngayThuongConLai()) << double(b.ngayThamNienConLai()) << double(b.ngayNamTruocConLai()) << kKy
          << nv;
        for (int k = 0; k < v.size(); ++k)
            ghi.bindValue(k, v.at(k));
        if (!ghi.exec()) {
            out << "floor update failed: " << ghi.lastError().text() << Qt::endl;
            // Undoes every earlier employee's update as well, and returns -1.
            db.rollback();
            return -1;
        }
        ++made;
    }
    db.commit();
    return made;
}

void benchImport(int n)
{
    // Declared first, so the workbook in it lasts through every round.
    QTemporaryDir dir;
    if (!attendanceData(n))
        return;
    const QString file = attendanceWorkbook(dir.path(), n);
    if (file.isEmpty()) {
        out << "cannot write the workbook" << Qt::endl;
        return;
    }
    int floorMade = 0, ourMade = 0;
    print(QStringLiteral("attendance import, %1 employees").arg(n), "statements prepared once",
          bench::alternate([&] { floorMade = importFloor(file, n); },
                           [&] {
                               ChamCong c(kKy);
                               // Given the same row bound and first day column the workbook was
                               // written with.
                               const KetQuaNhap kq = c.nhapExcel(file, kKy, 9 + n, kCotDau);
                               ourMade = kq.soDongDaNhap;
                               // Only the first skipped row of each round is printed.
                               if (!kq.boQua.isEmpty())
                                   out << "skipped: " << kq.boQua.first() << Qt::endl;
                           },
                           rounds));
    out << "  (rows stored: floor " << floorMade << ", ours " << ourMade << ")" << Qt::endl;
}

// The import on workbooks whose time once went with something else than
// their size: a column filled down to the sheet's last row (the rows below
// the range read are counted), and a long number format named by every
// cell style of the day columns.
void benchImportShapes()
{
    QTemporaryDir dir;
    // 91 employees; the same file is rewritten for each shape.
    if (!attendanceData(91))
        return;
    const QString file = dir.path() + QStringLiteral("/hinh.xlsx");
    // Each shape pairs a label with a writer that makes the hostile workbook under the period's
    // sheet name.
    const struct {
        const char *name;
        std::function<bool()> write;
    } shapes[] = {
        {"all 1,048,576 rows of columns A and B", [&] { return WorkbookShapes::fullHeight(file, 2, "1.2024"); }},
        {"all 1,048,576 rows of columns A to J", [&] { return WorkbookShapes::fullHeight(file, 10, "1.2024"); }},
        {"a format of 1,000,000 chars named by 700,000 cell styles, in A to CJ",
         [&] { return WorkbookShapes::longNumberFormat(file, 1000000, 700000, 88, "1.2024"); }},
    };
    for (const auto &shape : shapes) {
        if (!shape.write()) {
            out << "cannot write " << shape.name << Qt::endl;
            return;
        }
        // The file size in MiB, for the label.
        const double mib = QFileInfo(file).size() / 1048576.0;
        QString result;
        print(QStringLiteral("%1 (%2 MiB)").arg(QLatin1String(shape.name)).arg(mib, 0, 'f', 1), "opening the workbook",
              bench::alternate([&] { QXlsx::Document doc(file); },
                               [&] {
                                   ChamCong c(kKy);
                                   // A row bound of 100 covers the 91 employees in rows 9 to 99.
                                   const KetQuaNhap kq = c.nhapExcel(file, kKy, 100, kCotDau);
                                   // The first two lines of the result, printed on one line after
                                   // the rounds.
                                   result = kq.noiDung().section(QLatin1Char('\n'), 0, 1);
                               },
                               rounds));
        out << "  (" << result.replace(QLatin1Char('\n'), QLatin1Char(' ')) << ")" << Qt::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this must run before it.
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    // 2 when no database was started, 1 when it can't be opened.
    if (!bench::databaseNamed(out))
        return 2;
    if (!TestDb::open().isOpen())
        return 1;

    QStringList parts;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // --rounds takes the next argument; anything else is a part name, and unknown names match
        // no bench.
        if (a == QLatin1String("--rounds") && i + 1 < argc)
            rounds = QString::fromLocal8Bit(argv[++i]).toInt();
        else
            parts << a;
    }
    // import-shapes is left out of the default and runs only when named.
    if (parts.isEmpty())
        parts = QStringList{"batch", "grid", "registers", "import", "reports"};

    // A logged-in payroll and service user; every notice is printed, none waits.
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        out << "notice: " << n.title << " | " << n.text.left(300) << Qt::endl;
        return int(QMessageBox::Ok);
    });
    // Grants payroll and service rights, with attendance for PB00001 only, the department the
    // benches use.
    danhSachQuyen = std::make_unique<QJsonArray>(QJsonArray{
        QJsonObject{{"xemTinhLuong", true}, {"adkd", true}, {"chamCong", QJsonObject{{"PB00001", "Phòng 1"}}}}});
    tenDangNhap = QStringLiteral("bench");
    // Filled before any bench runs, since payrollFloor and the windows read thamSo.
    thamSo.reset(new ThamSo);
    thamSo->PHAN_TRAM_BH = 10.5f;
    thamSo->TIEN_TRUC_NGAY_THUONG = 100000;
    thamSo->HE_SO_GIAM_TRU_GC = 4400000;
    thamSo->PHAN_TRAM_TNCN_PHAI_DONG = 100;
    thamSo->SO_TIEN_BAT_DAU_DONG_TNCN = 11000000;
    namHienTai = 2024;

    out << "medians of " << rounds << " alternating rounds after a warm-up\n";
    // The payroll batch at 2,000 and 10,000 employees, and the grid and salary report at 667 and
    // 10,000 slips.
    if (parts.contains(QLatin1String("batch")))
        for (int n : {2000, 10000})
            benchBatch(n);
    if (parts.contains(QLatin1String("grid")))
        for (int n : {667, 10000}) {
            benchGrid(n);
            benchSalaryReport(n);
        }
    if (parts.contains(QLatin1String("registers")))
        for (int n : {10000, 100000})
            benchRegisters(n);
    if (parts.contains(QLatin1String("import")))
        benchImport(2000);
    if (parts.contains(QLatin1String("import-shapes")))
        benchImportShapes();
    if (parts.contains(QLatin1String("reports")))
        benchReports(10000);
    return 0;
}

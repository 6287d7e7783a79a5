#include <QtTest>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "amountinwords.h"
#include "dndtvtptmodel.h"
#include "hddngb.h"
#include "lineamounts.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "noticerecorder.h"
#include "phieuluong.h"
#include "phknhapxuatmodel.h"
#include "recordfixture.h"
#include "tabclddongmodelbg.h"
#include "tabclddongmodelsc.h"
#include "tabcldmodelbg.h"
#include "tabcldmodelsc.h"
#include "tabvtdsmodel.h"
#include "tabvtdsmodelsc.h"
#include "tabvtptgcmodel.h"
#include "tabvtptgcmodelpbvt.h"
#include "tabvtptgcmodelsc.h"
#include "testdb.h"
#include "thamso.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace LimeReport;

namespace {

// A printed document of the demo: its template and the statement that lists
// the demo's values of the template's variables, one row per document. A
// template that reads a data source the program hands it names the source and
// the statement that fills it, bound from the variables.
struct DemoDocument {
    const char *templateName;
    const char *keys;
    QStringList variables;
    const char *source = nullptr;
    const char *sourceSql = nullptr;
};

const QList<DemoDocument> &demoDocuments()
{
    static const QList<DemoDocument> documents{
        {"kd_bang_bao_gia.lrxml", "SELECT BAOGIAID FROM BANG_BAO_GIA", {"baogiaid"}},
        {"kd_bang_bao_gia_ct_dong_thung.lrxml", "SELECT BAOGIAID, MODELXEID FROM BANG_BAO_GIA_CHI_TIET",
         {"baogiaid", "modelxeid"}},
        {"kd_de_nghi_gia_ban.lrxml", "SELECT DENGHIGIABANID, IDCHITIETXE FROM HD_DNGB_CHI_TIET",
         {"denghigiabanid", "idchitietxe"}},
        {"kd_de_nghi_gia_ban_ct_dong_thung.lrxml", "SELECT DENGHIGIABANID, IDCHITIETXE FROM HD_DNGB_CHI_TIET",
         {"baogiaid", "modelxeid"}},
        {"kd_hop_dong.lrxml", "SELECT DENGHIGIABANID FROM HD_DNGB", {"denghigiabanid"}},
        {"hop_dong.lrxml", "SELECT HOPDONGID FROM HOP_DONG", {"hopdongid"}},
        {"thu_viec.lrxml", "SELECT HOCTHUVIECID FROM HOC_THU_VIEC WHERE LA_THU_VIEC", {"thuviecid"}},
        {"thu_hoc_viec.lrxml", "SELECT HOCTHUVIECID FROM HOC_THU_VIEC WHERE NOT LA_THU_VIEC", {"hocthuviecid"}},
        {"xem_ngay_nghi.lrxml", "SELECT DISTINCT KYID, 99999 FROM CHAMCONG", {"kyid", "phongbanid"}},
        {"bc_thanh_toan_tien_com.lrxml", "SELECT DISTINCT KYID FROM CHAMCONG", {"kyid"}},
        {"dv_phieu_bao_gia.lrxml", "SELECT PHIEUBAOGIAID FROM PHIEU_BAO_GIA", {"maphieuuuid"}},
        {"dv_phieu_sua_chua.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_bang_du_toan_sua_chua.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_phieu_sc_dn_xuat_vtpt.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_phieu_sc_quyet_toan.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_bang_du_toan_ban_vt.lrxml", "SELECT PHIEUBANVTID FROM PHIEU_BAN_VT", {"maphieuuuid"}},
        {"dv_phieu_ban_dn_xuat_vtpt.lrxml", "SELECT PHIEUBANVTID FROM PHIEU_BAN_VT", {"maphieuuuid"}},
        {"dv_de_nghi_du_tru.lrxml", "SELECT PHKDNDUTRUID FROM PHK_DN_DU_TRU", {"maphieuuuid"}},
        {"dv_de_nghi_thong_thuong.lrxml", "SELECT PHKDNTTID FROM PHK_DN_THONG_THUONG", {"maphieuuuid"}},
        // The payroll prints of every period the demo's slips are computed for.
        {"phieu_xac_nhan_luong.lrxml", "SELECT NHANVIENID, KYID FROM PHIEU_LUONG ORDER BY KYID, NHANVIENID",
         {"nhanvienid", "kyid"}, "phieu_luong",
         "SELECT PHIEU_LUONG.*, KY.DIEN_GIAI AS TEN_KY FROM PHIEU_LUONG LEFT JOIN KY ON KY.KYID = PHIEU_LUONG.KYID "
         "WHERE PHIEU_LUONG.KYID = :kyid AND PHIEU_LUONG.NHANVIENID = :nhanvienid"},
        {"tra_luong_qua_tai_khoan.lrxml", "SELECT DISTINCT KYID FROM PHIEU_LUONG", {"kyid"}},
        {"bc_baohiem_chitiet.lrxml", "SELECT DISTINCT KYID FROM PHIEU_LUONG", {"kyid"}},
        {"bc_danh_sach_phieu_gao.lrxml", "SELECT DISTINCT KYID FROM PHIEU_LUONG", {"kyid"}},
        {"bc_kiem_chi_luong.lrxml", "SELECT DISTINCT KYID FROM PHIEU_LUONG", {"kyid"}},
        {"bc_baohiem.lrxml", "SELECT DISTINCT KYID, DIEN_GIAI FROM PHIEU_LUONG JOIN KY USING (KYID)", {"kyid", "ky"}},
    };
    return documents;
}

// The words of a printed PDF with their boxes on the page (pdftotext -bbox,
// XHTML); empty when the tool is missing.
QString printedWords(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A printed word and where it stands across the page (points). An amount is
// written as the documents write it whatever the machine's locale: groups of
// thousands after dots, decimals after a comma (1.234.567, 20,5), perhaps
// followed by "đ".
struct PrintedWord {
    QString text;
    double left;
    double right;
    bool amount;
    double value;

    // Two amounts stand in one column when their left edges, middles or right
    // edges meet.
    bool underneath(const PrintedWord &other) const
    {
        return qAbs(right - other.right) < 1 || qAbs(left - other.left) < 1
               || qAbs(left + right - other.left - other.right) < 2;
    }
};

// A printed line: the words at one height of a page, from left to right.
struct PrintedLine {
    int page = 0; // from 0
    QVector<PrintedWord> words;
    QString text;  // the words
    QString label; // the words that are no amounts
    QVector<PrintedWord> amounts;

    explicit PrintedLine(const QVector<PrintedWord> &w)
        : words(w)
    {
        QStringList all, notAmounts;
        for (const PrintedWord &word : words) {
            all << word.text;
            if (word.amount)
                amounts << word;
            else
                notAmounts << word.text;
        }
        text = all.join(QLatin1Char(' '));
        label = notAmounts.join(QLatin1Char(' '));
    }
    // The amounts after the line's last other word: the figures of a row.
    QVector<double> tail() const
    {
        QVector<double> t;
        for (int i = words.size() - 1; i >= 0 && words.at(i).amount; --i)
            t.prepend(words.at(i).value);
        return t;
    }
};

// The lines of every page, top to bottom.
QVector<PrintedLine> printedLines(const QString &bbox)
{
    static const QRegularExpression amount(
        QStringLiteral("^-?(0|[1-9]\\d{0,2}(\\.\\d{3})*)(,\\d+)?(\\x{0111})?$"));
    QVector<PrintedLine> lines;
    QVector<QPair<double, PrintedWord>> page; // middle height, word
    int pageNumber = 0;
    const auto addLine = [&](QVector<PrintedWord> &line) {
        std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.left < b.left; });
        lines << PrintedLine(line);
        lines.last().page = pageNumber;
        line.clear();
    };
    const auto endPage = [&] {
        std::stable_sort(page.begin(), page.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QVector<PrintedWord> line;
        double at = 0;
        for (const auto &w : page) {
            if (!line.isEmpty() && qAbs(w.first - at) > 2)
                addLine(line);
            if (line.isEmpty())
                at = w.first;
            line << w.second;
        }
        if (!line.isEmpty())
            addLine(line);
        page.clear();
        ++pageNumber;
    };
    QXmlStreamReader xml(bbox);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("page"))
            endPage();
        if (!xml.isStartElement() || xml.name() != QLatin1String("word"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        PrintedWord w{QString(), a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("xMax")).toDouble(),
                      false, 0};
        const double middle = (a.value(QLatin1String("yMin")).toDouble() + a.value(QLatin1String("yMax")).toDouble()) / 2;
        w.text = xml.readElementText();
        if (amount.match(w.text).hasMatch()) {
            QString v = w.text;
            v.remove(QLatin1Char('.')).remove(QChar(0x0111)).replace(QLatin1Char(','), QLatin1Char('.'));
            w.amount = true;
            w.value = v.toDouble();
        }
        page << qMakePair(middle, w);
    }
    endPage();
    return lines;
}

bool sameAmount(double a, double b)
{
    return qAbs(a - b) < 0.005;
}

QString amountText(double v)
{
    return QLocale(QLocale::Vietnamese, QLocale::Vietnam).toString(v, 'f', sameAmount(v, std::round(v)) ? 0 : 2);
}

// The totals rows of every table: each amount of a "Tổng cộng" row, or of a
// row of amounts alone, is the sum of the amounts printed above it in its
// column since the table's titles; each amount of a "Cộng ..." row the sum
// since the table's previous such row. A column title line begins with "STT",
// a row with its number; the titles repeated on a new page go on with the
// table.
QStringList printedTablesAddUp(const QVector<PrintedLine> &lines)
{
    static const QRegularExpression titles(QStringLiteral("^STT\\b"));
    static const QRegularExpression numbered(QStringLiteral("^\\d+ \\S"));
    static const QRegularExpression totals(QStringLiteral("^(Tổng cộng|Cộng\\b.*)?$"));
    const auto isRow = [&](const PrintedLine &l) {
        return numbered.match(l.text).hasMatch() && !l.label.isEmpty();
    };
    QStringList faults;
    QString table;
    QVector<const PrintedLine *> rows;
    QVector<const PrintedLine *> group;
    for (int i = 0; i < lines.size(); ++i) {
        const PrintedLine &line = lines.at(i);
        if (titles.match(line.text).hasMatch()) {
            if (line.text != table) {
                table = line.text;
                rows.clear();
                group.clear();
            }
            continue;
        }
        if (table.isEmpty() || line.amounts.isEmpty())
            continue;
        if (isRow(line)) {
            rows.append(&line);
            group.append(&line);
            continue;
        }
        if (!totals.match(line.label).hasMatch())
            continue; // a row's second line
        const bool whole = !line.label.startsWith(QStringLiteral("Cộng"));
        for (const PrintedWord &total : line.amounts) {
            double sum = 0;
            for (const PrintedLine *row : whole ? rows : group)
                for (const PrintedWord &a : row->amounts)
                    if (a.underneath(total))
                        sum += a.value;
            if (!sameAmount(sum, total.value))
                faults << QStringLiteral("\"%1\": %2 is not the sum of its column above it (%3)")
                              .arg(line.text, total.text, amountText(sum));
        }
        group.clear();
        // A group's totals row is followed by the table's next row or its
        // totals row; a table ends with its totals row.
        bool goesOn = !whole;
        for (int j = i + 1; goesOn && j < lines.size(); ++j)
            if (!lines.at(j).amounts.isEmpty()) {
                const PrintedLine &next = lines.at(j);
                goesOn = isRow(next)
                         || (totals.match(next.label).hasMatch() && !next.label.startsWith(QStringLiteral("Cộng")));
                break;
            }
        if (!goesOn)
            table.clear();
    }
    return faults;
}

// Each printed line stands on one page. A text read on two pages is a fault
// unless it is the page header (the first line of every page) or the column
// titles of a table (from its "STT" line down to its first row, on the same
// page), which a table going on over a page, or another table with the same
// columns, prints again.
QStringList linesOnTwoPages(const QVector<PrintedLine> &lines)
{
    static const QRegularExpression titles(QStringLiteral("^STT\\b"));
    static const QRegularExpression row(QStringLiteral("^\\d+ \\S"));
    const auto firstOnPage = [&](int i) { return i == 0 || lines.at(i - 1).page != lines.at(i).page; };
    bool header = lines.size() > 1 && lines.last().page > 0;
    for (int i = 0; header && i < lines.size(); ++i)
        header = !firstOnPage(i) || lines.at(i).text == lines.first().text;
    QVector<bool> repeated(lines.size(), false);
    for (int i = 0; i < lines.size(); ++i) {
        if (header && firstOnPage(i))
            repeated[i] = true;
        if (!titles.match(lines.at(i).text).hasMatch())
            continue;
        int j = i + 1;
        while (j < lines.size() && lines.at(j).page == lines.at(i).page && !row.match(lines.at(j).text).hasMatch())
            ++j;
        if (j < lines.size() && lines.at(j).page == lines.at(i).page)
            std::fill(repeated.begin() + i, repeated.begin() + j, true);
    }
    QMap<QString, int> pageOf;
    QStringList faults;
    for (int i = 0; i < lines.size(); ++i) {
        const PrintedLine &l = lines.at(i);
        if (repeated.at(i))
            continue;
        const auto seen = pageOf.constFind(l.text);
        if (seen == pageOf.constEnd())
            pageOf.insert(l.text, l.page);
        else if (seen.value() != l.page)
            faults << QStringLiteral("\"%1\" is printed on page %2 and on page %3")
                          .arg(l.text)
                          .arg(seen.value() + 1)
                          .arg(l.page + 1);
    }
    return faults;
}

// A figure a document prints: the amount `at` of each line matching `line`
// (1 the first of the line, -1 the last), summed over those lines below the
// first line matching `below` and above the next line matching `above` (the
// whole document when empty). Lines without an amount are words only.
struct PrintedFigure {
    PrintedFigure(const QString &line, int at = -1, const QString &below = QString(),
                  const QString &above = QString())
        : line(line), at(at), below(below), above(above)
    {
    }
    QString line;
    int at;
    QString below;
    QString above;
};

// A line pattern as a reader would say it.
QString shownAs(QString pattern)
{
    return pattern.remove(QLatin1Char('^')).remove(QLatin1Char('\\'));
}

// The totals row of the table under the heading `section` (up to `next`).
PrintedFigure tableTotal(const QString &section, const QString &next, int at = -1)
{
    return PrintedFigure(QStringLiteral("^(Cộng )?-?\\d[\\d., -]*$"), at, section, next);
}

// A total a document prints and the figures it is made of (taken off when
// their sign is -1). A total over figures that may be absent (a payment
// schedule) is checked only where the document prints one of them.
struct PrintedTotal {
    PrintedTotal(const QStringList &templates, const PrintedFigure &total,
                 const QVector<QPair<int, PrintedFigure>> &parts, bool whenPrinted = false)
        : templates(templates), total(total), parts(parts), whenPrinted(whenPrinted)
    {
    }
    QStringList templates;
    PrintedFigure total;
    QVector<QPair<int, PrintedFigure>> parts;
    bool whenPrinted;
};

// What a figure reads, in *count the lines it was read from; *fault says why
// it cannot be read.
double readFigure(const QVector<PrintedLine> &lines, const PrintedFigure &f, int *count, QString *fault)
{
    const QRegularExpression line(f.line, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression below(f.below), above(f.above);
    int from = 0;
    if (!f.below.isEmpty()) {
        while (from < lines.size() && !below.match(lines.at(from).text).hasMatch())
            ++from;
        ++from;
    }
    double sum = 0;
    *count = 0;
    for (int i = from; i < lines.size(); ++i) {
        const PrintedLine &l = lines.at(i);
        if (!f.above.isEmpty() && above.match(l.text).hasMatch())
            break;
        if (l.amounts.isEmpty() || !line.match(l.text).hasMatch())
            continue;
        const int k = f.at > 0 ? f.at - 1 : l.amounts.size() + f.at;
        if (k < 0 || k >= l.amounts.size()) {
            *fault = QStringLiteral("\"%1\" prints no amount %2").arg(l.text).arg(f.at);
            return 0;
        }
        sum += l.amounts.at(k).value;
        ++*count;
    }
    return sum;
}

const QList<PrintedTotal> &printedTotals()
{
    using F = PrintedFigure;
    const auto plus = [](const F &f) { return qMakePair(1, f); };
    const auto less = [](const F &f) { return qMakePair(-1, f); };
    const QStringList repairOrder{QStringLiteral("dv_phieu_sc_quyet_toan.lrxml"),
                                  QStringLiteral("dv_bang_du_toan_sua_chua.lrxml")};
    // A repair order's sections 1, 2, 3 and 5 make its total (the body and
    // paint materials of 4 and 6 are counted apart); each totals row prints
    // the amount before VAT first and the amount with VAT last.
    const auto section = [](int n, int at) {
        return tableTotal(QStringLiteral("^%1\\. ").arg(n), QStringLiteral("^%1\\. ").arg(n + 1), at);
    };
    const F beforeVat{QStringLiteral("^Cộng trước thuế")};
    const F vat{QStringLiteral("^Thuế GTGT")};
    const F total{QStringLiteral("^Tổng cộng")};
    static const QList<PrintedTotal> rules{
        {repairOrder, beforeVat, {plus(section(1, 1)), plus(section(2, 1)), plus(section(3, 1)), plus(section(5, 1))}},
        {repairOrder, total, {plus(section(1, -1)), plus(section(2, -1)), plus(section(3, -1)), plus(section(5, -1))}},
        {{QStringLiteral("dv_bang_du_toan_ban_vt.lrxml")}, beforeVat, {plus(tableTotal({}, {}, 1))}},
        {{QStringLiteral("dv_bang_du_toan_ban_vt.lrxml")}, total, {plus(tableTotal({}, {}))}},
        {repairOrder + QStringList{QStringLiteral("dv_bang_du_toan_ban_vt.lrxml")}, total, {plus(beforeVat), plus(vat)}},
        {{QStringLiteral("dv_phieu_bao_gia.lrxml")},
         F{QStringLiteral("^TỔNG CỘNG")},
         {plus(section(1, -1)), plus(section(2, -1)), plus(section(3, -1)), plus(section(4, -1))}},
        {{QStringLiteral("dv_de_nghi_du_tru.lrxml")}, F{QStringLiteral("^Tổng tiền hàng")}, {plus(tableTotal({}, {}))}},
        {{QStringLiteral("kd_bang_bao_gia.lrxml")},
         F{QStringLiteral("^TỔNG CỘNG")},
         {plus(F{QStringLiteral("^Tiền xe và thùng")}), plus(F{QStringLiteral("^Phụ kiện tính tiền")})}},
        {{QStringLiteral("kd_bang_bao_gia.lrxml")},
         F{QStringLiteral("^Tiền xe và thùng")},
         {plus(tableTotal(QStringLiteral("^1\\. Xe"), QStringLiteral("^2\\. ")))}},
        {{QStringLiteral("kd_bang_bao_gia.lrxml")},
         F{QStringLiteral("^Phụ kiện tính tiền")},
         {plus(tableTotal(QStringLiteral("^2\\. Phụ kiện"), QStringLiteral("^Tiền xe")))}},
        {{QStringLiteral("kd_bang_bao_gia.lrxml")},
         F{QStringLiteral("^TỔNG CỘNG")},
         {plus(F{QStringLiteral("^Đợt \\d"), -1, QStringLiteral("^3\\. Điều kiện thanh toán")})},
         true},
        {{QStringLiteral("kd_de_nghi_gia_ban.lrxml")},
         F{QStringLiteral("^TỔNG CỘNG")},
         {plus(F{QStringLiteral("^Tiền xe và thùng")}), plus(F{QStringLiteral("^Ưu đãi, phụ kiện tính tiền")})}},
        {{QStringLiteral("kd_de_nghi_gia_ban.lrxml")},
         F{QStringLiteral("^Tiền xe và thùng")},
         {plus(tableTotal(QStringLiteral("^I\\. "), QStringLiteral("^II\\. ")))}},
        {{QStringLiteral("kd_de_nghi_gia_ban.lrxml")},
         F{QStringLiteral("^Ưu đãi, phụ kiện tính tiền")},
         {plus(tableTotal(QStringLiteral("^II\\. "), QStringLiteral("^Tiền xe")))}},
        {{QStringLiteral("kd_hop_dong.lrxml")},
         F{QStringLiteral("^Tổng giá trị hợp đồng")},
         {plus(tableTotal(QStringLiteral("^Điều 1\\."), QStringLiteral("^Các ưu đãi"))),
          plus(tableTotal(QStringLiteral("^Các ưu đãi"), QStringLiteral("^Tổng giá trị")))}},
        {{QStringLiteral("kd_hop_dong.lrxml")},
         F{QStringLiteral("^Tổng giá trị hợp đồng")},
         {plus(F{QStringLiteral("^Đợt \\d+:"), -1, QStringLiteral("^Điều 2\\.")})},
         true},
        // The pay slip: allowances, gross, and the net after every deduction.
        {{QStringLiteral("phieu_xac_nhan_luong.lrxml")},
         F{QStringLiteral("^Cộng phụ cấp")},
         {plus(F{QStringLiteral("."), -1, QStringLiteral("^III\\. "), QStringLiteral("^Cộng phụ cấp")})}},
        {{QStringLiteral("phieu_xac_nhan_luong.lrxml")},
         F{QStringLiteral("^TỔNG THU NHẬP")},
         {plus(F{QStringLiteral("^Lương theo ngày công")}), plus(F{QStringLiteral("^Tiền lương ngoài giờ")}),
          plus(F{QStringLiteral("^Cộng phụ cấp")}),
          plus(F{QStringLiteral("."), -1, QStringLiteral("^IV\\. "), QStringLiteral("^TỔNG THU NHẬP")})}},
        {{QStringLiteral("phieu_xac_nhan_luong.lrxml")},
         F{QStringLiteral("^THỰC LÃNH")},
         {plus(F{QStringLiteral("^TỔNG THU NHẬP")}),
          less(F{QStringLiteral("."), -1, QStringLiteral("^V\\. "), QStringLiteral("^THỰC LÃNH")})}},
    };
    return rules;
}

// Rows whose figures add up across: past the first `skip` figures of each
// row (and of its totals row), the first less all the others but the last
// is the last (Net), all but the last add up to the last (Sum), or the rest
// add up to the first (Parts).
struct PrintedRows {
    enum Reading { Net, Sum, Parts };
    QString templateName;
    int skip;
    Reading reading;
};

const QList<PrintedRows> &printedRows()
{
    static const QList<PrintedRows> rules{
        // Tổng thu nhập less every deduction is Thực lãnh.
        {QStringLiteral("bc_kiem_chi_luong.lrxml"), 1, PrintedRows::Net},
        // Người lao động + Công ty = Tổng cộng.
        {QStringLiteral("bc_baohiem.lrxml"), 1, PrintedRows::Sum},
        {QStringLiteral("bc_baohiem_chitiet.lrxml"), 1, PrintedRows::Sum},
        // Còn lại = Phép tháng + Thâm niên + Năm trước chuyển.
        {QStringLiteral("xem_ngay_nghi.lrxml"), 0, PrintedRows::Parts},
    };
    return rules;
}

// Everything a printed document states adds up: its tables, its totals and
// its rows (the rules above); the faults found, none when it adds up.
QStringList printedFaults(const QString &templateName, const QVector<PrintedLine> &lines)
{
    QStringList faults = printedTablesAddUp(lines);
    for (const PrintedTotal &t : printedTotals()) {
        if (!t.templates.contains(templateName))
            continue;
        QString fault;
        int count = 0;
        const double total = readFigure(lines, t.total, &count, &fault);
        if (fault.isEmpty() && count != 1)
            fault = QStringLiteral("%1 lines match %2").arg(count).arg(shownAs(t.total.line));
        double sum = 0;
        int printed = 0;
        QStringList read;
        for (const auto &part : t.parts) {
            const double v = readFigure(lines, part.second, &count, &fault);
            if (fault.isEmpty() && count == 0 && !t.whenPrinted)
                fault = QStringLiteral("nothing matches %1 below %2")
                            .arg(shownAs(part.second.line), shownAs(part.second.below));
            printed += count;
            sum += part.first * v;
            read << (part.first < 0 ? QStringLiteral("- ") : QStringLiteral("+ ")) + amountText(v);
        }
        if (t.whenPrinted && printed == 0)
            continue;
        if (fault.isEmpty() && !sameAmount(total, sum))
            fault = QStringLiteral("%1 reads %2, its parts %3 = %4")
                        .arg(shownAs(t.total.line), amountText(total), read.join(QLatin1Char(' ')), amountText(sum));
        if (!fault.isEmpty())
            faults << fault;
    }
    static const QRegularExpression rowOrTotal(QStringLiteral("^(\\d+ \\S|Tổng cộng\\b)"));
    for (const PrintedRows &r : printedRows()) {
        if (r.templateName != templateName)
            continue;
        int rows = 0;
        for (const PrintedLine &l : lines) {
            if (!rowOrTotal.match(l.text).hasMatch() || l.label.isEmpty())
                continue;
            const QVector<double> t = l.tail().mid(r.skip);
            if (t.size() < 2)
                continue;
            ++rows;
            double rest = 0;
            for (int i = 1; i + 1 < t.size(); ++i)
                rest += t.at(i);
            bool ok = true;
            switch (r.reading) {
            case PrintedRows::Net:
                ok = sameAmount(t.first() - rest, t.last());
                break;
            case PrintedRows::Sum:
                ok = sameAmount(t.first() + rest, t.last());
                break;
            case PrintedRows::Parts:
                ok = sameAmount(t.first(), rest + t.last());
                break;
            }
            if (!ok)
                faults << QStringLiteral("\"%1\" does not add up across").arg(l.text);
        }
        if (rows == 0)
            faults << QStringLiteral("no row read");
    }
    return faults;
}

QString firstValue(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace

class TstDemoDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDocumentPrints_data();
    void everyDocumentPrints();
    void headingsKeepTheirTables();
    void contractPrintsSellerAndDates();
    void dealPrintsOneTotal();
    void documentsAddUp_data();
    void documentsAddUp();
    void demoLinesPriced_data();
    void demoLinesPriced();

private:
    // The printed pages of a document, by template and variable values (and
    // the data source the program hands it).
    QStringList print(const QString &templateName, const QVariantMap &variables, const QString &pdf,
                      const QString &source = QString(), const QString &sourceSql = QString());
    bool m_ready = false;
};

void TstDemoDocuments::initTestCase()
{
    TESTDB_REQUIRE();
    // The record layer too: the proposal record and the line models read
    // through it.
    QVERIFY(TestFixture::moCsdl());
    QFile demo(QStringLiteral(DEMO_SQL));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QString error = TestDb::exec(TestDb::splitScript(QString::fromUtf8(demo.readAll())));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The pay slips of every period with attendance, computed as the payroll
    // window computes them: read the inputs, compute, insert.
    thamSo = std::make_unique<ThamSo>();
    QVERIFY(thamSo->loadThamSo());
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT NHANVIENID, KYID FROM CHAMCONG ORDER BY KYID, NHANVIENID")));
    int slips = 0;
    while (q.next()) {
        PhieuLuong slip;
        QVERIFY(slip.layDuLieuTinhLuong(q.value(0).toString(), q.value(1).toInt()));
        slip.tinhLuong();
        QVERIFY2(slip.them(), qPrintable(slip.loiCuoi().text()));
        ++slips;
    }
    QVERIFY(slips > 0);
    m_ready = true;
}

QStringList TstDemoDocuments::print(const QString &templateName, const QVariantMap &variables, const QString &pdf,
                                    const QString &source, const QString &sourceSql)
{
    ReportEngine engine;
    if (!engine.loadFromFile(QStringLiteral(REPORTS_DIR "/") + templateName, false)) {
        qWarning("%s", qPrintable(engine.lastError()));
        return {};
    }
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        engine.dataManager()->setReportVariable(it.key(), it.value());
    if (!source.isEmpty()) {
        QSqlQuery q;
        q.prepare(sourceSql);
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec()) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return {};
        }
        auto *model = new QSqlQueryModel;
        model->setQuery(q);
        engine.dataManager()->addModel(source, model, true);
    }
    if (!engine.printToPDF(QDir::current().filePath(pdf))) {
        qWarning("%s", qPrintable(engine.lastError()));
        return {};
    }
    return engine.renderedPageTexts();
}

void TstDemoDocuments::everyDocumentPrints_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QVariantMap>("variables");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("sourceSql");
    if (!TestDb::available())
        return;
    TestDb::open();
    for (const DemoDocument &d : demoDocuments()) {
        QSqlQuery q;
        if (!q.exec(QString::fromLatin1(d.keys)))
            qFatal("%s: %s", d.keys, qPrintable(q.lastError().text()));
        int n = 0;
        while (q.next()) {
            QVariantMap variables;
            for (int i = 0; i < d.variables.size(); ++i)
                variables.insert(d.variables.at(i), q.value(i));
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(d.templateName)).arg(++n)))
                << QString::fromLatin1(d.templateName) << variables << QString::fromLatin1(d.source)
                << QString::fromLatin1(d.sourceSql);
        }
    }
}

// Every demo document prints, every amount in it is grouped and its figures
// add up. Grouped: no run of four or more digits stands ungrouped except
// years, codes, numbers that begin with 0 or are written in groups of their
// own (telephone, tax and account numbers), bank account numbers of 13 digits
// or more (no amount is that long) and dimensions typed as "6700 x 2350 x
// 2150". Adding up: read from the printed pages, each table's totals row is
// the sum of its column, and each total the document prints equals the sum
// of the figures it is made of (printedTotals, printedRows). Each line is
// printed on one page only (linesOnTwoPages): copied or read from the file,
// the document reads as it is seen.
void TstDemoDocuments::everyDocumentPrints()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QFETCH(QString, templateName);
    QFETCH(QVariantMap, variables);
    QFETCH(QString, source);
    QFETCH(QString, sourceSql);
    const QString pdf = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                        + QStringLiteral(".pdf");
    const QStringList pages = print(templateName, variables, pdf, source, sourceSql);
    QVERIFY2(!pages.isEmpty(), qPrintable(templateName));
    static const QRegularExpression ungrouped(
        QStringLiteral("(?<![\\w.,/:-])(?<!\\d )(?<!x )([1-9]\\d{3,})(?![\\w.,/:-])(?! \\d)(?! x )"));
    for (int i = 0; i < pages.size(); ++i) {
        QRegularExpressionMatchIterator it = ungrouped.globalMatch(pages.at(i));
        while (it.hasNext()) {
            const QString number = it.next().captured(1);
            const bool year = number.size() == 4 && (number.startsWith(QLatin1String("19"))
                                                     || number.startsWith(QLatin1String("20")));
            const bool account = number.size() >= 13;
            QVERIFY2(year || account, qPrintable(QStringLiteral("%1: ungrouped %2 on page %3:\n%4")
                                                     .arg(pdf, number).arg(i + 1).arg(pages.at(i))));
        }
    }
    const QString words = printedWords(QDir::current().filePath(pdf));
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) reads the printed pages");
    const QVector<PrintedLine> lines = printedLines(words);
    QStringList text;
    for (const PrintedLine &l : lines)
        text << l.text;
    const QStringList twice = linesOnTwoPages(lines);
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("%1 prints a line twice:\n%2\n\n%3")
                                             .arg(pdf, twice.join(QLatin1Char('\n')), text.join(QLatin1Char('\n')))));
    const QStringList faults = printedFaults(templateName, lines);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 does not add up:\n%2\n\n%3")
                                              .arg(pdf, faults.join(QLatin1Char('\n')), text.join(QLatin1Char('\n')))));
}

// A section's heading is never left alone at a page's foot, whether its table
// has rows or only says it has none: an estimate whose parts lines grow one by
// one brings every later heading, those of the empty sections too, to a page
// edge on the way (the empty paint section of a 62-line order was one).
void TstDemoDocuments::headingsKeepTheirTables()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QSqlDatabase db = QSqlDatabase::database();
    QVERIFY(db.transaction());
    struct Rollback {
        QSqlDatabase db;
        ~Rollback() { db.rollback(); }
    } rollback{db};
    const QString order = QStringLiteral("9e1b2c3d-0000-4000-8000-00000000e575");
    QSqlQuery q;
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, USERNAME, BIEN_SO, TEN_KH, "
                                   "LOAICONGVIECID, TONG_TIEN, NGAY_GIO_NHAN) SELECT '%1', 'SC17079999', USERNAME, "
                                   "BIEN_SO, TEN_KH, LOAICONGVIECID, 0, NGAY_GIO_NHAN FROM PHIEU_SUA_CHUA "
                                   "WHERE SOPHIEUID = 'SC17070001'")
                                .arg(order)),
             qPrintable(q.lastError().text()));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID, "
                                  "CONGLAODONGID, TEN_CONG_LD, TEN_DVT, DON_GIA, SO_LUONG, GIAM, THANH_TIEN) "
                                  "VALUES ('%1', UUID(), 'CLD001', 'Bảo dưỡng cấp 1', 'Bộ', 45000, 4, 0, 198000)")
                       .arg(order)));
    static const QRegularExpression heading(QStringLiteral("^[1-6]\\. "));
    int edges = 0;
    QSqlQuery line;
    QVERIFY(line.prepare(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, "
                                        "VTPTID, TEN_VTPT, TEN_DVT, SL_YEU_CAU, DON_GIA, GIAM_GIA, THANH_TIEN) "
                                        "VALUES (UUID(), ?, ?, 'Lọc dầu động cơ', 'Cái', 1, 450000, 0, 495000)")));
    for (int lines = 1; lines <= 80; ++lines) {
        line.addBindValue(order);
        line.addBindValue(QStringLiteral("VT%1").arg(lines, 4, 10, QLatin1Char('0')));
        QVERIFY2(line.exec(), qPrintable(line.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("UPDATE PHIEU_SUA_CHUA SET TONG_TIEN = 198000 + 495000 * %1 "
                                      "WHERE PHIEUSUACHUAID = '%2'")
                           .arg(lines)
                           .arg(order)));
        if (lines < 30)
            continue;
        const QStringList pages = print(QStringLiteral("dv_bang_du_toan_sua_chua.lrxml"),
                                        {{QStringLiteral("maphieuuuid"), order}},
                                        QStringLiteral("estimate-%1-lines.pdf").arg(lines));
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i + 1 < pages.size(); ++i) {
            const QStringList text = pages.at(i).split(QLatin1Char('\n'));
            const QStringList next = pages.at(i + 1).split(QLatin1Char('\n'));
            QVERIFY2(!heading.match(text.last()).hasMatch(),
                     qPrintable(QStringLiteral("%1 lines: page %2 ends with the heading \"%3\"")
                                    .arg(lines).arg(i + 1).arg(text.last())));
            if (heading.match(next.first()).hasMatch())
                ++edges;
        }
    }
    // The headings did come to the page edges: some began a page.
    QVERIFY(edges > 0);
}

void TstDemoDocuments::contractPrintsSellerAndDates()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT DENGHIGIABANID FROM HD_DNGB")));
    int contracts = 0;
    while (q.next()) {
        ++contracts;
        const QString key = q.value(0).toString();
        const QString text = print(QStringLiteral("kd_hop_dong.lrxml"), {{QStringLiteral("denghigiabanid"), key}},
                                   QStringLiteral("contract-%1.pdf").arg(key))
                                 .join(QLatin1Char('\n'));
        QVERIFY(!text.isEmpty());
        const QString seller = firstValue(QStringLiteral("SELECT CTY_NAME FROM THAM_SO"));
        QVERIFY(!seller.isEmpty());
        static const QRegularExpression date(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        for (const QString &must : {QStringLiteral("BÊN BÁN (BÊN A): ") + seller.toUpper(),
                                    QStringLiteral("Hôm nay, ngày "), QStringLiteral("có hiệu lực từ ngày ")}) {
            const int at = text.indexOf(must);
            QVERIFY2(at >= 0, qPrintable(must + QStringLiteral(" missing in ") + key + QStringLiteral(":\n") + text));
            if (must.endsWith(QLatin1String("ngày ")))
                QVERIFY2(date.match(text, at + must.size(), QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchoredMatchOption)
                             .hasMatch(),
                         qPrintable(must + QStringLiteral("without a date in ") + key));
        }
        for (const QString &label : {QStringLiteral("Địa chỉ: "), QStringLiteral("Mã số thuế: "),
                                     QStringLiteral("Đại diện: ")}) {
            // Both parties' lines carry a value after the label.
            const QRegularExpression filled(QRegularExpression::escape(label) + QStringLiteral("\\S"));
            QVERIFY2(text.count(filled) >= 2,
                     qPrintable(label + QStringLiteral("empty in ") + key + QStringLiteral(":\n") + text));
        }
    }
    QVERIFY(contracts > 0);
}

// One deal, one grand total: each demo proposal stores the total (and its
// words) its record computes, and its quotation, the proposal and the
// contract on the same row print that total, charged accessories with their
// VAT.
void TstDemoDocuments::dealPrintsOneTotal()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT H.DENGHIGIABANID, H.BAOGIAID, H.TONG, H.TONG_TIEN_BANG_CHU, "
                                  "(SELECT MIN(IDCHITIETXE) FROM HD_DNGB_CHI_TIET C WHERE C.DENGHIGIABANID = "
                                  "H.DENGHIGIABANID) FROM HD_DNGB H WHERE H.BAOGIAID IS NOT NULL")));
    int deals = 0;
    while (q.next()) {
        ++deals;
        const QString key = q.value(0).toString();
        const qint64 stored = q.value(2).toLongLong();
        HDDNGB proposal(key);
        QVERIFY(proposal.tinhTongDeNghiHD());
        QCOMPARE(proposal.TONG.get(false).toLongLong(), stored);
        QCOMPARE(proposal.TONG_TIEN_BANG_CHU.get(false).toString(), q.value(3).toString());
        QCOMPARE(q.value(3).toString(), amountInWords(stored));

        const struct {
            const char *templateName;
            QVariantMap variables;
            const char *total;
        } prints[] = {
            {"kd_bang_bao_gia.lrxml", {{QStringLiteral("baogiaid"), q.value(1)}}, "^TỔNG CỘNG"},
            {"kd_de_nghi_gia_ban.lrxml",
             {{QStringLiteral("denghigiabanid"), key}, {QStringLiteral("idchitietxe"), q.value(4)}},
             "^TỔNG CỘNG"},
            {"kd_hop_dong.lrxml", {{QStringLiteral("denghigiabanid"), key}}, "^Tổng giá trị hợp đồng"},
        };
        for (const auto &d : prints) {
            const QString pdf = QStringLiteral("deal-%1-%2.pdf").arg(key, QString::fromLatin1(d.templateName));
            QVERIFY(!print(QString::fromLatin1(d.templateName), d.variables, pdf).isEmpty());
            QString fault;
            int count = 0;
            const double total = readFigure(printedLines(printedWords(QDir::current().filePath(pdf))),
                                            PrintedFigure(QString::fromUtf8(d.total), 1), &count, &fault);
            QVERIFY2(fault.isEmpty() && count == 1, qPrintable(pdf + QStringLiteral(": ") + fault));
            QVERIFY2(sameAmount(total, double(stored)),
                     qPrintable(QStringLiteral("%1 prints %2, %3 stores %4")
                                    .arg(pdf, amountText(total), key, amountText(double(stored)))));
        }
    }
    QVERIFY(deals > 0);
}

// Every demo order and request prints the lines its total is made of: the
// total is the sum of its lines (a repair order's body and paint materials
// are counted apart, as the settlement says).
void TstDemoDocuments::documentsAddUp_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("repair orders")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, "
                          "COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_VTPT_GC L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_CONG_LD L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_CLD_DONG_SON L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "FROM PHIEU_SUA_CHUA P");
    QTest::newRow("parts sales")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_BAN_VT_CHI_TIET L "
                          "WHERE L.PHIEUBANVTID = P.PHIEUBANVTID), 0) FROM PHIEU_BAN_VT P");
    QTest::newRow("reserve requests")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, COALESCE((SELECT SUM(THANH_TIEN) FROM PHK_DN_DU_TRU_CHI_TIET L "
                          "WHERE L.PHKDNDUTRUID = P.PHKDNDUTRUID), 0) FROM PHK_DN_DU_TRU P");
    QTest::newRow("service quotations")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, "
                          "COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_BAO_GIA_VTPT_GC L WHERE L.PHIEUBAOGIAID = P.PHIEUBAOGIAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_BAO_GIA_CONG_LD L WHERE L.PHIEUBAOGIAID = P.PHIEUBAOGIAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_BAO_GIA_CLD_DONG_SON L WHERE L.PHIEUBAOGIAID = P.PHIEUBAOGIAID), 0) "
                          "FROM PHIEU_BAO_GIA P");
    QTest::newRow("stock receipts and issues")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, COALESCE((SELECT SUM(THANH_TIEN) FROM PHK_NHAP_XUAT_CHI_TIET L "
                          "WHERE L.PHIEUNXID = P.PHIEUNXID), 0) FROM PHK_NHAP_XUAT P");
}

void TstDemoDocuments::documentsAddUp()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QFETCH(QString, sql);
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    int documents = 0;
    while (q.next()) {
        ++documents;
        QVERIFY2(q.value(2).toLongLong() > 0, qPrintable(q.value(0).toString() + QStringLiteral(" has no line")));
        QCOMPARE(q.value(2).toLongLong(), q.value(1).toLongLong());
    }
    QVERIFY(documents > 0);
}

// Every demo line holds the amount the desks give its price, quantity,
// discount and VAT (a line a repair code does not price at its sale price
// holds 0), so its printed row reads as it was computed. And every demo line
// holds the unit price and amount the desks' own line model gives it, from
// the repair code, labour item, team, part or material as the catalogues and
// system parameters stand: a clerk who enters its code or quantity again
// sees nothing change (the unit price of a body-work or paint labour line is
// the one typed; a reserve request line keeps the catalogue's sale price as
// it was entered, which is the catalogue's, as a stock line does, entered
// again by its VAT rate).
void TstDemoDocuments::demoLinesPriced_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QList<int>>("entered"); // cells the clerk enters again, in order
    QTest::addColumn<int>("price");          // unit price cell
    QTest::addColumn<int>("amount");         // amount cell
    QTest::addColumn<int>("salePrice");      // the line's copy of the catalogue sale price, -1: none
    const auto row = [](const char *table, const char *quantity, const char *discount, const QList<int> &entered,
                        int price, int amount, int salePrice = -1) {
        QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(quantity)
                             << QString::fromLatin1(discount) << entered << price << amount << salePrice;
    };
    row("PHIEU_BAO_GIA_VTPT_GC", "SL_YEU_CAU", "0", {6}, 7, 9);
    row("PHIEU_SUA_CHUA_VTPT_GC", "SL_YEU_CAU", "0", {6}, 12, 15);
    row("PHIEU_BAN_VT_CHI_TIET", "SL_YEU_CAU", "0", {4}, 9, 12);
    row("PHIEU_BAO_GIA_CONG_LD", "SO_LUONG", "GIAM", {7}, 6, 11);
    row("PHIEU_BAO_GIA_CLD_DONG_SON", "SO_LUONG", "GIAM", {7}, 9, 12);
    row("PHIEU_SUA_CHUA_CONG_LD", "SO_LUONG", "GIAM", {7}, 6, 11);
    row("PHIEU_SUA_CHUA_CLD_DONG_SON", "SO_LUONG", "GIAM", {7}, 9, 12);
    row("PHIEU_BAO_GIA_VT_DS", "SO_LUONG", "0", {3, 6}, 7, 9);
    row("PHIEU_SUA_CHUA_VT_DS", "SO_LUONG", "0", {3, 6}, 12, 14);
    row("PHK_DN_DU_TRU_CHI_TIET", "SO_LUONG", "0", {5}, 7, 8, 11);
    row("PHK_NHAP_XUAT_CHI_TIET", "SO_LUONG", "0", {7}, 8, 9, 22);
}

namespace {

// The desks' own model of a line table.
std::unique_ptr<QSqlTableModel> lineModel(const QString &table)
{
    std::unique_ptr<QSqlTableModel> m;
    if (table == QLatin1String("PHIEU_BAO_GIA_VTPT_GC"))
        m = std::make_unique<TabVTPTGCModel>();
    else if (table == QLatin1String("PHIEU_SUA_CHUA_VTPT_GC"))
        m = std::make_unique<TabVTPTGCModelSC>();
    else if (table == QLatin1String("PHIEU_BAN_VT_CHI_TIET"))
        m = std::make_unique<TabVTPTGCModelPBVT>();
    else if (table == QLatin1String("PHIEU_BAO_GIA_CONG_LD"))
        m = std::make_unique<TabCldModelBG>();
    else if (table == QLatin1String("PHIEU_SUA_CHUA_CONG_LD"))
        m = std::make_unique<TabCldModelSC>();
    else if (table == QLatin1String("PHIEU_BAO_GIA_CLD_DONG_SON"))
        m = std::make_unique<TabCldDongModelBG>();
    else if (table == QLatin1String("PHIEU_SUA_CHUA_CLD_DONG_SON"))
        m = std::make_unique<TabCldDongModelSC>();
    else if (table == QLatin1String("PHIEU_BAO_GIA_VT_DS"))
        m = std::make_unique<TabVtDSModel>();
    else if (table == QLatin1String("PHIEU_SUA_CHUA_VT_DS"))
        m = std::make_unique<TabVtDSModelSC>();
    else if (table == QLatin1String("PHK_DN_DU_TRU_CHI_TIET"))
        m = std::make_unique<DndtVTPTModel>();
    else if (table == QLatin1String("PHK_NHAP_XUAT_CHI_TIET"))
        m = std::make_unique<PHKNhapXuatModel>();
    if (m) {
        m->setTable(table);
        m->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m->select();
    }
    return m;
}

} // namespace

void TstDemoDocuments::demoLinesPriced()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QFETCH(QString, table);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(QList<int>, entered);
    QFETCH(int, price);
    QFETCH(int, amount);
    QFETCH(int, salePrice);
    QSqlQuery q;
    QVERIFY2(q.exec(QStringLiteral("SELECT DON_GIA, %1, COALESCE(%2, 0), COALESCE(VAT, 0), THANH_TIEN FROM %3")
                        .arg(quantity, discount, table)),
             qPrintable(q.lastError().text()));
    int lines = 0;
    while (q.next()) {
        ++lines;
        const qint64 stored = q.value(4).toLongLong();
        const qint64 net = computeLineAmounts(q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(),
                                              q.value(3).toDouble())
                               .value(LineNet);
        QVERIFY2(stored == net || stored == 0,
                 qPrintable(QStringLiteral("%1 × %2 (giảm %3%, VAT %4%) is %5, stored %6")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString())
                                .arg(net)
                                .arg(stored)));
    }
    QVERIFY(lines > 0);

    // Entered again through the desks' own model: nothing changes.
    NoticeRecorder boxes;
    const std::unique_ptr<QSqlTableModel> m = lineModel(table);
    QVERIFY(m);
    QCOMPARE(m->rowCount(), lines);
    const auto cell = [&m](int row, int column) { return m->data(m->index(row, column), Qt::EditRole); };
    for (int r = 0; r < m->rowCount(); ++r) {
        const QSqlRecord before = m->record(r);
        for (const int c : entered)
            QVERIFY(m->setData(m->index(r, c), cell(r, c)));
        QString name;
        for (const char *column : {"TEN_VTPT", "TEN_CONG_LD", "DIEN_GIAI"})
            if (before.contains(QLatin1String(column)))
                name = before.value(QLatin1String(column)).toString();
        const QString line = QStringLiteral("%1 line %2 (%3)").arg(table).arg(r + 1).arg(name);
        QVERIFY2(sameAmount(cell(r, price).toDouble(), before.value(price).toDouble()),
                 qPrintable(QStringLiteral("%1: unit price %2, the desk gives %3")
                                .arg(line, before.value(price).toString(), cell(r, price).toString())));
        QVERIFY2(cell(r, amount).toLongLong() == before.value(amount).toLongLong(),
                 qPrintable(QStringLiteral("%1: amount %2, the desk gives %3")
                                .arg(line, before.value(amount).toString(), cell(r, amount).toString())));
        if (salePrice >= 0) {
            const QString catalogue = firstValue(
                QStringLiteral("SELECT DON_GIA_BAN FROM DC_DANH_MUC_VTPT WHERE VTPTID = '%1'")
                    .arg(before.value(QStringLiteral("VTPTID")).toString()));
            QVERIFY2(sameAmount(before.value(salePrice).toDouble(), catalogue.toDouble()),
                     qPrintable(QStringLiteral("%1: sale price %2, the catalogue's %3")
                                    .arg(line, before.value(salePrice).toString(), catalogue)));
        }
    }
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstDemoDocuments)
#include "tst_demo_documents.moc"

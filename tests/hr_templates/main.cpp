// Makes the workbook template of the detailed attendance export with the
// workbook layer, then adds what that layer leaves to the file as it finds
// it: column widths, heading row heights and a landscape print setup one page
// wide.
#include "xlsxdocument.h"
#include "xlsxzip.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The 27 entries of kTieuDe fill columns 1 to 27, so the day block starts in the column right
// after them; adding or dropping a heading means changing this value with it, or the headings and
// the days overlap.
const int kCotNgayDau = 28; // AB: the code of the first day
const int kSoNgay = 31;
// Each day takes two columns, so the last used column is 28 + 2 × 31 − 1 = 89; themBoCuc gives a
// width to every column from 1 through this one.
const int kCotCuoi = kCotNgayDau + 2 * kSoNgay - 1;

// The row 6 headings, one per column from column 1, each merged down over row 7 by main; how many
// there are fixes where the days begin.
const char *const kTieuDe[] = {"STT", "Mã NV", "Họ và tên", "Chức vụ", "Phòng ban",
                               // the totals, in the order of the export
                               "Số ngày công", "Lễ/tết", "Phép", "Nghỉ bù", "Công tác", "Chế độ", "Nghỉ ốm",
                               "Tổng ngày tính công", "CD Bảo hiểm", "Việc riêng", "Không phép", "Làm thêm",
                               "Tổng SN không hưởng công", "NG thường", "NG chủ nhật", "NG Lễ", "NG Tổng",
                               "NG Chịu Thuế", "TNB Thường", "TNB Chủ Nhật", "TNB Lễ", "Số ngày hưởng cơm"};

double doRong(int cot)
{
    switch (cot) {
    case 1:
        return 5;
    case 2:
        return 10;
    case 3:
        return 24;
    case 4:
        return 14;
    case 5:
        return 18;
    default:
        return cot < kCotNgayDau ? 7.5 : 4;
    }
}

// Edits the first worksheet's XML as text and returns it as UTF-8. It adds a fit-to-page flag, one
// width entry per used column, fixed heights for rows 1 and 6, and margins with a landscape page
// setup. Each piece is inserted at the place the worksheet schema's element order wants it.
QByteArray themBoCuc(QByteArray xml)
{
    QString s = QString::fromUtf8(xml);
    // Fit to one page wide.
    if (!s.contains(QLatin1String("<sheetPr"))) {
        // The position just past the '>' of the opening worksheet tag, so sheetPr becomes its
        // first child. The insert is skipped when a sheetPr already exists, which keeps it from
        // appearing twice.
        const int cuoiMo = s.indexOf(QLatin1Char('>'), s.indexOf(QLatin1String("<worksheet"))) + 1;
        s.insert(cuoiMo, QStringLiteral("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"));
    }
    // Builds one col entry per column from 1 to kCotCuoi with min and max equal, e.g. min="28"
    // max="28" width="4"; customWidth makes the stored width count as set by hand.
    QString cols = QStringLiteral("<cols>");
    for (int c = 1; c <= kCotCuoi; ++c)
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(c).arg(doRong(c));
    cols += QStringLiteral("</cols>");
    // cols must come before sheetData in a worksheet, so it goes right in front of it.
    s.insert(s.indexOf(QLatin1String("<sheetData")), cols);
    // Taller heading rows: the long headings wrap.
    s.replace(QRegularExpression(QStringLiteral("<row r=\"6\"")), QStringLiteral("<row r=\"6\" ht=\"48\" customHeight=\"1\""));
    // The closing quote in the pattern keeps rows 10, 11 and other numbers starting with 1 from
    // matching; row 1 holds the 16-point title written in main.
    s.replace(QRegularExpression(QStringLiteral("<row r=\"1\"")), QStringLiteral("<row r=\"1\" ht=\"27\" customHeight=\"1\""));
    // Any margins the layer wrote are dropped first, so the sheet ends up with just the one set
    // inserted next.
    s.remove(QRegularExpression(QStringLiteral("<pageMargins[^>]*/>")));
    // Margins and page setup go just before the closing tag, after sheetData and the merged-cell
    // list. fitToWidth 1 with fitToHeight 0 gives one page across and as many pages down as the
    // rows need; this works together with the fitToPage flag set above.
    s.insert(s.lastIndexOf(QLatin1String("</worksheet>")),
             QStringLiteral("<pageMargins left=\"0.3\" right=\"0.3\" top=\"0.5\" bottom=\"0.5\" header=\"0.3\" "
                            "footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"landscape\" fitToWidth=\"1\" "
                            "fitToHeight=\"0\"/>"));
    return s.toUtf8();
}

} // namespace

int lamMauNhanVien(const QString &thuMuc, QTextStream &err);
int lamMauLuong(const QString &thuMuc, QTextStream &err);

// Builds the attendance template in the folder given as the first argument, then the other
// templates. It returns 2 when the folder is missing, 1 for the first file that can't be written,
// and otherwise what lamMauLuong returns.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: hr_templates <reports folder>\n";
        return 2;
    }
    const QString dich = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/mau_chitiet_cong.xlsx");

    QXlsx::Document doc;
    QXlsx::Format ngay;
    ngay.setNumberFormat(QStringLiteral("d/m/yyyy"));
    ngay.setHorizontalAlignment(QXlsx::Format::AlignLeft);
    // The date in A1 is shown as day/month/year and aligned left.
    doc.write(QStringLiteral("A1"), QDate(2017, 3, 26), ngay);

    QXlsx::Format tieuDe;
    tieuDe.setFontBold(true);
    tieuDe.setFontSize(16);
    doc.write(QStringLiteral("D1"), QStringLiteral("BẢNG CHẤM CÔNG -  TỔNG HỢP CÁC PHÒNG BAN"), tieuDe);

    QXlsx::Format nhan;
    nhan.setFontBold(true);
    nhan.setHorizontalAlignment(QXlsx::Format::AlignRight);
    // Row 3, columns 31 to 33 merge into one right-aligned label, so the label ends against the
    // value cell in column 34.
    doc.write(3, 31, QStringLiteral("Ngày công quy định:"), nhan);
    doc.mergeCells(QXlsx::CellRange(3, 31, 3, 33), nhan);
    QXlsx::Format soNgay;
    soNgay.setNumberFormat(QStringLiteral("0.0"));
    soNgay.setFontBold(true);
    soNgay.setHorizontalAlignment(QXlsx::Format::AlignLeft);
    // The value starts at zero and shows one decimal place.
    doc.write(3, 34, 0.0, soNgay);
    // The label in column 27 sits just before the day block; its value in columns 28 and 29 shows
    // the month and year only.
    doc.write(4, 27, QStringLiteral("Kỳ:"), nhan);
    QXlsx::Format ky;
    ky.setNumberFormat(QStringLiteral("mm/yyyy"));
    ky.setFontBold(true);
    ky.setHorizontalAlignment(QXlsx::Format::AlignLeft);
    doc.write(4, 28, QDate(2017, 3, 26), ky);
    doc.mergeCells(QXlsx::CellRange(4, 28, 4, 29), ky);

    // The same look as dauCot() below, used for both heading rows.
    QXlsx::Format dau;
    dau.setFontBold(true);
    dau.setBorderStyle(QXlsx::Format::BorderThin);
    dau.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
    dau.setVerticalAlignment(QXlsx::Format::AlignVCenter);
    dau.setTextWrap(true);
    dau.setPatternBackgroundColor(QColor(221, 235, 247));
    // cot runs from 1 to 27 across kTieuDe and finishes equal to kCotNgayDau.
    int cot = 1;
    for (const char *t : kTieuDe) {
        doc.write(6, cot, QString::fromUtf8(t), dau);
        // Row 7 gets an empty cell in the same format, so both cells of the vertical merge carry
        // the border and fill.
        doc.write(7, cot, QString(), dau);
        doc.mergeCells(QXlsx::CellRange(6, cot, 7, cot), dau);
        ++cot;
    }
    for (int k = 0; k < kSoNgay; ++k) {
        // Day k+1 takes column 28 + 2k and the one after it; for k = 30 that is columns 88 and 89,
        // the value of kCotCuoi.
        const int c = kCotNgayDau + 2 * k;
        doc.write(6, c, k + 1, dau);
        doc.write(6, c + 1, QString(), dau);
        // The day number spans both columns in row 6, while row 7 splits them into C and NG.
        doc.mergeCells(QXlsx::CellRange(6, c, 6, c + 1), dau);
        doc.write(7, c, QStringLiteral("C"), dau);
        doc.write(7, c + 1, QStringLiteral("NG"), dau);
    }

    // The layer saves only a whole workbook, so it is written to a temporary folder and then
    // reopened as a zip to change the sheet XML. QTemporaryDir deletes the folder and this file
    // when it goes out of scope.
    QTemporaryDir tam;
    const QString tamFile = tam.path() + QStringLiteral("/mau.xlsx");
    if (!doc.saveAs(tamFile)) {
        err << "cannot write " << tamFile << ": " << doc.errorString() << "\n";
        return 1;
    }
    QXlsx::ZipArchive zip;
    if (!zip.read(tamFile)) {
        err << zip.errorString() << "\n";
        return 1;
    }
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Replaces the first worksheet's XML in the archive with the edited text.
    zip.setData(sheet, themBoCuc(zip.data(sheet)));
    if (!zip.write(dich)) {
        err << "cannot write " << dich << ": " << zip.errorString() << "\n";
        return 1;
    }
    // The other templates go to the same folder; the first nonzero result stops the run and
    // becomes the exit code.
    const QString thuMuc = QString::fromLocal8Bit(argv[1]);
    if (const int kq = lamMauNhanVien(thuMuc, err))
        return kq;
    return lamMauLuong(thuMuc, err);
}

// The staff-list, seniority and birthday templates of the employee list.
namespace {

// Saves doc through a temporary file, as main does, and adds a cols element with one width per
// list entry: entry c sets column c + 1, so a list of seven widths covers A to G. It returns false
// after writing the error to err.
bool luuKemCot(QXlsx::Document &doc, const QString &dich, const QList<double> &rong, QTextStream &err)
{
    QTemporaryDir tam;
    const QString tamFile = tam.path() + QStringLiteral("/mau.xlsx");
    if (!doc.saveAs(tamFile)) {
        err << "cannot write " << tamFile << ": " << doc.errorString() << "\n";
        return false;
    }
    QXlsx::ZipArchive zip;
    if (!zip.read(tamFile)) {
        err << zip.errorString() << "\n";
        return false;
    }
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    QString s = QString::fromUtf8(zip.data(sheet));
    QString cols = QStringLiteral("<cols>");
    for (int c = 0; c < rong.size(); ++c)
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(c + 1).arg(rong[c]);
    cols += QStringLiteral("</cols>");
    // Placed before sheetData, where the worksheet schema wants cols.
    s.insert(s.indexOf(QLatin1String("<sheetData")), cols);
    zip.setData(sheet, s.toUtf8());
    if (!zip.write(dich)) {
        err << "cannot write " << dich << ": " << zip.errorString() << "\n";
        return false;
    }
    return true;
}

// The heading-cell look shared by the three employee templates, matching the attendance headings;
// each call returns a fresh Format.
QXlsx::Format dauCot()
{
    QXlsx::Format f;
    f.setFontBold(true);
    f.setBorderStyle(QXlsx::Format::BorderThin);
    f.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
    f.setVerticalAlignment(QXlsx::Format::AlignVCenter);
    f.setTextWrap(true);
    f.setPatternBackgroundColor(QColor(221, 235, 247));
    return f;
}

// Bold 14-point title text, two points smaller than the attendance title.
QXlsx::Format tieuDeLon()
{
    QXlsx::Format f;
    f.setFontBold(true);
    f.setFontSize(14);
    return f;
}

} // namespace

// Writes three employee templates into thuMuc, each in its own block so its Document is gone
// before the next one starts. It returns 1 at the first file that can't be saved, leaving the
// later files unwritten, and 0 otherwise.
int lamMauNhanVien(const QString &thuMuc, QTextStream &err)
{
    {
        // Staff list: the title in row 1, the 26 headings in row 3, data
        // from row 4.
        const char *const dau[] = {"Mã NV", "Họ và tên", "Chức vụ", "Phòng ban", "Điện thoại", "Trình độ",
                                   "Sổ BHXH", "Số BHYT", "Nơi đăng ký KCB", "Ngày đăng ký BH", "Số tài khoản",
                                   "Ngày sinh", "Số CMND", "Ngày cấp", "Nơi cấp", "Địa chỉ", "Xã/Phường",
                                   "Quận/Huyện", "Tỉnh/TP", "Học việc từ", "Thử việc từ", "Thử việc đến",
                                   "Ngày ký HĐ", "Hết hạn HĐ", "Thâm niên", "Địa chỉ hộ khẩu"};
        QXlsx::Document doc;
        doc.write(1, 1, QStringLiteral("DANH SÁCH CÁN BỘ NHÂN VIÊN"), tieuDeLon());
        // The 26 here must match both the dau array and the 26 widths in rong.
        for (int c = 0; c < 26; ++c)
            doc.write(3, c + 1, QString::fromUtf8(dau[c]), dauCot());
        const QList<double> rong = {10, 24, 16, 18, 13, 14, 13, 15, 20, 14, 18, 11, 14,
                                    11, 20, 26, 14, 14, 14, 11, 11, 11, 11, 11, 11, 32};
        if (!luuKemCot(doc, thuMuc + QStringLiteral("/mau_danh_sach.xlsx"), rong, err))
            return 1;
    }
    {
        // Seniority: G1 left for the date, the title in row 2, headings in
        // row 3, the signing dates in E as day/month/year.
        QXlsx::Document doc;
        doc.write(2, 1, QStringLiteral("DANH SÁCH THÂM NIÊN"), tieuDeLon());
        const char *const dau[] = {"STT", "Mã NV", "Họ và tên", "Chức vụ", "Ngày ký HĐ"};
        for (int c = 0; c < 5; ++c)
            doc.write(3, c + 1, QString::fromUtf8(dau[c]), dauCot());
        QXlsx::Format ngay;
        ngay.setNumberFormat(QStringLiteral("dd/mm/yyyy"));
        // Rows 4 to 200 of column E get an empty value with the date format, so dates placed there
        // later show as day/month/year.
        for (int r = 4; r <= 200; ++r)
            doc.write(r, 5, QVariant(), ngay);
        // There are seven widths but only five headings, so columns F and G are sized as well, G
        // for the date in G1.
        if (!luuKemCot(doc, thuMuc + QStringLiteral("/mau_tham_nien.xlsx"), {6, 12, 26, 20, 14, 4, 22}, err))
            return 1;
    }
    {
        // Birthdays: A2 the title over A2:G2, G1 left for the date,
        // headings in row 4, data from row 5.
        QXlsx::Document doc;
        QXlsx::Format tieuDe = tieuDeLon();
        tieuDe.setHorizontalAlignment(QXlsx::Format::AlignHCenter);
        doc.write(2, 1, QStringLiteral("DANH SÁCH CBNV HƯỞNG CHẾ ĐỘ SINH NHẬT"), tieuDe);
        // The title's centring applies across the merged A2:G2.
        doc.mergeCells(QXlsx::CellRange(2, 1, 2, 7), tieuDe);
        const char *const dau[] = {"STT", "MS", "Họ tên", "Chức vụ", "Ngày sinh", "Số tiền", "Ký nhận"};
        for (int c = 0; c < 7; ++c)
            doc.write(4, c + 1, QString::fromUtf8(dau[c]), dauCot());
        if (!luuKemCot(doc, thuMuc + QStringLiteral("/mau_sinh_nhat.xlsx"), {6, 10, 26, 20, 13, 14, 20}, err))
            return 1;
    }
    return 0;
}

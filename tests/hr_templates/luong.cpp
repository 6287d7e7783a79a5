// The payroll workbook templates: pay detail, bank transfers, pay and
// spending, insurance, meals and rice vouchers. The exports fill the cells
// left free here; the number formats of the data rows are set in advance.
#include "xlsxdocument.h"
#include "xlsxzip.h"

#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Number of data rows given a preset number format below each template's headings.
const int kSoDongMau = 300;

// Saves the workbook to a temporary file, then edits sheet1.xml inside the zip to add column
// widths, fit-to-page, margins and an A4 page setup, and writes the result to the destination.
// Returns false after writing a message to err on any save or zip failure.
bool luuMau(QXlsx::Document &doc, const QString &dich, const QList<double> &rong, bool ngang, QTextStream &err)
{
    // The temporary directory and the first saved copy are removed when this function returns.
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
    // Column numbers in the XML are 1-based, so entry 0 of the widths describes column A.
    for (int c = 0; c < rong.size(); ++c)
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(c + 1).arg(rong[c]);
    cols += QStringLiteral("</cols>");
    // The cols element must come before sheetData in the worksheet XML.
    s.insert(s.indexOf(QLatin1String("<sheetData")), cols);
    if (!s.contains(QLatin1String("<sheetPr"))) {
        // Inserted just after the opening worksheet tag, since sheetPr has to be the first child
        // element.
        const int cuoiMo = s.indexOf(QLatin1Char('>'), s.indexOf(QLatin1String("<worksheet"))) + 1;
        s.insert(cuoiMo, QStringLiteral("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"));
    }
    // Page margins and setup go last in the sheet, after any mergeCells. paperSize 9 is A4;
    // fitToWidth 1 with fitToHeight 0 means one page wide and as many pages tall as needed.
    s.insert(s.lastIndexOf(QLatin1String("</worksheet>")),
             QStringLiteral("<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.5\" bottom=\"0.5\" header=\"0.3\" "
                            "footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"%1\" fitToWidth=\"1\" "
                            "fitToHeight=\"0\"/>")
                 .arg(ngang ? QStringLiteral("landscape") : QStringLiteral("portrait")));
    zip.setData(sheet, s.toUtf8());
    if (!zip.write(dich)) {
        err << "cannot write " << dich << ": " << zip.errorString() << "\n";
        return false;
    }
    return true;
}

// Heading cell style: bold, thin border, centred, wrapped, with a light blue fill.
QXlsx::Format dau()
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

// Bold title font, 14 points unless a size is given.
QXlsx::Format tieuDe(int co = 14)
{
    QXlsx::Format f;
    f.setFontBold(true);
    f.setFontSize(co);
    return f;
}

// Whole amounts with thousands separators.
QXlsx::Format soTien()
{
    QXlsx::Format f;
    f.setNumberFormat(QStringLiteral("#,##0"));
    return f;
}

// Day counts with one decimal place.
QXlsx::Format soNgay()
{
    QXlsx::Format f;
    f.setNumberFormat(QStringLiteral("0.0"));
    return f;
}

// Bold right-aligned label, placed to the left of the cell it names.
QXlsx::Format nhan()
{
    QXlsx::Format f;
    f.setFontBold(true);
    f.setHorizontalAlignment(QXlsx::Format::AlignRight);
    return f;
}

// Writes the headings in one row, starting at column cotDau and moving right.
void dauCot(QXlsx::Document &doc, int dong, int cotDau, const QStringList &ten)
{
    for (int i = 0; i < ten.size(); ++i)
        doc.write(dong, cotDau + i, ten.at(i), dau());
}

// Number formats for the data rows of the columns.
void dinhDang(QXlsx::Document &doc, int dongDau, const QList<int> &cotTien, const QList<int> &cotNgay = {})
{
    // Writes empty cells carrying only the format, for kSoDongMau rows starting at dongDau.
    for (int r = dongDau; r < dongDau + kSoDongMau; ++r) {
        for (int c : cotTien)
            doc.write(r, c, QVariant(), soTien());
        for (int c : cotNgay)
            doc.write(r, c, QVariant(), soNgay());
    }
}

// Both ends are included, so khoang(5, 14) yields ten columns.
QList<int> khoang(int tu, int den)
{
    QList<int> l;
    for (int c = tu; c <= den; ++c)
        l << c;
    return l;
}

} // namespace

// Writes the six payroll templates into thuMuc and returns 0. Returns 1 at the first failed save,
// and the templates after it are not written.
int lamMauLuong(const QString &thuMuc, QTextStream &err)
{
    {
        // Pay detail: B2 the date, I2 the standard days, headings in row 6,
        // data from row 7 in A to AL.
        QXlsx::Document doc;
        doc.write(QStringLiteral("D1"), QStringLiteral("BẢNG CHI TIẾT LƯƠNG"), tieuDe(16));
        doc.write(QStringLiteral("A2"), QStringLiteral("Ngày lập:"), nhan());
        doc.write(QStringLiteral("H2"), QStringLiteral("Ngày công quy định:"), nhan());
        doc.write(QStringLiteral("I2"), QVariant(), soNgay());
        QXlsx::Format nhom = dau();
        // Group headings in row 5 above the column headings; each range is given as first and last
        // column, both included.
        const struct {
            int tu, den;
            const char *ten;
        } nhomCot[] = {{10, 13, "Ngoài giờ"}, {14, 20, "Phụ cấp"}, {21, 23, "Trực nội bộ"}, {24, 25, "Thưởng"},
                       {27, 32, "Các khoản giảm trừ"}, {34, 38, "Thuế thu nhập cá nhân"}};
        for (const auto &g : nhomCot) {
            // Every cell of the range gets the style before merging, so the border covers the
            // whole merged area.
            for (int c = g.tu; c <= g.den; ++c)
                doc.write(5, c, QString(), nhom);
            doc.write(5, g.tu, QString::fromUtf8(g.ten), nhom);
            doc.mergeCells(QXlsx::CellRange(5, g.tu, 5, g.den), nhom);
        }
        // Thirty-eight headings, columns A to AL.
        dauCot(doc, 6, 1,
               {QStringLiteral("STT"), QStringLiteral("Mã NV"), QStringLiteral("Họ và tên"), QStringLiteral("Chức vụ"),
                QStringLiteral("Phòng ban"), QStringLiteral("Lương cơ bản"), QStringLiteral("Lương thời gian"),
                QStringLiteral("Ngày công"), QStringLiteral("Lương thực tế"), QStringLiteral("Số ngày"),
                QStringLiteral("Lương không tính thuế"), QStringLiteral("Lương"),
                QStringLiteral("Số ngày không tính thuế"), QStringLiteral("Bảo hiểm"),
                QStringLiteral("Chế độ phúc lợi"), QStringLiteral("Độc hại"), QStringLiteral("Xăng"),
                QStringLiteral("Trách nhiệm"), QStringLiteral("Khác"), QStringLiteral("Cộng phụ cấp"),
                QStringLiteral("Ngày thường"), QStringLiteral("Chủ nhật"), QStringLiteral("Lễ"),
                QStringLiteral("Khuyến khích"), QStringLiteral("Lễ"), QStringLiteral("Tổng thu nhập"),
                QStringLiteral("Bảo hiểm"), QStringLiteral("Thưởng lễ"), QStringLiteral("Tạm ứng đợt 1"),
                QStringLiteral("Tạm ứng"), QStringLiteral("Khác"), QStringLiteral("Thuế TNCN tạm tính"),
                QStringLiteral("Thực lãnh"), QStringLiteral("Thu nhập chịu thuế"),
                QStringLiteral("Số người phụ thuộc"), QStringLiteral("Giảm trừ gia cảnh"),
                QStringLiteral("Thu nhập tính thuế"), QStringLiteral("Thuế phải nộp")});
        // Columns F to AL hold amounts except the three day counts H, J and M and the dependant
        // count in AI.
        QList<int> tien = khoang(6, 38);
        for (int c : {8, 10, 13, 35})
            tien.removeAll(c);
        dinhDang(doc, 7, tien, {8, 10, 13});
        // Five set widths for A to E, then 12 for each of the 33 columns F to AL.
        QList<double> rong{5, 10, 24, 16, 18};
        for (int c = 6; c <= 38; ++c)
            rong << 12;
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_chitiet_luong.xlsx"), rong, true, err))
            return 1;
    }
    {
        // Bank transfers: A2 the title, headings in row 3, data from row 4.
        QXlsx::Document doc;
        doc.write(QStringLiteral("A2"), QStringLiteral("DANH SÁCH TRẢ LƯƠNG  QUA TÀI KHOẢN"), tieuDe());
        dauCot(doc, 3, 1,
               {QStringLiteral("STT"), QStringLiteral("Mã NV"), QStringLiteral("Họ và tên"),
                QStringLiteral("Số tài khoản"), QStringLiteral("Số CMND"), QStringLiteral("Số tiền"),
                QStringLiteral("Ngân hàng"), QStringLiteral("Ghi chú")});
        // The amount column F is bold as well as formatted.
        QXlsx::Format tong = soTien();
        tong.setFontBold(true);
        for (int r = 4; r < 4 + kSoDongMau; ++r)
            doc.write(r, 6, QVariant(), tong);
        // Portrait, unlike the pay detail, which is landscape.
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_tra_luong_nh.xlsx"), {6, 10, 24, 18, 14, 14, 22, 20}, false,
                    err))
            return 1;
    }
    {
        // Pay and spending: headings in row 7, departments from row 8, the
        // salary line in row 15, expenses below it.
        QXlsx::Document doc;
        doc.write(QStringLiteral("A2"), QStringLiteral("BÁO CÁO CHI LƯƠNG VÀ CHI TIÊU TRONG THÁNG"), tieuDe(16));
        doc.write(QStringLiteral("A4"), QStringLiteral("I. Tổng hợp lương theo phòng ban"), tieuDe(12));
        dauCot(doc, 7, 1,
               {QStringLiteral("STT"), QStringLiteral("Phòng ban"), QStringLiteral("Thực lãnh"),
                QStringLiteral("Thưởng KKBH"), QStringLiteral("Thuế TNCN"), QStringLiteral("BH người lao động"),
                QStringLiteral("BH công ty")});
        doc.write(QStringLiteral("H7"), QStringLiteral("Số tiền chi"), dau());
        doc.write(QStringLiteral("I7"), QStringLiteral("Bằng chữ"), dau());
        // Amounts in columns C to G; column H is formatted separately below.
        dinhDang(doc, 8, {3, 4, 5, 6, 7});
        for (int r = 8; r < 8 + kSoDongMau; ++r)
            doc.write(r, 8, QVariant(), soTien());
        // The salary line sits in row 15, seven rows below the first department row.
        doc.write(QStringLiteral("A15"), 1);
        doc.write(QStringLiteral("B15"), QStringLiteral("Chi lương nhân viên trong tháng"));
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_bc_chi_luong.xlsx"), {6, 32, 14, 14, 14, 16, 16, 16, 60},
                    true, err))
            return 1;
    }
    {
        // Insurance: D1 the title, headings in rows 4 and 5, data from row 6
        // in A to N and P.
        QXlsx::Document doc;
        doc.write(QStringLiteral("D1"), QStringLiteral("TRÍCH NỘP BẢO HIỂM"), tieuDe(16));
        const QXlsx::Format d = dau();
        // Columns whose heading spans both rows get styled cells in rows 4 and 5, so the borders
        // show after the vertical merge.
        for (int c : {1, 2, 3, 4, 5, 14, 16}) {
            doc.write(4, c, QString(), d);
            doc.write(5, c, QString(), d);
        }
        const QStringList don{QStringLiteral("STT"), QStringLiteral("Mã NV"), QStringLiteral("Họ và tên"),
                              QStringLiteral("Chức vụ"), QStringLiteral("Lương cơ bản")};
        for (int c = 0; c < don.size(); ++c) {
            doc.write(4, c + 1, don.at(c), d);
            doc.mergeCells(QXlsx::CellRange(4, c + 1, 5, c + 1), d);
        }
        doc.write(4, 14, QStringLiteral("Tổng cộng"), d);
        doc.mergeCells(QXlsx::CellRange(4, 14, 5, 14), d);
        doc.write(4, 16, QStringLiteral("Phòng ban"), d);
        doc.mergeCells(QXlsx::CellRange(4, 16, 5, 16), d);
        // Row 4 cells under the two group headings are styled first, so the merged groups keep
        // their borders.
        for (int c = 6; c <= 13; ++c)
            doc.write(4, c, QString(), d);
        doc.write(4, 6, QStringLiteral("Người lao động đóng"), d);
        doc.mergeCells(QXlsx::CellRange(4, 6, 4, 9), d);
        doc.write(4, 10, QStringLiteral("Công ty đóng"), d);
        doc.mergeCells(QXlsx::CellRange(4, 10, 4, 13), d);
        dauCot(doc, 5, 6,
               {QStringLiteral("BHXH"), QStringLiteral("BHYT"), QStringLiteral("BHTN"), QStringLiteral("Cộng"),
                QStringLiteral("BHXH"), QStringLiteral("BHYT"), QStringLiteral("BHTN"), QStringLiteral("Cộng")});
        // Amounts in columns E to N; column P holds the department name and has no format.
        dinhDang(doc, 6, khoang(5, 14));
        // Sixteen widths; column O is a narrow gap of width 2 between the total and the
        // department.
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_bc_bao_hiem.xlsx"),
                    {5, 10, 24, 16, 13, 11, 11, 11, 12, 11, 11, 11, 12, 13, 2, 18}, true, err))
            return 1;
    }
    {
        // Meals: A2 the title, A3 the date, headings in row 4, data from row 5.
        QXlsx::Document doc;
        doc.write(QStringLiteral("A2"), QStringLiteral("BẢNG THANH TOÁN TIỀN CƠM"), tieuDe());
        dauCot(doc, 4, 1,
               {QStringLiteral("STT"), QStringLiteral("Mã NV"), QStringLiteral("Họ và tên"),
                QStringLiteral("Chức vụ"), QStringLiteral("Số ngày"), QStringLiteral("Số tiền"),
                QStringLiteral("Ký nhận"), QStringLiteral("Ghi chú")});
        // Amounts in column F and meal days in column E.
        dinhDang(doc, 5, {6}, {5});
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_danh_sach_com.xlsx"), {6, 10, 24, 18, 9, 13, 16, 16}, false,
                    err))
            return 1;
    }
    {
        // Rice vouchers: A2 the title, A3 the date, headings in row 4, data
        // from row 5.
        QXlsx::Document doc;
        doc.write(QStringLiteral("A2"), QStringLiteral("DANH SÁCH CBNV CẤP PHIẾU GẠO"), tieuDe());
        dauCot(doc, 4, 1,
               {QStringLiteral("STT"), QStringLiteral("Mã NV"), QStringLiteral("Họ và tên"),
                QStringLiteral("Chức vụ"), QStringLiteral("Phòng ban"), QStringLiteral("Giá trị"),
                QStringLiteral("Ký nhận"), QStringLiteral("Số phiếu"), QStringLiteral("Ghi chú"),
                QStringLiteral("Ngày nhận")});
        dinhDang(doc, 5, {6});
        if (!luuMau(doc, thuMuc + QStringLiteral("/mau_danh_phieu_gao.xlsx"), {6, 10, 24, 18, 20, 12, 14, 9, 14, 12},
                    true, err))
            return 1;
    }
    // Reached only when all six files were written.
    return 0;
}

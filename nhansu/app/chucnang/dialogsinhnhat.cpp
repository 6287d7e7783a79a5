/*
 * Lists the employees not marked as left whose birth month is the current month, with their post,
 * and writes that list into a workbook template. The constructor runs one prepared query into the
 * list model only when the user holds "xemSinhNhat". Otherwise the model gets no query and the
 * export button is disabled. The static xuatExcel reads any model by position: columns 0 to 2 as
 * text and column 3 as the birth date. It therefore does not depend on the dialog and can be
 * called with another model and day.
 */
#include "dialogsinhnhat.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialogsinhnhat.h"

#include "nhansu.h"
#include "notifier.h"
#include "xlsxdocument.h"
#include "xlsxformat.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlQueryModel>

DialogSinhNhat::DialogSinhNhat(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DialogSinhNhat>())
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    connect(ui->pushButtonDong, &QPushButton::clicked, this, &QDialog::reject);
    // The birthdays are shown only to those who hold the right of the
    // employee list's button.
    if (yeuCauQuyen(QStringLiteral("xemSinhNhat"), this, QStringLiteral("xem sinh nhật trong tháng"))) {
        QSqlQuery q;
        q.prepare(QStringLiteral("select NHAN_VIEN.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,NGAY_SINH from NHAN_VIEN left join "
                                 "CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID where DA_NGHI = false and "
                                 "MONTH(NGAY_SINH) = :thang order by NGAY_SINH"));
        // The month is bound as a number from 1 to 12 and compared with MONTH(NGAY_SINH), so the
        // year of birth plays no part: in March, anyone born in a March of any year is listed.
        q.bindValue(QStringLiteral(":thang"), QDate::currentDate().month());
        Sql::exec(q);
        m_model->setQuery(q);
        // An unreadable result goes to LoadFailure rather than showing as an empty list that would
        // pass for a month without birthdays.
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách sinh nhật trong tháng"), {m_model});
    } else {
        ui->pushButtonExportExCel->setEnabled(false);
    }
    // Headers are set even when no query ran; the four texts follow the four selected columns in
    // order.
    const char *const dau[] = {"MS", "Họ Tên", "Chức vụ", "Ngày sinh"};
    for (int c = 0; c < 4; ++c)
        m_model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(dau[c]));
    ui->treeViewSinhNhat->setModel(m_model);
    ui->treeViewSinhNhat->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

DialogSinhNhat::~DialogSinhNhat() = default;

void DialogSinhNhat::on_pushButtonExportExCel_clicked()
{
    // The button is disabled without the right; reached from code the export
    // still asks for it before the file dialog.
    if (!yeuCauQuyen(QStringLiteral("xemSinhNhat"), this, QStringLiteral("xuất danh sách sinh nhật")))
        return;
    const QString tenFile =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("/"), QStringLiteral("Excel (*.xlsx)"));
    if (tenFile.isEmpty())
        return;
    if (!xuatExcel(m_model, tenFile, QDate::currentDate()))
        Notifier::warning(this, QStringLiteral("Lỗi"), QStringLiteral("Không thể ghi tệp ") + tenFile);
}

bool DialogSinhNhat::xuatExcel(const QAbstractItemModel *danhSach, const QString &tenFile, const QDate &homNay)
{
    // The template is opened from the reports folder beside the executable and written over:
    // titles in rows 1 and 2, data from row 5.
    QXlsx::Document xlsx(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/mau_sinh_nhat.xlsx"));
    QXlsx::Format vien;
    vien.setBorderStyle(QXlsx::Format::BorderThin);
    xlsx.write(1, 7, QStringLiteral("Ngày lập: ") + homNay.toString(QStringLiteral("d/M/yyyy")));
    xlsx.write(2, 1, QStringLiteral("DANH SÁCH CBNV HƯỞNG CHẾ ĐỘ SINH NHẬT - THÁNG ") +
                         homNay.toString(QStringLiteral("M/yyyy")));
    const int n = danhSach->rowCount();
    for (int i = 0; i < n; ++i) {
        // Data starts at row 5. The first employee goes to row 5 with number 1 in column 1, then
        // the id, name and post in columns 2 to 4.
        const int r = i + 5;
        xlsx.write(r, 1, i + 1, vien);
        for (int c = 0; c < 3; ++c)
            xlsx.write(r, c + 2, danhSach->index(i, c).data().toString(), vien);
        const QVariant ngay = danhSach->index(i, 3).data();
        // A date value is written as ISO text (yyyy-MM-dd); any other type, such as a null or text
        // from the driver, is written as its own text.
        xlsx.write(r, 5, ngay.type() == QVariant::Date ? ngay.toDate().toString(Qt::ISODate) : ngay.toString(), vien);
        // Columns 6 and 7 get empty bordered cells so the grid runs across the whole row.
        xlsx.write(r, 6, QString(), vien);
        xlsx.write(r, 7, QString(), vien);
    }
    // cuoi is the last data row. 3 employees give 3 + 4 = 7, so the signature titles go to row 12
    // and the names to row 18. An empty list places them as if the last row were 16, at rows 21
    // and 27.
    const int cuoi = n > 0 ? n + 4 : 16;
    xlsx.write(cuoi + 5, 2, QStringLiteral("Người lập"));
    xlsx.write(cuoi + 11, 2, QString());
    xlsx.write(cuoi + 5, 6, QStringLiteral("Giám đốc"));
    xlsx.write(cuoi + 11, 6, NhanSu::tenGiamDoc);
    // saveAs is the only failure reported; the caller turns false into a warning naming the file.
    return xlsx.saveAs(tenFile);
}

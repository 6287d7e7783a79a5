/*
 * Helpers around Excel workbooks: a file dialog to pick one, a warning when writing one failed,
 * and the ODBC connection and sheet query texts used to read one.
 */
#include "chontepexcel.h"

#include "notifier.h"

#include <QDebug>
#include <QFileDialog>
#include <QSqlDatabase>
#include <QSqlQuery>

QString chonTepExcel(QWidget *parent)
{
    QFileDialog hop(parent);
    // AnyFile lets the user type a name that does not exist yet, which a workbook about to be
    // written needs.
    hop.setFileMode(QFileDialog::AnyFile);
    hop.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    // Cancelling, or accepting with nothing selected, gives the empty text that callers check for.
    if (hop.exec() != QDialog::Accepted || hop.selectedFiles().isEmpty())
        return QString();
    return hop.selectedFiles().first();
}

void baoLoiXuatExcel(QWidget *parent, bool daGhi, const QString &tenFile)
{
    // An empty name means no file was chosen, so there is nothing to report.
    if (daGhi || tenFile.isEmpty())
        return;
    Notifier::warning(parent, QStringLiteral("Xuất Excel"),
                      QStringLiteral("Không ghi được tệp ") + tenFile
                          + QStringLiteral(".\nXin kiểm tra mẫu trong thư mục reports của chương trình và quyền ghi "
                                           "vào nơi lưu."));
}

QString ketNoiExcelOdbc(const QString &tep)
{
    return QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};DBQ=") + tep;
}

QString cauLenhDocSheet(const QString &sheet)
{
    return QStringLiteral("select * from [") + sheet + QStringLiteral("$]");
}

void docExcelQuaOdbc()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("excel conn"));
    db.setDatabaseName(ketNoiExcelOdbc(QStringLiteral("c:file.xlsx")));
    if (!db.open())
        return;
    QSqlQuery q(db);
    // A failing query also ends silently; each row prints only column 0.
    if (!q.exec(cauLenhDocSheet(QStringLiteral("Sheet1"))))
        return;
    while (q.next())
        qDebug() << q.value(0).toString();
}

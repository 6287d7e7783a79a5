#pragma once
#include <QDate>
#include <QDialog>
#include <memory>

class QAbstractItemModel;
class QSqlQueryModel;

namespace Ui {
class DialogSinhNhat;
}

// The active employees whose birthday falls in this month, with their post,
// and their export to the birthday workbook.
class DialogSinhNhat : public QDialog
{
    Q_OBJECT

public:
    explicit DialogSinhNhat(QWidget *parent = nullptr);
    ~DialogSinhNhat() override;

    // Fills the template with the list as of the given day and saves it
    // under tenFile; false when the file could not be written.
    static bool xuatExcel(const QAbstractItemModel *danhSach, const QString &tenFile, const QDate &homNay);

private slots:
    void on_pushButtonExportExCel_clicked();

private:
    std::unique_ptr<Ui::DialogSinhNhat> ui;
    QSqlQueryModel *m_model;
};

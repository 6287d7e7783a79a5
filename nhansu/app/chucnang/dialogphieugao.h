#pragma once
#include <QDialog>
#include <QSqlQuery>
#include <memory>

namespace Ui {
class DialogPhieuGao;
}
class QSqlQueryModel;

// The employees of one pay period whose slip entitles them to a rice
// voucher, with their net pay and the voucher value; exports the period's
// rice-voucher workbook.
class DialogPhieuGao : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPhieuGao(int kyId, QWidget *parent = nullptr);
    ~DialogPhieuGao() override;

    QSqlQueryModel *danhSach() const { return m_danhSach; }

public slots:
    void on_pushButtonExportPGExportPG_clicked();

private:
    std::unique_ptr<Ui::DialogPhieuGao> ui;
    int m_kyId;
    QSqlQueryModel *m_danhSach = nullptr;
    QSqlQuery m_query;
};

#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QSqlQueryModel;

namespace Ui {
class BaoCaoNhanVien;
}

// Read-only report of the active employees of one department, or of all,
// split by whether they hold a current contract.
class BaoCaoNhanVien : public QWidget
{
    Q_OBJECT

public:
    explicit BaoCaoNhanVien(QWidget *parent = nullptr);
    ~BaoCaoNhanVien() override;

private slots:
    void on_comboBoxPhongBan_currentIndexChanged(int index);
    void on_checkBoxtatca_clicked(bool checked);

private:
    void napPhongBan(const QString &gioiHan);
    void datTieuDe(QSqlQueryModel *model);

    std::unique_ptr<Ui::BaoCaoNhanVien> ui;
    QString m_cauLenh;
    QSqlQueryModel *m_coHopDong;
    QSqlQueryModel *m_chuaHopDong;
};

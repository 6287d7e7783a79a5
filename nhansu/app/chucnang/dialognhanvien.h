/*
 * Declares the employee profile dialog: slots named on_<object>_<signal> are joined to the form's
 * widgets by name in setupUi, the others by the constructor or to child dialogs. Every model,
 * query and record belongs to the one employee id the dialog was opened with.
 */
#pragma once
#include <QDialog>
#include <QJsonArray>
#include <QSqlQuery>
#include <QString>
#include <memory>

class NhanVien;
class QAction;
class QMenu;
class QSqlQueryModel;
class QStandardItemModel;
class QStandardItem;

namespace Ui {
class DialogNhanVien;
}

// The full profile of one existing employee, with the employee's personnel
// decisions and labour contracts beside it. It tests no right itself; the
// contract and decision deletes check the rights that guard them elsewhere.
class DialogNhanVien : public QDialog
{
    Q_OBJECT

public:
    DialogNhanVien(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogNhanVien() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_pushButtonThemQuanhe_clicked();
    void on_comboBoxDiaChiNVTP_currentIndexChanged(int index);
    void on_pushButtonTaoHS_clicked();
    void on_toolButton_clicked();
    void on_toolButton_3_clicked();
    void on_toolButton_4_clicked();
    void on_toolButton_2_clicked();
    void on_pushButtonThemQD_clicked();
    void on_pushButtonTaoHopDongM_clicked();
    // Joined to the contract dialog's finished signal; reruns the contract grid.
    void tinHieuDongDialogHopDong();
    void lamMoiQuyetDinh();
    void customMenuRequestedHD(const QPoint &pos);
    void customMenuRequestedQD(const QPoint &pos);
    void xoaHD();
    void xoaQD();
    void xemHD();

private:
    void hienThiThongTin();
    void layDuLieuForm();
    QList<QStandardItem *> taoDongGiaDinh(const QString &qh, const QString &ngaySinh, const QString &ten,
                                          const QString &nghe, const QString &sdt) const;
    bool luu();
    void chayLai(QSqlQueryModel *model);
    QString khoaHopDongDangChon() const;

    std::unique_ptr<Ui::DialogNhanVien> ui;
    QStandardItemModel *m_giaDinhModel;
    std::unique_ptr<NhanVien> m_nhanVien;
    // Reprepared on each province change; column 0 is the district id, column 1 the name.
    QSqlQuery m_quanQuery;
    // Province name in column 0, shown by the combo, and province id in column 1.
    QSqlQueryModel *m_tinhModel;
    QString m_nhanVienId;
    // The family array as loaded; saving reads m_giaDinhModel instead.
    QJsonArray m_giaDinh;
    QSqlQueryModel *m_hopDongModel;
    QSqlQueryModel *m_quyetDinhModel;
    // Both statements bind :nvid and are rerun by chayLai.
    QString m_hopDongSql;
    QString m_quyetDinhSql;
    QMenu *m_menuHD;
    QMenu *m_menuQD;
    QAction *m_xoaQD;
    QAction *m_xoaHD;
    QAction *m_xemHD;
};

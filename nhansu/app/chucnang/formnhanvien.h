#pragma once
#include <QModelIndex>
#include <QSqlQuery>
#include <QString>
#include <QWidget>
#include <memory>

class NhanVien;
class QAction;
class QMenu;
class QSqlQueryModel;
class QTableView;

namespace Ui {
class FormNhanVien;
}

// The register of the active employees: those with a current contract
// above, those without below, by department or all, with a search, a row
// menu that opens every dialog of the employee under the pointer, and the
// staff workbooks, birthdays and expiring contracts.
class FormNhanVien : public QWidget
{
    Q_OBJECT

public:
    explicit FormNhanVien(QWidget *parent = nullptr);
    ~FormNhanVien() override;

    // The employee the row menu acts on (column 1 of the row under the
    // pointer; empty below the last row).
    QString khoaHienTai() const { return m_khoa; }

private slots:
    void customMenuRequested(const QPoint &pos);
    void on_comboBoxPhongBan_currentIndexChanged(int index);
    void on_comboBoxPhongBan_currentIndexChanged(const QString &text);
    void on_checkBoxtatca_clicked(bool checked);
    void on_lineEdit_textChanged(const QString &text);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_tableViewChuaHD_doubleClicked(const QModelIndex &index);
    void on_pushButtonExportDs_clicked();
    void on_pushButtEXportThamnien_clicked();
    void on_pushButtonSinhNhat_clicked();
    void on_pushButtonHopDongGanHetHan_clicked();
    void capNhatCMND(bool);
    void moFormSuaTrinhDo(bool);
    void moFormDoiChucVuPhongBan();
    void moFormXoaThongTin();
    void moFormHopDong(bool);
    void moFormHocThuViec(bool);
    void moFormThuViec(bool);
    void moFormTamUng(bool);
    void moFormQuyDinhLuong(bool);
    void moFormCapSoBHXH(bool);
    void moFormTraSoBHYT(bool);
    void moFormTheNganHang(bool);

private:
    // Runs the statement on the grid's model with the bound values.
    void chay(QSqlQueryModel *model, const QString &sql, const QVariantMap &gia);
    void napPhongBan(const QString &gioiHan);
    void datTieuDe(QSqlQueryModel *model, bool coHopDong);
    template <typename Dialog> void moHopThoai(bool modal);

    std::unique_ptr<Ui::FormNhanVien> ui;
    QString m_cauLenh;
    QSqlQueryModel *m_hopDongModel;
    QSqlQueryModel *m_chuaHopDongModel;
    std::unique_ptr<NhanVien> m_nhanVien;
    QMenu *m_menu;
    QMenu *m_menuThongTin;
    QList<QAction *> m_hanhDong;
    QString m_khoa;
    bool m_duocXem = false;
};

#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

class PendingTables;
class PHKNhapXuat;
class PKHDNDuTru;
class PKHDNThongThuong;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class DV_PhieuNhap;
}

// The stock receipt: a PHKNhapXuat with IS_PHIEU_NHAP true, numbered "PN.".
// Until its first save, choosing an open reserve request takes over that
// request's supplier and lines; lines can also be added by hand. The save
// writes the header, then the lines. Stock balances are not changed.
class DV_PhieuNhap : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new receipt; any other key opens that receipt.
    explicit DV_PhieuNhap(const QString &key, QWidget *parent = nullptr);
    ~DV_PhieuNhap() override;
    void done(int r) override;

    PHKNhapXuat *phieu() const { return m_phieu.get(); }

protected:
    // Ctrl+F opens the supplier finder (supplier code) or the parts finder
    // (part-code column of the lines); every other key is dropped.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_comboBoxDsPhieuDeNghi_currentIndexChanged(int index);
    void loadNhaCCTheoMa(QVariant nccId);
    void on_pushButtonUpdate_clicked();
    bool loadTheoMaPhieu(QVariant key);
    void on_toolButtonThemVtpt_clicked();
    void nhanDuMaVTPTID(QVariant vtptId);

private:
    // Column 0 of the row chosen in a combo box over `model` (null when none).
    static QVariant khoaDangChon(const QSqlTableModel *model, int row);

    std::unique_ptr<Ui::DV_PhieuNhap> ui;
    std::unique_ptr<QSqlQueryModel> m_dsDeNghi;
    std::unique_ptr<QSqlTableModel> m_kho;
    std::unique_ptr<QSqlTableModel> m_nghiepVu;
    std::unique_ptr<PKHDNDuTru> m_duTru;
    std::unique_ptr<PKHDNThongThuong> m_thongThuong;
    std::unique_ptr<PHKNhapXuat> m_phieu;
    // The lines' pending edits, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    bool m_daLuu = false;
    // False when the receipt opened with a key that loads nothing.
    bool m_coTheLuu = true;
    // Why loadTheoMaPhieu found no receipt, in the clerk's words.
    QString m_loiTai;
    // True while the constructor runs: the request combo takes nothing over.
    bool m_dangTao = true;
};

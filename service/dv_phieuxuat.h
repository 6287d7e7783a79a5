#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

class PendingTables;
class PHKNhapXuat;
class PhieuBanVT;
class PhieuSC;
class QComboBox;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class DV_PhieuXuat;
}

// A stock issue ("PX." numbers) against one repair order or parts-sale order
// not issued yet: choosing the order takes over its provisionally issued
// lines; the first save writes the issue, its lines and then marks the order
// issued.
class DV_PhieuXuat : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new issue; any other key opens that issue.
    explicit DV_PhieuXuat(const QString &maPhieu, QWidget *parent = nullptr);
    ~DV_PhieuXuat() override;
    void done(int r) override;

    QString maPhieu() const;
    // The issue in the dialog.
    PHKNhapXuat *phieu() const { return m_phieu.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_comboBoxDsPhieuDeNghi_currentIndexChanged(int index);
    void loadKHTheoMa(QVariant khId);
    void on_pushButtonUpdate_clicked();
    // False (why in m_loiTai) when the issue could not be loaded.
    bool loadTheoMaPhieu(QVariant maPhieu);
    void on_toolButtonThemVtpt_clicked();
    void nhanDuMaVTPTID(QVariant vtptId);

private:
    enum class LoaiPhieu { Khong, SuaChua, BanVT };

    // Takes over the provisionally issued lines of the chosen order.
    void layDong(const QString &sql, const QString &khoaPhieu, bool suaChua);
    QVariant cotChon(const QComboBox *combo, int column) const;
    // Marks the chosen order issued, inside the save that first stores the
    // issue's lines: a write of the order claimed from the version read
    // with it. False, *loi why, when the order changed since or the mark
    // could not be written (the save is then rolled back).
    bool danhDauDaXuat(QString *loi);

    std::unique_ptr<Ui::DV_PhieuXuat> ui;
    std::unique_ptr<QSqlQueryModel> m_dsPhieu;
    std::unique_ptr<QSqlTableModel> m_kho;
    std::unique_ptr<QSqlTableModel> m_nghiepVu;
    std::unique_ptr<PhieuBanVT> m_phieuBanVT;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PHKNhapXuat> m_phieu;
    // The lines' pending edits, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    bool m_daLuu = false;
    bool m_dangDung = true;
    QString m_loiTai;
    LoaiPhieu m_loai = LoaiPhieu::Khong;
    // The chosen order's version, read before its lines are taken over.
    std::unique_ptr<PendingTables> m_choDonHang;
};

#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

class PendingTables;
class PKHDNDuTru;
class QSqlTableModel;

namespace Ui {
class DV_PDNDuTru;
}

// The reserve purchase request: a numbered request to one supplier with an
// order template, a shipping fee, a note and part lines priced from the
// parts catalogue. The save writes the header, then the lines.
class DV_PDNDuTru : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new request; any other key opens that request.
    explicit DV_PDNDuTru(const QString &key, QWidget *parent = nullptr);
    ~DV_PDNDuTru() override;
    void done(int r) override;

    // The request on screen (its key is PHKDNDUTRUID).
    PKHDNDuTru *phieu() const { return m_phieu.get(); }

protected:
    // Ctrl+I in the line table adds a line, Ctrl+F in the supplier code opens
    // the supplier finder; every other key is dropped (Esc and Enter neither
    // close the dialog nor press a button).
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void chenVaoCuoiDongDsModel();
    void on_toolButtonThemVtpt_clicked();
    void on_pushButtonUpdate_clicked();
    void loadNhaCCTheoMa(QVariant nccId);
    bool loadTheoMaPhieu(QVariant key);
    void setChiTietTuBangPhieu();
    void on_lineEditMaDN_returnPressed();
    void on_pushButtonIn_clicked();

private:
    // Puts a loaded request in place of the one shown, lines included.
    // The request whose column `cot` holds `giaTri`, read after its version
    // (into *cho); a failed load leaves its key empty, and *loiDoc says why
    // when the version could not be read.
    std::unique_ptr<PKHDNDuTru> docPhieu(const QString &cot, const QVariant &giaTri,
                                         std::unique_ptr<PendingTables> *cho, QString *loiDoc);
    void datPhieu(std::unique_ptr<PKHDNDuTru> phieu, std::unique_ptr<PendingTables> cho);
    // The total box under the lines follows the line model: the sum of the
    // line amounts, the value a save stores as TONG_TIEN.
    void theoDoiTongTien();
    void hienTongTien();

    std::unique_ptr<Ui::DV_PDNDuTru> ui;
    std::unique_ptr<PKHDNDuTru> m_phieu;
    // The lines' pending edits, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    std::unique_ptr<QSqlTableModel> m_mauDonHang;
    bool m_daLuu = false;
    // False while the request on screen was not found (opened with a key
    // that loads nothing): such a request cannot be saved.
    bool m_coTheLuu = true;
    // Why loadTheoMaPhieu found no request, in the clerk's words.
    QString m_loiTai;
};

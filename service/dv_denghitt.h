#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

class PendingTables;
class PKHDNThongThuong;

namespace Ui {
class DV_DeNghiTT;
}

// The ordinary purchase request: a numbered, dated list of parts to buy for
// open repair orders and parts-sale orders, picked from those orders with
// DV_ChonPhieuDeNghiTT. The save writes the header, then the lines.
class DV_DeNghiTT : public QDialog
{
    Q_OBJECT

public:
    // An empty key makes a new request; any other key opens that request.
    explicit DV_DeNghiTT(const QString &key, QWidget *parent = nullptr);
    ~DV_DeNghiTT() override;
    void done(int r) override;

    PKHDNThongThuong *phieu() const { return m_phieu.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_pushButton_clicked();
    // A part already on the request (stored or pending) is not added again.
    void nhanDuLieu(QVariant vtptId, QVariant soPhieu, QVariant soLuong, float tonHt, QVariant tenVtpt,
                    QVariant tenDvt);
    void on_pushButtonUpdate_clicked();
    void on_pushButtonIn_clicked();

private:
    std::unique_ptr<Ui::DV_DeNghiTT> ui;
    std::unique_ptr<PKHDNThongThuong> m_phieu;
    // The lines' pending edits, put back when a save is rolled back.
    std::unique_ptr<PendingTables> m_cho;
    bool m_daLuu = false;
    // False when the request opened with a key that loads nothing: there is
    // nothing to update, so it cannot be saved.
    bool m_coTheLuu = true;
};

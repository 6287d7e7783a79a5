#ifndef KD_FORMHOPDONG_H
#define KD_FORMHOPDONG_H

#include <QDialog>
#include <QString>
#include <memory>

class CustomProxyModel;
class HDDNGB;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class KD_FormHopDong;
}

// The sales contract of a saved price proposal: the same HD_DNGB row, completed
// with the two parties, the seller's representative, three instalments, the
// payment clause, the contract dates and the delivery text.
class KD_FormHopDong : public QDialog
{
    Q_OBJECT
public:
    KD_FormHopDong(const QString &DENGHIGIABANID, QWidget *parent = nullptr);
    ~KD_FormHopDong() override;

    // The form's own copy of the row.
    HDDNGB *hopDong() const { return m_hopDong.get(); }
    // True when the row was read at opening.
    bool daDocHopDong() const { return m_daDoc; }
    // Stores the form into the row; false (after telling the user) when the
    // row is missing or the update fails.
    bool luuHopDong();

private slots:
    void on_doubleSpinBoxd1_editingFinished();
    void on_doubleSpinBoxd2_editingFinished();
    void on_doubleSpinBoxd3_editingFinished();
    void on_pushButton_insertUpdater_clicked();
    void on_pushButtonInHD_clicked();
    void on_comboBoxNguoiDaiDien_currentIndexChanged(int index);
    void on_toolButtonMoRong_clicked();

private:
    void hienThiHopDong();
    void hienThiBenMua();
    void chonNguoiDaiDien();
    void lapNoiDungThanhToan();
    void soTienDaDoi();
    bool coDongHopDong() const;

    std::unique_ptr<Ui::KD_FormHopDong> ui;
    QString m_key;
    bool m_daDoc = false;
    // The instalments the clause was last built from (or that were loaded);
    // finishing an amount without changing it keeps the clause as typed.
    qint64 m_dot[3] = {0, 0, 0};
    std::unique_ptr<HDDNGB> m_hopDong;
    QSqlQueryModel *modelNguoiDaiDien = nullptr;
    QSqlTableModel *modelNganHang = nullptr;
    QSqlTableModel *modelNguonNganHang = nullptr;
    CustomProxyModel *proxyChiTietDinhKem = nullptr;
    CustomProxyModel *proxyChiTietXe = nullptr;
};

#endif

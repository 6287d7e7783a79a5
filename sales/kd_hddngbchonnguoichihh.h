#ifndef KD_HDDNGBCHONNGUOICHIHH_H
#define KD_HDDNGBCHONNGUOICHIHH_H

#include <QDialog>
#include <memory>

#include "hoahongchomoigioi.h"

class CustomProxyModel;
class HDDNGB;
class QSqlTableModel;

namespace Ui {
class KD_HDDNGBChonNguoiChiHH;
}

// Names the brokers who receive commission on a proposal: the broker list on
// the left (read-only, searchable by name), the proposal's commission rows on
// the right. ">" appends the chosen broker for the chosen vehicle line, "<"
// takes the current row out. Everything stays pending in the proposal's
// commission model until the proposal is saved.
class KD_HDDNGBChonNguoiChiHH : public QDialog
{
    Q_OBJECT
public:
    KD_HDDNGBChonNguoiChiHH(HDDNGB *proposal, QWidget *parent = nullptr);
    ~KD_HDDNGBChonNguoiChiHH() override;

    QSqlTableModel *modelMoiGioi() const { return m_model; }

    // The LIKE filter of the broker table for a name search: the text is a
    // quoted value through the driver, its wildcards taken literally.
    static QString boLocTen(const QString &text);

signals:
    void nguoiDuocChon(const HoaHongChoMoiGioi &moiGioi);

public slots:
    void on_pushButton_clicked();
    void on_toolButtonThemMoiGioi_clicked();
    void on_toolButtonAdd_clicked();
    void on_toolButtonRemove_clicked();
    void on_buttonBox_accepted();
    void on_comboBox_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::KD_HDDNGBChonNguoiChiHH> ui;
    HDDNGB *m_deNghi;
    QSqlTableModel *m_model;
    CustomProxyModel *m_proxy;
};

#endif

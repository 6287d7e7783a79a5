#ifndef KD_CREATEUPDATENHANVIENTIEPXUC_H
#define KD_CREATEUPDATENHANVIENTIEPXUC_H

#include <QDialog>
#include <QString>
#include <memory>

class QSqlQueryModel;
class NhanVienTiepXuc;
class NhanVienTiepXucModel;

namespace Ui {
class KD_CreateUpdateNhanVienTiepXuc;
}

// The accounts that may work with one customer: every account on the left,
// the granted ones on the right. ">" grants the selected account at once;
// "<" withdraws the selected grant, written by the next ">" or by OK. OK
// closes only when everything pending was stored. Needs the right "adkd".
class KD_CreateUpdateNhanVienTiepXuc : public QDialog
{
    Q_OBJECT

public:
    KD_CreateUpdateNhanVienTiepXuc(const QString &khid, QWidget *parent = nullptr);
    ~KD_CreateUpdateNhanVienTiepXuc() override;

    QString khid() const { return m_khid; }
    QSqlQueryModel *taiKhoanModel() const { return m_taiKhoan; }
    NhanVienTiepXucModel *duocChonModel() const { return m_duocChon; }
    bool duocPhep() const { return m_duocPhep; }

public slots:
    void on_toolButtonAdd_clicked();
    void on_buttonBox_accepted();
    void on_toolButtonRemove_clicked();

private:
    bool ghi();

    std::unique_ptr<Ui::KD_CreateUpdateNhanVienTiepXuc> ui;
    QString m_khid;
    std::unique_ptr<NhanVienTiepXuc> m_ban;
    QSqlQueryModel *m_taiKhoan;
    NhanVienTiepXucModel *m_duocChon;
    bool m_duocPhep;
};

#endif

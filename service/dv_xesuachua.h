#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include <memory>

class KhachHang;
class QSqlQueryModel;
class QSqlTableModel;
class TimKhachHang;
class XeSC;

namespace Ui {
class DV_XeSuaChua;
}

// A vehicle under service: its owner (chosen with the customer finder), its
// details and its invoiced repair history. An empty plate enters a new
// vehicle; a plate opens that vehicle, whose plate then cannot change. Save
// writes first and closes only when the vehicle was written.
class DV_XeSuaChua : public QDialog
{
    Q_OBJECT

public:
    DV_XeSuaChua(const QString &bienSo, QWidget *parent = nullptr);
    ~DV_XeSuaChua() override;

    QSqlQueryModel *lichSu() const { return m_lichSu; }

public slots:
    void on_buttonBox_accepted();
    void on_toolButtonTimKH_clicked();
    void loadMaKhachHang(QVariant khid);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The customer finder, parented to this dialog; tests override it.
    virtual TimKhachHang *createFinder();

private:
    std::unique_ptr<Ui::DV_XeSuaChua> ui;
    QSqlQueryModel *m_lichSu;
    bool m_dangSua = false;
    QString m_bienSo;
    std::unique_ptr<XeSC> m_xe;
    QSqlTableModel *m_modelXe;
    QSqlTableModel *m_noiMua;
    std::unique_ptr<KhachHang> m_khachHang;
    // The owner last loaded, written as the vehicle's KHID.
    QVariant m_khid;
};

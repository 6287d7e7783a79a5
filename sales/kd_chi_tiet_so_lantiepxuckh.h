#ifndef KD_CHI_TIET_SO_LANTIEPXUCKH_H
#define KD_CHI_TIET_SO_LANTIEPXUCKH_H

#include <QDialog>
#include <QString>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class kd_chi_tiet_so_lantiepxucKH : public QDialog
{
    Q_OBJECT
public:
    kd_chi_tiet_so_lantiepxucKH(const QString &khid, QWidget *parent = nullptr);

private:
    QString m_khid;
};

#endif

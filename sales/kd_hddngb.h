#ifndef KD_HDDNGB_H
#define KD_HDDNGB_H

#include <QDialog>
#include <QString>

class BangBaoGia;

// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HDDNGB : public QDialog
{
    Q_OBJECT
public:
    KD_HDDNGB(const QString &khid, BangBaoGia *baoGia, QWidget *parent = nullptr);

private:
    QString m_khid;
    BangBaoGia *m_baoGia;
};

#endif

#ifndef KD_FORMBAOGIA_H
#define KD_FORMBAOGIA_H

#include <QDialog>
#include <QString>

class KhachHang;

// Placeholder until the quotation form is built: it opens as the real one will
// and tells the user that the function is not available yet. Nothing is saved,
// so exec() returns Rejected.
class kd_FormBaogia : public QDialog
{
    Q_OBJECT
public:
    // New quotation for a contact entry and a customer (read while building only).
    kd_FormBaogia(const QString &tiepXucId, KhachHang *khachHang, QWidget *parent = nullptr);
    // Existing quotation.
    kd_FormBaogia(const QString &baoGiaId, QWidget *parent = nullptr);

    QString tiepXucId() const { return m_tiepXucId; }
    QString baoGiaId() const { return m_baoGiaId; }

private:
    QString m_tiepXucId;
    QString m_baoGiaId;
};

#endif

#ifndef KD_THEMNOIDUNGTIEPXUC_H
#define KD_THEMNOIDUNGTIEPXUC_H

#include <QDialog>
#include <QString>
#include <memory>

class NoiDungTiepXuc;

namespace Ui {
class kd_themNoiDungTiepXuc;
}

// One contact with a customer: a new entry (empty tiepXucId) records who made
// the contact, what was said and on which day, and moves the customer's last
// contact date forward; an existing entry can only have its content corrected.
// exec() returns Accepted when the entry was stored.
class kd_themNoiDungTiepXuc : public QDialog
{
    Q_OBJECT

public:
    kd_themNoiDungTiepXuc(const QString &khid, const QString &tiepXucId, QWidget *parent = nullptr);
    ~kd_themNoiDungTiepXuc() override;

    bool laSua() const { return m_sua; }
    // Key of the entry: the one being edited, or the one a new entry was
    // stored under (empty before that).
    QString tiepXucId() const { return m_tiepXucId; }

public slots:
    void on_pushButtonThem_clicked();

private:
    bool capNhat();
    bool themMoi();

    std::unique_ptr<Ui::kd_themNoiDungTiepXuc> ui;
    std::unique_ptr<NoiDungTiepXuc> m_tiepXuc;
    QString m_khid;
    QString m_tiepXucId;
    bool m_sua;
};

#endif

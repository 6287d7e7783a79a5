#pragma once
#include <QObject>
#include <QSqlQuery>
#include <QString>

// The social-insurance book and health-insurance card of an employee, as kept
// in NHAN_VIEN, and the card rows of THE_BAO_HIEM. Every operation returns
// true when its statement ran and writes one debug line when it did not.
class BaoHiem : public QObject
{
    Q_OBJECT

public:
    explicit BaoHiem(QObject *parent = nullptr);
    ~BaoHiem() override;

    // Reads the book and card registration of the employee id.
    bool layThongTin(const QString &id);
    // Writes the book and card registration from the members.
    bool capNhat();
    bool traSoBHXH(const QString &ngayTra, const QString &lyDo, const QString &id);
    bool capSoBHXH(const QString &soBHXH, const QString &ngayCap, const QString &id);
    // Inserts a card row; the three dates are left empty.
    bool themTheBaoHiem(const QString &soThe, const QString &id);

    QString nvid;
    QString soBaoHiem;
    QString noiDangKy;
    QString soBHXH;
    QString ghiChu;
    QString ngayCapSoBHXH;
    QString ngayBatDauDongBHYT;
    QString ngayTraSoBHXH;
    QSqlQuery query;

public slots:
    // Deletes the card rows with this number.
    bool xoa(const QString &soThe);

signals:
    void xoaThanhCong();
};

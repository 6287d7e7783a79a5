#ifndef DANHSACHNHUCAU_H
#define DANHSACHNHUCAU_H

#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QVariant>

// The product needs of one customer as the customer dialog edits them.
// Columns follow NHU_CAU_KHACH_HANG: 0 LOAITHUNGID (shown as the body type's
// name, the key kept under KeyRole), 1 KHID, 2 MODELXEID, 3 SO_LUONG,
// 4 NGAY_TAO. Rows read from the database are "saved"; rows added are
// pending. Nothing is written until ghi(), which the dialog runs inside the
// transaction that saves the customer.
class DanhSachNhuCau : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Roles {
        KeyRole = Qt::UserRole + 1, // column 0: LOAITHUNGID, null when none
        SavedRole                   // column 0: true for a row read from the database
    };
    enum Columns { ColLoaiThung = 0, ColKhid = 1, ColModelXe = 2, ColSoLuong = 3, ColNgayTao = 4 };

    explicit DanhSachNhuCau(QObject *parent = nullptr);

    // Reads the customer's saved needs; the list of removals is emptied.
    bool tai(const QString &khid, QString *loi = nullptr);
    // Appends a pending need. A null or empty body-type key means none.
    void them(const QString &khid, const QString &modelXeId, const QVariant &loaiThungId,
              const QString &tenLoaiThung);
    // Removes the row from the list. A saved need is remembered (by its key,
    // never by the name shown) and deleted from the database by ghi(); every
    // saved row with the same model and body type goes with it, as the
    // database deletes them together.
    void xoa(int row);

    QString modelXe(int row) const;
    QVariant loaiThungId(int row) const;
    QString tenLoaiThung(int row) const;
    bool daLuu(int row) const;
    int soNhuCauChoThem() const;
    int soNhuCauChoXoa() const { return m_daXoa.size(); }

    // Writes the removals and the pending needs of customer khid on the
    // default connection (the caller owns the transaction). False with the
    // database's error text on the first failure.
    bool ghi(const QString &khid, QString *loi = nullptr) const;

private:
    struct Khoa {
        QString modelXe;
        QVariant loaiThung;
    };
    static bool cungKhoa(const QVariant &a, const QVariant &b);
    QList<QStandardItem *> taoDong(const QString &khid, const QString &modelXeId, const QVariant &loaiThungId,
                                   const QString &tenLoaiThung, const QVariant &soLuong,
                                   const QVariant &ngayTao, bool daLuu) const;
    QList<Khoa> m_daXoa;
};

#endif

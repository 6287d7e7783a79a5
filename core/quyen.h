#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlQuery>
#include <QString>

// Store of one permission group (a row of NHOM_QUYEN): its name and its
// rights document, written by the group editor.
class Quyen : public QObject
{
public:
    explicit Quyen(QObject *parent = nullptr);

    // Inserts a new group from moTa and coQuyen. On success idMoi() holds
    // the key the database gave it.
    bool themNhomQuyen();
    // Overwrites name and rights document of the group nhomQuyenId; false
    // when the statement fails or no such group exists.
    bool capNhatNhomQuyen(int nhomQuyenId);
    // Deletes the group and every membership of it in one transaction.
    bool xoaNhomQuyen(int nhomQuyenId);

    int idMoi() const { return m_idMoi; }
    // Text of the last failure, empty after a success.
    QString loi() const { return m_loi; }

    QString moTa;       // MO_TA
    QByteArray coQuyen; // COQUYEN, the rights document as UTF-8 JSON text

private:
    QSqlQuery m_query;
    int m_idMoi = -1;
    QString m_loi;
};

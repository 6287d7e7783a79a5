/*
 * Keeps one customer's needs as rows of a standard item model and writes the changes back in one
 * batch. tai fills saved rows from NHU_CAU_KHACH_HANG, and them appends pending rows. xoa drops a
 * pending row outright but records a saved row's (model, body type) key in m_daXoa. ghi runs the
 * recorded deletes first, then inserts the pending rows. The saved flag and the key sit on column
 * 0 under SavedRole and KeyRole, and the accessors read them from there.
 */
#include "danhsachnhucau.h"

#include "dataaccess.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <dqreconnect.h>

DanhSachNhuCau::DanhSachNhuCau(QObject *parent)
    : QStandardItemModel(0, 5, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("LOAITHUNGID"), QStringLiteral("KHID"), QStringLiteral("MODELXEID"),
                               QStringLiteral("SO_LUONG"), QStringLiteral("NGAY_TAO")});
    // A standard item treats the edit role as the display role, so columns 0 and 2 get Vietnamese
    // titles while the other columns keep their column names.
    setHeaderData(ColLoaiThung, Qt::Horizontal, QStringLiteral("Loại thùng"), Qt::EditRole);
    setHeaderData(ColModelXe, Qt::Horizontal, QStringLiteral("Model xe"), Qt::EditRole);
}

QList<QStandardItem *> DanhSachNhuCau::taoDong(const QString &khid, const QString &modelXeId,
                                               const QVariant &loaiThungId, const QString &tenLoaiThung,
                                               const QVariant &soLuong, const QVariant &ngayTao, bool daLuu) const
{
    // One item carries the shown name, the hidden key and the saved flag, so the key never has to
    // be recovered from the name.
    auto *thung = new QStandardItem(tenLoaiThung);
    thung->setData(loaiThungId, KeyRole);
    thung->setData(daLuu, SavedRole);
    auto *kh = new QStandardItem(khid);
    auto *model = new QStandardItem(modelXeId);
    auto *sl = new QStandardItem;
    sl->setData(soLuong, Qt::EditRole);
    auto *ngay = new QStandardItem;
    ngay->setData(ngayTao, Qt::EditRole);
    const QList<QStandardItem *> dong{thung, kh, model, sl, ngay};
    for (QStandardItem *it : dong)
        it->setEditable(false);
    return dong;
}

bool DanhSachNhuCau::tai(const QString &khid, QString *loi)
{
    // Pending rows and recorded removals are discarded too, so a reload starts from the database
    // alone.
    removeRows(0, rowCount());
    m_daXoa.clear();
    QSqlQuery q;
    if (!Sql::exec(q,
                   QStringLiteral("SELECT n.LOAITHUNGID, n.KHID, n.MODELXEID, n.SO_LUONG, n.NGAY_TAO, l.TEN "
                                  "FROM NHU_CAU_KHACH_HANG n LEFT JOIN LOAI_THUNG l ON l.LOAITHUNGID = n.LOAITHUNGID "
                                  "WHERE n.KHID = :khid"),
                   {khid})) {
        qDebug() << "Khong the tai nhu cau khach hang " << q.lastError().text();
        if (loi)
            *loi = DQReconnect::userText(q.lastError());
        return false;
    }
    while (q.next()) {
        // A null LOAITHUNGID stays null rather than becoming 0, so cungKhoa and ghi treat it as
        // "no body type". The LEFT JOIN then gives an empty name.
        const QVariant key = q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toInt());
        appendRow(taoDong(q.value(1).toString(), q.value(2).toString(), key, q.value(5).toString(), q.value(3),
                          q.value(4), true));
    }
    return true;
}

void DanhSachNhuCau::them(const QString &khid, const QString &modelXeId, const QVariant &loaiThungId,
                          const QString &tenLoaiThung)
{
    QVariant key;
    if (!loaiThungId.isNull() && !loaiThungId.toString().isEmpty())
        key = loaiThungId.toInt();
    // A pending row has no quantity or date yet. Without a key the name is dropped, so a name
    // never shows without a key behind it.
    appendRow(taoDong(khid, modelXeId, key, key.isNull() ? QString() : tenLoaiThung, QVariant(), QVariant(), false));
}

bool DanhSachNhuCau::cungKhoa(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a number; otherwise the keys compare as
    // integers, so "5" and 5 are the same key.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toInt() == b.toInt();
}

void DanhSachNhuCau::xoa(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    if (!daLuu(row)) {
        removeRow(row);
        return;
    }
    const Khoa khoa{modelXe(row), loaiThungId(row)};
    m_daXoa.append(khoa);
    // The loop runs backwards so removeRow does not shift rows not yet visited. Pending rows with
    // the same key stay. Example: with saved rows (A,3), (A,3) and (A,null), removing the first
    // takes both (A,3) rows and keeps (A,null).
    for (int r = rowCount() - 1; r >= 0; --r) {
        if (daLuu(r) && modelXe(r) == khoa.modelXe && cungKhoa(loaiThungId(r), khoa.loaiThung))
            removeRow(r);
    }
}

QString DanhSachNhuCau::modelXe(int row) const
{
    return data(index(row, ColModelXe)).toString();
}

QVariant DanhSachNhuCau::loaiThungId(int row) const
{
    return data(index(row, ColLoaiThung), KeyRole);
}

QString DanhSachNhuCau::tenLoaiThung(int row) const
{
    return data(index(row, ColLoaiThung)).toString();
}

bool DanhSachNhuCau::daLuu(int row) const
{
    return data(index(row, ColLoaiThung), SavedRole).toBool();
}

int DanhSachNhuCau::soNhuCauChoThem() const
{
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        n += daLuu(r) ? 0 : 1;
    return n;
}

bool DanhSachNhuCau::ghi(const QString &khid, QString *loi) const
{
    QSqlQuery q;
    for (const Khoa &k : m_daXoa) {
        // A null key needs IS NULL, because "= NULL" matches no row in SQL.
        const bool ok = k.loaiThung.isNull()
            ? Sql::exec(q,
                        QStringLiteral("DELETE FROM `NHU_CAU_KHACH_HANG` WHERE KHID = :khid and MODELXEID = :modelXe "
                                       "and LOAITHUNGID IS NULL"),
                        {khid, k.modelXe})
            : Sql::exec(q,
                        QStringLiteral("DELETE FROM `NHU_CAU_KHACH_HANG` WHERE KHID = :khid and MODELXEID = :modelXe "
                                       "and LOAITHUNGID = :loaithungid"),
                        {khid, k.modelXe, k.loaiThung.toInt()});
        if (!ok) {
            qDebug() << "Khong the xoa nhu cau khach hang " << q.lastError().text();
            if (loi)
                *loi = DQReconnect::userText(q.lastError());
            // Nothing in the model is cleared on failure or on success, so a repeated call runs
            // the same statements again.
            return false;
        }
    }
    // The inserts run after the deletes, so a pending need with the same key as a removed one
    // survives as a new row.
    for (int r = 0; r < rowCount(); ++r) {
        if (daLuu(r))
            continue;
        const QVariant key = loaiThungId(r);
        if (!Sql::exec(q,
                       QStringLiteral("INSERT INTO `NHU_CAU_KHACH_HANG` (`LOAITHUNGID`, `KHID`, `MODELXEID`) "
                                      "VALUES (:loaithungid, :khid, :modelXe)"),
                       {key.isNull() ? QVariant(QVariant::Int) : QVariant(key.toInt()), khid, modelXe(r)})) {
            qDebug() << "Khong the them nhu cau khach hang " << q.lastError().text();
            if (loi)
                *loi = DQReconnect::userText(q.lastError());
            return false;
        }
    }
    return true;
}

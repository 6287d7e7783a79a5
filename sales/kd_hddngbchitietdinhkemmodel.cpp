/*
 * Keeps one proposal's attached items as a list of shared records and shows them in a flat table
 * of seven columns. loadRows rebuilds the list from the database. setData edits quantity or unit
 * price, works out the amount again and marks the row for update. markRowRemoved marks a row for
 * deletion, and appendRow adds records built elsewhere. Nothing reaches the database until
 * saveRows runs each record's pending action in list order. It drops deleted rows from the list as
 * their deletes succeed. Each update or delete is aimed at its own row by the row id that
 * datDieuKienDong sets.
 */
#include "kd_hddngbchitietdinhkemmodel.h"

#include "dataaccess.h"
#include "hddngbchitietdinhkem.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

KD_HDDNGBChiTietDinhKemModel::KD_HDDNGBChiTietDinhKemModel(const QString &maDeNghi, QObject *parent)
    : QAbstractItemModel(parent)
    , maDeNghi(maDeNghi)
{
}

KD_HDDNGBChiTietDinhKemModel::~KD_HDDNGBChiTietDinhKemModel() = default;

QModelIndex KD_HDDNGBChiTietDinhKemModel::index(int row, int column, const QModelIndex &parent) const
{
    // A row or column outside the current list gives an invalid index, so a view that still holds
    // a row number from before a reload gets nothing instead of a stale record.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex KD_HDDNGBChiTietDinhKemModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int KD_HDDNGBChiTietDinhKemModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children: every item is a leaf, which is also why parent()
    // always returns an invalid index.
    return parent.isValid() ? 0 : danhSachDinhKem.size();
}

int KD_HDDNGBChiTietDinhKemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant KD_HDDNGBChiTietDinhKemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= danhSachDinhKem.size())
        return QVariant();
    if (role == Qt::EditRole) {
        qDebug() << index;
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    const HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(index.row()).get();
    switch (index.column()) {
    case 0: return r->MODELXEID.get(false);
    case 1: return r->tenPK;
    case 2: return r->tenDVT;
    case 3: return r->SO_LUONG.get(false);
    case 4: return r->DON_GIA.get(false);
    case 5: return r->THANH_TIEN.get(false);
    case 6: return r->tenHinhThuc;
    default: return QVariant();
    }
}

void KD_HDDNGBChiTietDinhKemModel::datDieuKienDong(HDDNGBChiTietDinhKem *record)
{
    // An update or delete goes by the row id alone, so a row read by loadRows is changed in place
    // even when other stored rows share its accessory and model.
    record->setWhere(DQWhere(QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM.IDHDGBCTDK"), QStringLiteral("="),
                             record->IDHDGBCTDK.get(false)));
}

bool KD_HDDNGBChiTietDinhKemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= danhSachDinhKem.size()
        || (index.column() != 3 && index.column() != 4))
        return false;
    HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(index.row()).get();
    // The amount is the integer product of price and quantity. With DON_GIA 150000 and a new
    // SO_LUONG of 3, THANH_TIEN becomes 450000. Only columns 3 and 4 are accepted; any other
    // column returns false.
    if (index.column() == 3) {
        r->SO_LUONG = value;
        r->THANH_TIEN = qlonglong(r->DON_GIA.get(false).toLongLong() * value.toLongLong());
    } else {
        r->DON_GIA = value;
        r->THANH_TIEN = qlonglong(value.toLongLong() * r->SO_LUONG.get(false).toLongLong());
    }
    // A row still waiting to be inserted stays an insert, so its first write creates it with the
    // edited values instead of updating a row that is not stored yet.
    if (r->action() != DQModel::Insert)
        r->setAction(DQModel::Update);
    datDieuKienDong(r);
    // Columns 3 to 5 are reported because the amount in column 5 moves with either edit.
    emit dataChanged(this->index(index.row(), 3), this->index(index.row(), 5));
    return true;
}

Qt::ItemFlags KD_HDDNGBChiTietDinhKemModel::flags(const QModelIndex &index) const
{
    return QAbstractItemModel::flags(index);
}

QVariant KD_HDDNGBChiTietDinhKemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    return QVariant();
}

bool KD_HDDNGBChiTietDinhKemModel::loadRows(const QString &key)
{
    // The list is emptied and shown empty first, so an empty key or a failed statement leaves no
    // rows of an earlier proposal on screen.
    beginResetModel();
    maDeNghi = key;
    danhSachDinhKem.clear();
    endResetModel();
    qDebug() << "select " << key;
    if (key.isEmpty())
        return false;
    // One row per accessory and model: the row picked within a group is the
    // one with the lowest row id, so the choice does not depend on the server.
    QSqlQuery query(QSqlDatabase::database());
    // The <=> comparison is true when both sides are NULL, so items with no accessory or no model
    // still form a single group and keep one row.
    if (!Sql::exec(
            query,
            QStringLiteral(
                "SELECT d.DENGHIGIABANID, d.MODELXEID, d.PHUKIENID, d.DIEN_GIAI, d.DVTID, d.SO_LUONG, d.DON_GIA, "
                "d.GIA_NHAP, d.GIA_BAN, d.VAT, d.THANH_TIEN, d.PKOKHUYENMAIID, d.NHA_MAY_QUY_DINH, d.TI_LE, "
                "d.IS_TINH_TIEN, d.GHI_CHU_KHAC, d.IDHDGBCTDK, d.IS_CHI_PHI_LIEN_QUAN, "
                "PHU_KIEN_OPTION_KHUYEN_MAI.TEN as tenHinhThuc, DVT.TEN as tenDVT, PHU_KIEN_OPTION.TEN as tenPK "
                "FROM HD_DNGB_CHI_TIET_DINH_KEM d "
                "LEFT JOIN PHU_KIEN_OPTION on PHU_KIEN_OPTION.PHUKIENID = d.PHUKIENID "
                "LEFT JOIN DVT on DVT.DVTID = d.DVTID "
                "LEFT JOIN PHU_KIEN_OPTION_KHUYEN_MAI on PHU_KIEN_OPTION_KHUYEN_MAI.PKOKHUYENMAIID = d.PKOKHUYENMAIID "
                "WHERE d.DENGHIGIABANID = :key AND d.IDHDGBCTDK = (SELECT MIN(g.IDHDGBCTDK) FROM HD_DNGB_CHI_TIET_DINH_KEM g "
                "WHERE g.DENGHIGIABANID = d.DENGHIGIABANID AND g.PHUKIENID <=> d.PHUKIENID AND g.MODELXEID <=> d.MODELXEID) "
                "ORDER BY d.IDHDGBCTDK"),
            {key})) {
        qDebug() << "khong the thu thi lenh " << query.lastError().text();
        return false;
    }
    beginResetModel();
    while (query.next()) {
        qDebug() << "Chay append chi tiet dinh kem";
        auto record = std::make_shared<HDDNGBChiTietDinhKem>();
        const QSqlRecord row = query.record();
        const QStringList names = record->metaInfo()->fieldNameList();
        // Each field of the record is filled from the column of the same name. A field the
        // statement does not return is set to a null value, and a failed set is only logged.
        for (const QString &name : names) {
            const int i = row.indexOf(name);
            if (!record->metaInfo()->setValue(record.get(), name, i < 0 ? QVariant() : row.value(i)))
                qDebug() << "Khong the setvalue cho khoa " << name;
        }
        // These three names come from the joins and serve display only; they are not fields of the
        // record.
        record->tenPK = row.value(QStringLiteral("tenPK")).toString();
        record->tenDVT = row.value(QStringLiteral("tenDVT")).toString();
        record->tenHinhThuc = row.value(QStringLiteral("tenHinhThuc")).toString();
        danhSachDinhKem.append(record);
    }
    endResetModel();
    return true;
}

bool KD_HDDNGBChiTietDinhKemModel::saveRows()
{
    int i = 0;
    while (i < danhSachDinhKem.size()) {
        HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(i).get();
        // The action is read before runAutoCRUD, so a row whose delete has just been written is
        // known to leave the list whatever state the write leaves in the record.
        const int action = r->action();
        // On the first failure the rows before it are already written, and it and the rows after
        // it keep their pending actions.
        if (!r->runAutoCRUD())
            return false;
        if (action == DQModel::Remove) {
            qDebug() << "remove " << i;
            beginRemoveRows(QModelIndex(), i, i);
            danhSachDinhKem.removeAt(i);
            endRemoveRows();
            // No increment here: removeAt moves the next row into position i.
            continue;
        }
        ++i;
    }
    return true;
}

bool KD_HDDNGBChiTietDinhKemModel::markRowRemoved(int row)
{
    if (row < 0 || row >= danhSachDinhKem.size())
        return false;
    HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(row).get();
    // The row stays in the list and on screen until saveRows writes its delete.
    r->setAction(DQModel::Remove);
    datDieuKienDong(r);
    return true;
}

bool KD_HDDNGBChiTietDinhKemModel::setRowValue(int row, const QString &column, const QVariant &value)
{
    if (row < 0 || row >= danhSachDinhKem.size())
        return false;
    HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(row).get();
    if (!r->metaInfo()->fieldNameList().contains(column))
        return false;
    // Writes straight into the record. It neither marks the row for update nor sends dataChanged,
    // so the caller has to do both when they are needed.
    return r->metaInfo()->setValue(r, column, value);
}

QVariant KD_HDDNGBChiTietDinhKemModel::rowValue(int row, const QString &column) const
{
    if (row < 0 || row >= danhSachDinhKem.size())
        return QVariant();
    HDDNGBChiTietDinhKem *r = danhSachDinhKem.at(row).get();
    if (!r->metaInfo()->fieldNameList().contains(column))
        return QVariant();
    return r->metaInfo()->value(r, column);
}

void KD_HDDNGBChiTietDinhKemModel::appendRow(const std::shared_ptr<HDDNGBChiTietDinhKem> &record)
{
    emit layoutAboutToBeChanged();
    danhSachDinhKem.append(record);
    emit layoutChanged();
}

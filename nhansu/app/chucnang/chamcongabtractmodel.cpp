/*
 * Shows the day cells (danhSachCong) of a ChamCong as an editable grid and colours each row by its
 * holiday marker and weekday. data reads straight from the cells and setData writes into them in
 * place, so the ChamCong sees every edit at once. After an edit of a code, the overtime or the
 * weight, the model emits thayDoiHeSo with the row and leaves recomputing the totals to whoever
 * listens.
 */
#include "chamcongabtractmodel.h"

#include "chamcong.h"
#include "typednumber.h"

#include <QBrush>
#include <QColor>
#include <QDebug>
#include <QJsonObject>

namespace {

// The keys of a day cell's JSON object; each column reads and writes exactly one of them.
const QString kKhoaNgay = QStringLiteral("NGAY");
const QString kKhoaCongChinh = QStringLiteral("CONGCHINH");
const QString kKhoaNgoaiGio = QStringLiteral("NG");
const QString kKhoaTong = QStringLiteral("TONG");

// The cell key behind each column; column 3 is the day weight.
QString khoaCot(int cot)
{
    // A column outside 0 to 3 gets an empty key, which data turns into no value.
    switch (cot) {
    case 0:
        return kKhoaNgay;
    case 1:
        return kKhoaCongChinh;
    case 2:
        return kKhoaNgoaiGio;
    case 3:
        return kKhoaTong;
    default:
        return QString();
    }
}

// Marker 2 is tested before marker 1, and both before the weekday, so a holiday that falls on thu
// 7 takes the holiday colour.
QColor mauDong(const QJsonObject &cong)
{
    const int le = BangCong::le(cong);
    if (le == 2)
        return QColor(204, 153, 255);
    if (le == 1)
        return QColor(102, 153, 255);
    if (BangCong::thu(cong) == 7)
        return QColor(240, 168, 204);
    return QColor(Qt::white);
}

} // namespace

ChamCongAbtractModel::ChamCongAbtractModel(ChamCong *chamCong, QObject *parent)
    : QAbstractTableModel(parent)
    , m_chamCong(chamCong)
{
}

ChamCongAbtractModel::~ChamCongAbtractModel()
{
    qDebug() << "xoa ChamCongAbtractModel";
}

int ChamCongAbtractModel::rowCount(const QModelIndex &) const
{
    // Without an object the table is empty instead of dereferencing a null pointer.
    return m_chamCong ? m_chamCong->danhSachCong.size() : 0;
}

int ChamCongAbtractModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant ChamCongAbtractModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_chamCong || index.row() >= m_chamCong->danhSachCong.size())
        return QVariant();
    const QJsonObject &cong = m_chamCong->danhSachCong.at(index.row());
    if (role == Qt::BackgroundRole)
        return QBrush(mauDong(cong));
    if (role != Qt::DisplayRole)
        return QVariant();
    // The weight is answered as a number; the other columns are answered as text, so a missing key
    // shows as empty.
    if (index.column() == 3)
        return cong.value(kKhoaTong).toDouble();
    const QString khoa = khoaCot(index.column());
    if (khoa.isEmpty())
        return QVariant();
    return cong.value(khoa).toString();
}

bool ChamCongAbtractModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole on a row inside danhSachCong is written; anything else is refused and nothing
    // changes.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || role != Qt::EditRole || !m_chamCong
        || index.row() >= m_chamCong->danhSachCong.size())
        return false;
    QJsonObject &cong = m_chamCong->danhSachCong[index.row()];
    switch (index.column()) {
    case 0:
        // The day label returns at once, so no thayDoiHeSo is emitted for it.
        cong.insert(kKhoaNgay, value.toString());
        return true;
    case 1:
        // Codes are trimmed and upper-cased, so " x " and "X" store the same code.
        cong.insert(kKhoaCongChinh, value.toString().trimmed().toUpper());
        break;
    case 2: {
        // Hours are kept with a full stop, the form the totals read: hours
        // typed as the machine writes numbers (2,5 on a Vietnamese one) are
        // stored so, not as a text that counts nothing. Codes stay as typed.
        const QString text = value.toString().trimmed().toUpper();
        const TypedNumber::Reading hours = TypedNumber::read(text);
        // With 'g' and 15 digits, a typed 2,5 is stored as "2.5", while a code such as "OT" is
        // kept as text.
        cong.insert(kKhoaNgoaiGio,
                    hours.kind == TypedNumber::Kind::Number ? QString::number(hours.value, 'g', 15) : text);
        break;
    }
    case 3:
        // The weight passes through float and keeps only float precision, so 0.1 is stored as
        // about 0.100000001.
        cong.insert(kKhoaTong, static_cast<double>(value.toFloat()));
        break;
    default:
        // Any other column is accepted with no change and no signal.
        return true;
    }
    emit thayDoiHeSo(index.row());
    return true;
}

QVariant ChamCongAbtractModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return QStringLiteral("NGÀY");
    case 1:
        return QStringLiteral("CHÍNH");
    case 2:
        return QStringLiteral("NGOÀI GIỜ");
    case 3:
        return QStringLiteral("HỆ SỐ");
    default:
        return QVariant();
    }
}

// Invalid indexes are enabled but not editable; every real cell is editable, including the day
// column.
Qt::ItemFlags ChamCongAbtractModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

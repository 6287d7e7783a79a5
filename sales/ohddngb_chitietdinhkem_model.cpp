/*
 * Reads every row of HD_DNGB_CHI_TIET_DINH_KEM into a list model and exposes each column both by
 * its index and as a named role, so role-based views can read fields by name.
 */
#include "ohddngb_chitietdinhkem_model.h"
#include "dataaccess.h"

#include <QSqlQuery>

namespace {

const char *const kCot[] = {"DENGHIGIABANID", "MODELXEID",      "PHUKIENID",        "DIEN_GIAI", "DVTID",
                            "SO_LUONG",       "DON_GIA",        "GIA_NHAP",         "GIA_BAN",   "VAT",
                            "THANH_TIEN",     "PKOKHUYENMAIID", "NHA_MAY_QUY_DINH", "TI_LE",     "IS_TINH_TIEN",
                            "GHI_CHU_KHAC",   "IDHDGBCTDK",     "IS_CHI_PHI_LIEN_QUAN"};

} // namespace

OHDDNGB_ChiTietDinhKem_Model::OHDDNGB_ChiTietDinhKem_Model(QObject *parent)
    : SqlListModel(parent)
{
    // Roles are numbered from Qt::UserRole + 1 in kCot order: DENGHIGIABANID is 257, MODELXEID
    // 258, and IS_CHI_PHI_LIEN_QUAN, the 18th, 274.
    int role = Qt::UserRole + 1;
    for (const char *name : kCot)
        m_roleNames.insert(role++, QByteArray(name));
    refresh();
}

void OHDDNGB_ChiTietDinhKem_Model::refresh()
{
    QStringList columns;
    // Names are backquoted and listed in kCot order, so result column n is the one behind role 257
    // + n.
    for (const char *name : kCot)
        columns << QLatin1Char('`') + QLatin1String(name) + QLatin1Char('`');
    Sql::setQuery(this, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                            + QStringLiteral(" FROM `HD_DNGB_CHI_TIET_DINH_KEM` WHERE 1"));
}

void OHDDNGB_ChiTietDinhKem_Model::setQuery(const QString &query, const QSqlDatabase &db)
{
    // Passes straight to the base query model.
    QSqlQueryModel::setQuery(query, db);
}

void OHDDNGB_ChiTietDinhKem_Model::setQuery(const QSqlQuery &query)
{
    QSqlQueryModel::setQuery(query);
}

QHash<int, QByteArray> OHDDNGB_ChiTietDinhKem_Model::roleNames() const
{
    return m_roleNames;
}

QVariant OHDDNGB_ChiTietDinhKem_Model::data(const QModelIndex &index, int role) const
{
    // Roles below Qt::UserRole go to the base model unchanged.
    if (role < Qt::UserRole)
        return SqlListModel::data(index, role);
    // The role is turned back into a column: role 260 gives column 3, DIEN_GIAI; Qt::UserRole
    // itself gives -1 and an empty value.
    const int column = role - Qt::UserRole - 1;
    if (column < 0 || !index.isValid())
        return QVariant();
    return SqlListModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

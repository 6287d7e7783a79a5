/*
 * Loads the one-off holidays that overlap the current year into a list model, then finds the
 * factor of the first loaded holiday whose range covers a given date. napNam must run before
 * heSoNgay, or heSoNgay finds no rows and returns 0.
 */
#include "ngayle.h"
#include "sqllistmodel.h"
#include "dataaccess.h"

#include "calendarstate.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QVariant>

NgayLe::NgayLe() : m_model(std::make_unique<SqlListModel>()) {}

NgayLe::~NgayLe() = default;

void NgayLe::napNam()
{
    // The year goes into two placeholders that take the same value. A holiday that runs across New
    // Year still matches both years.
    m_query.prepare(QStringLiteral("select * from NGAY_LE where hang_nam =false and YEAR(tu_ngay) <= :nam and "
                                   "YEAR(den_ngay) >= :nam2"));
    m_query.bindValue(QStringLiteral(":nam"), namHienTai);
    m_query.bindValue(QStringLiteral(":nam2"), namHienTai);
    Sql::exec(m_query);
    m_model->setQuery(m_query);
    // Every row is fetched now, because heSoNgay scans rowCount and would miss rows that were not
    // yet fetched.
    while (m_model->canFetchMore())
        m_model->fetchMore();
}

float NgayLe::heSoNgay(const QString &ngay) const
{
    // A text that does not parse as "yyyy-M-d" gives 0, the same as a date that no holiday covers.
    const QDate d = QDate::fromString(ngay, QStringLiteral("yyyy-M-d"));
    if (!d.isValid())
        return 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Column 1 is read as the holiday's first day and column 2 as its last, both inclusive;
        // column 4 holds the factor. All three are read by position in the select *.
        if (m_model->index(r, 1).data().toDate() > d)
            continue;
        if (m_model->index(r, 2).data().toDate() >= d)
            return m_model->index(r, 4).data().toFloat();
    }
    return 0;
}

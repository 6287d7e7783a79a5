#pragma once
#include <QSqlQuery>
#include <QString>
#include <memory>

class QSqlQueryModel;

// The public holidays of NGAY_LE that touch the current year (not the
// yearly ones), and the factor of the holiday covering a date.
class NgayLe
{
public:
    NgayLe();
    ~NgayLe();

    // Loads the one-off holidays touching namHienTai.
    void napNam();
    // The factor of the first loaded holiday covering the date ("yyyy-M-d"),
    // 0 when none does.
    float heSoNgay(const QString &ngay) const;

private:
    std::unique_ptr<QSqlQueryModel> m_model;
    QSqlQuery m_query;
};

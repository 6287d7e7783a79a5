#pragma once
// Shared set-up of the register tests: the test database with the record
// layer, warehouse "1" as the current one, a logged-in administrator, and
// reads of a list's column.

#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace RegisterFixture {

using TestFixture::giaTri;

inline bool moCsdl()
{
    if (!TestFixture::moCsdl())
        return false;
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    TestFixture::dangNhap(QStringLiteral("admin"), QStringLiteral("Quản trị"), true);
    return true;
}

// The display texts of one column, row by row.
inline QStringList cot(const QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace RegisterFixture

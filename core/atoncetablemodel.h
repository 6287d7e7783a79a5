#pragma once

#include "pendingwrite.h"

#include <QSqlRecord>

// A table model (QSqlTableModel or one built on it) that writes each edit as
// it is made, on a field's change or when the clerk leaves the row (Qt's
// submit), not through Sql::submitAll: its rows go the way submitAll's go,
// Qt's own statement where it can write exactly, the row's own unprepared
// where it cannot (writeRowAtOnce, pendingwrite.h).
template <class Model>
class AtOnceTableModel : public Model
{
public:
    using Model::Model;

protected:
    bool updateRowInTable(int row, const QSqlRecord &values) override
    {
        return writeRowAtOnce(this, RowWrite::Update, row, values,
                              [&] { return Model::updateRowInTable(row, values); });
    }

    bool insertRowIntoTable(const QSqlRecord &values) override
    {
        return writeRowAtOnce(this, RowWrite::Insert, -1, values, [&] { return Model::insertRowIntoTable(values); });
    }
};

#pragma once

#include <QModelIndex>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <dqreconnect.h>

#include <functional>

// A table model of a service catalogue grid whose rows are written when the
// user leaves them. When the database refuses the row being written (say a
// repeated code), khiBiTuChoi gets the database's text, once until the row is
// edited again (the view submits several times on leaving a row); the row
// stays in the model as typed, so the user can correct it.
template <class Model>
class LuoiDanhMucModel : public Model
{
public:
    using Model::Model;

    std::function<void(const QString &loi)> khiBiTuChoi;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        const QVariant truoc = Model::data(index, Qt::EditRole);
        const bool ok = Model::setData(index, value, role);
        if (ok && Model::data(index, Qt::EditRole) != truoc)
            m_daBao = false;
        return ok;
    }

    bool submit() override
    {
        // A new row still empty waits for the user's entries.
        if (dongMoiTrong())
            return true;
        if (Model::submit()) {
            m_daBao = false;
            return true;
        }
        if (khiBiTuChoi && !m_daBao) {
            m_daBao = true;
            const QSqlError loi = Model::lastError();
            // A lost connection in the user's words; the server's own text
            // of any other refusal.
            const QString vi = DQReconnect::userText(loi);
            khiBiTuChoi(DQReconnect::saysConnectionLost(vi) || loi.databaseText().isEmpty() ? vi : loi.databaseText());
        }
        return false;
    }

    // "+" of the grid: appends an empty row at the end. A row still waiting to
    // be written is written first (only one unsaved row fits the model); when
    // that row is a new one left empty, it is the empty row asked for.
    bool themDong()
    {
        if (dongMoiTrong())
            return true;
        if (Model::isDirty() && !submit())
            return false;
        return Model::insertRows(Model::rowCount(), 1, QModelIndex());
    }

private:
    // Whether the row waiting to be written is a new row at the end with
    // every cell still empty.
    bool dongMoiTrong() const
    {
        const int cuoi = Model::rowCount() - 1;
        if (cuoi < 0 || !Model::isDirty())
            return false;
        const QSqlRecord dong = Model::record(cuoi);
        for (int i = 0; i < dong.count(); ++i)
            if (!dong.isNull(i))
                return false;
        return true;
    }

    bool m_daBao = false;
};

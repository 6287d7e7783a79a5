#pragma once

#include "atoncetablemodel.h"
#include "dataaccess.h"

#include <QHeaderView>
#include <QModelIndex>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <dqreconnect.h>

#include <functional>

// A table model of a service catalogue grid whose rows are written when the
// user leaves them (stored as typed at the server's statement limit too:
// AtOnceTableModel). When the database refuses the row being written (say a
// repeated code), khiBiTuChoi gets what was refused in the user's words
// (DQReconnect::userText, the server's own to the log), once until the row is
// edited again (the view submits several times on leaving a row); the row
// stays in the model as typed, so the user can correct it.
//
// The grid shows the columns of tieuDe under those headers whether the
// table could be read or not: read with docBang() as the window opens, a
// table that could not be read (the connection lost) leaves its columns
// with no row, and "+" reads it again before it adds a row.
template <class Model>
class LuoiDanhMucModel : public AtOnceTableModel<Model>
{
public:
    using AtOnceTableModel<Model>::AtOnceTableModel;

    std::function<void(const QString &loi)> khiBiTuChoi;
    QStringList tieuDe;

    // Reads the table's columns and rows; false when they could not be read.
    bool docBang(const QString &table)
    {
        Sql::setTable(this, table);
        return docLai();
    }

    bool daDoc() const { return m_daDoc; }

    // Whether the rows were read since the window opened; when not, they
    // are read again now (the columns first when they were not read).
    bool docLai()
    {
        if (m_daDoc)
            return true;
        if (Model::record().isEmpty())
            Sql::setTable(this, Model::tableName());
        m_daDoc = !Model::record().isEmpty() && Sql::select(this);
        return m_daDoc;
    }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        const int cot = Model::columnCount(parent);
        return cot > 0 || parent.isValid() ? cot : tieuDe.size();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
            && section < tieuDe.size())
            return tieuDe.at(section);
        return Model::headerData(section, orientation, role);
    }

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
            khiBiTuChoi(DQReconnect::userText(Model::lastError()));
        }
        return false;
    }

    // "+" of the grid: appends an empty row at the end. A row still waiting to
    // be written is written first (only one unsaved row fits the model); when
    // that row is a new one left empty, it is the empty row asked for. A
    // table not read yet is read first: false, with no row, when it cannot be.
    bool themDong()
    {
        if (!docLai())
            return false;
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
    bool m_daDoc = false;
};

// The columns of a catalogue grid sized to their contents, the name (column
// 1) taking the rest; set again after each reset of the model, which makes
// the header forget them (a table read again, the rows read anew).
inline void datCotLuoiDanhMuc(QTableView *view)
{
    const auto dat = [view] {
        QHeaderView *header = view->horizontalHeader();
        for (int i = 0; i < view->model()->columnCount(); ++i)
            header->setSectionResizeMode(i, i == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    };
    dat();
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, dat);
}

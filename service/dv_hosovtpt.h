#pragma once

#include "dv_hosobase.h"

class QHBoxLayout;
class QListView;
class QSqlTableModel;

// The parts catalogue: the part groups on the left; the table lists a picked
// group's parts or a search by code or name over all groups, and opens a part
// in its dialog. Nothing is listed until the user picks a group or searches.
class DV_HoSoVtpt : public DV_HoSoBase
{
    Q_OBJECT

public:
    explicit DV_HoSoVtpt(QWidget *parent = nullptr);

    QSqlTableModel *groupModel() const { return m_nhom; }

public slots:
    void on_listView_doubleClicked(const QModelIndex &index);

protected:
    QDialog *createDialog(const QString &key) override;

private:
    QHBoxLayout *m_horizontalLayout2 = nullptr;
    QListView *m_listView = nullptr;
    QSqlTableModel *m_nhom;
};

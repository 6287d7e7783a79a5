#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Lines of a reserve purchase request (PHK_DN_DU_TRU_CHI_TIET).
// Minimal form; the desk that shows it adds its display and editing rules.
class DndtVTPTModel : public QSqlTableModel
{
public:
    explicit DndtVTPTModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};

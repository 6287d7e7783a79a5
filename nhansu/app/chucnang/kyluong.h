#pragma once

#include <QList>

class CustomProxyModel;
class QComboBox;
class QSqlQueryModel;
class QTableView;

// The pay-period list of every HR and payroll window: DIEN_GIAI, KYID, NAM,
// THANG of the periods of year nam, January of nam + 1 and December of
// nam - 1, in the order the server returns them. A failing query leaves the
// model empty.
void napDanhSachKy(QSqlQueryModel *model, int nam);

// Selects the period whose KYID (column 1) reads kyId; a period that is not
// listed leaves the combo without a current row. Returns the row.
int chonKy(QComboBox *comboBox, int kyId);

// KYID of the combo's current row; -1 when no row is selected.
int kyDangChon(const QComboBox *comboBox);

// The department list of the payroll windows: TEN_PHONG_BAN, PHONGBANID. A
// failing query leaves the model empty.
void napDanhSachPhongBan(QSqlQueryModel *model);

// The list when it was given a statement since it was built or last
// cleared, else null: a grid a window leaves unread on purpose (no period or
// department to show) is none of the lists it checks were read as it opened.
const QSqlQueryModel *neuDaDoc(const QSqlQueryModel *list);

// Shows the pay-slip list of the payroll windows in view: the statement
// writes the amounts as grouped text itself, so every column is shown as it
// comes, the amounts and counts (all but the key and the name, columns 0 and
// 1) right-aligned; the amounts (every column from 2 on but the counts the
// statement gives as numbers, `cotSo`) are grouped again as the machine's
// locale groups money. The proxy is the view's child.
CustomProxyModel *hienThiBangLuong(QTableView *view, QSqlQueryModel *model, int soCot, const QList<int> &cotSo);

/*
 * Fills the pay-period and department lists of the payroll windows, maps between a period combo's
 * rows and KYID values, and sets up the amount grid over a query model. Each list keeps the key in
 * column 1, the column that chonKy and kyDangChon read.
 */
#include "kyluong.h"

#include "customproxymodel.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "modellookup.h"

#include <QComboBox>
#include <QDebug>
#include <QSqlQueryModel>
#include <QTableView>

void napDanhSachKy(QSqlQueryModel *model, int nam)
{
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    // AND binds tighter than OR, so this reads NAM = nam, or (NAM = nam + 1 and THANG = 1), or
    // (NAM = nam - 1 and THANG = 12); the three values bind in that placeholder order.
    if (!Sql::exec(q,
                   QStringLiteral("select DIEN_GIAI,KYID,NAM,THANG from KY where NAM = ? or NAM = ? and THANG=1 "
                                  "or NAM = ? and THANG=12"),
                   {nam, nam + 1, nam - 1}, &loi))
        qDebug() << "Khong lay duoc danh sach ky" << loi;
    // The model is given the query even when it failed, so the combo shows no rows instead of
    // stale ones.
    model->setQuery(q);
}

int chonKy(QComboBox *comboBox, int kyId)
{
    // The key is matched as text against column 1, the KYID column of napDanhSachKy's list.
    const int row = findRowByText(comboBox->model(), QString::number(kyId), 1);
    comboBox->setCurrentIndex(row);
    return row;
}

int kyDangChon(const QComboBox *comboBox)
{
    const int row = comboBox->currentIndex();
    if (row < 0)
        return -1;
    return comboBox->model()->index(row, 1).data().toInt();
}

void napDanhSachPhongBan(QSqlQueryModel *model)
{
    QSqlQuery pb(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(pb, QStringLiteral("select TEN_PHONG_BAN,PHONGBANID from PHONG_BAN"), {}, &loi))
        qDebug() << "Khong lay duoc danh sach phong ban" << loi;
    model->setQuery(pb);
}

const QSqlQueryModel *neuDaDoc(const QSqlQueryModel *list)
{
    // A model that has never been given a statement has an empty lastQuery, which is what tells an
    // unread grid from one read with no rows.
    return list->query().lastQuery().isEmpty() ? nullptr : list;
}

CustomProxyModel *hienThiBangLuong(QTableView *view, QSqlQueryModel *model, int soCot, const QList<int> &cotSo)
{
    auto *hienThi = new CustomProxyModel(view);
    QList<int> tien;
    // Example: soCot 6 with cotSo {4} right-aligns columns 2 to 5 and groups 2, 3 and 5 as money;
    // columns 0 and 1 stay as they come.
    for (int c = 0; c < soCot; ++c) {
        hienThi->rawColumns->insert(c, true);
        if (c >= 2)
            hienThi->columnAlignment->insert(c, int(Qt::AlignRight | Qt::AlignVCenter));
        if (c >= 2 && !cotSo.contains(c))
            tien << c;
    }
    hienThi->setSourceModel(model);
    view->setModel(hienThi);
    showMoneyColumns(view, tien);
    return hienThi;
}

#ifndef KD_BANGTIENDOHOPDONG_H
#define KD_BANGTIENDOHOPDONG_H

#include <QModelIndex>
#include <QWidget>
#include <memory>

class QSqlQueryModel;

namespace Ui {
class KD_BangTienDoHopDong;
}

// The contract-progress list: every row of HOP_DONG_MUA_XE, read once. A
// double-click on a row opens the (empty) contract-progress dialog.
class KD_BangTienDoHopDong : public QWidget
{
    Q_OBJECT
public:
    explicit KD_BangTienDoHopDong(QWidget *parent = nullptr);
    ~KD_BangTienDoHopDong() override;

    QSqlQueryModel *model() const { return m_model; }

public slots:
    void on_treeView_doubleClicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui::KD_BangTienDoHopDong> ui;
    QSqlQueryModel *m_model;
};

#endif

#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QSqlTableModel;
class Vtpt;

namespace Ui {
class DV_Vtpt;
}

// One part of the parts catalogue with its storage location in the current
// warehouse. An empty code enters a new part (in use); a code opens that part,
// whose code then cannot change. Save writes the part, then its location, and
// closes once the part was written.
class DV_Vtpt : public QDialog
{
    Q_OBJECT

public:
    DV_Vtpt(const QString &vtptId, QWidget *parent = nullptr);
    ~DV_Vtpt() override;

public slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DV_Vtpt> ui;
    std::unique_ptr<Vtpt> m_vtpt;
    QSqlTableModel *m_nhom;
    QSqlTableModel *m_dvt;
    bool m_dangSua = false;
    QString m_ma;
    QString m_viTriDaLuu;
};

#pragma once

#include "luoidanhmucmodel.h"
#include "toscmodel.h"

#include <QWidget>

#include <memory>


namespace Ui {
class DV_ToSC;
}

// The repair-team catalogue: TO_SUA_CHUA in a grid through ToSCModel, a row
// written when the user leaves it; "+" appends an empty row.
class DV_ToSC : public QWidget
{
    Q_OBJECT

public:
    explicit DV_ToSC(QWidget *parent = nullptr);
    ~DV_ToSC() override;

    ToSCModel *model() const { return m_model; }

private slots:
    void on_pushButtonThemMasc_clicked();

private:
    std::unique_ptr<Ui::DV_ToSC> ui;
    LuoiDanhMucModel<ToSCModel> *m_model;
};

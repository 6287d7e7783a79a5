#pragma once
#include "hoso.h"

#include <QDialog>
#include <QString>
#include <memory>

class QSqlQueryModel;

namespace Ui {
class DialogTuyenNhanhNV;
}

// Quick hire: turns one applicant file into an employee with a start date,
// a position and a department. OK accepts only when the employee was created;
// a refusal or a failure is shown and the dialog stays open.
class DialogTuyenNhanhNV : public QDialog
{
    Q_OBJECT

public:
    DialogTuyenNhanhNV(const QString &hoSoId, QWidget *parent = nullptr);
    ~DialogTuyenNhanhNV() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogTuyenNhanhNV> ui;
    std::unique_ptr<HoSo> m_hoSo;
    QString m_hoSoId;
    QSqlQueryModel *m_chucVu;
    QSqlQueryModel *m_phongBan;
};

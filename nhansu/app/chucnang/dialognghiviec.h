#pragma once
#include <QDialog>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace Ui {
class DialogNghiviec;
}

// Records one resignation (NGHI_VIEC) of an employee. OK closes the dialog
// first (finished(1), accepted()) and then inserts: finished(0) follows when
// the row was written, finished(1) with a warning when it was not. Cancel is
// finished(0), rejected(). The decision dialog listens to exactly this order.
class DialogNghiviec : public QDialog
{
    Q_OBJECT

public:
    explicit DialogNghiviec(const QString &nvid, QWidget *parent = nullptr);
    ~DialogNghiviec() override;

    QString nhanVienId() const { return m_nhanVienId; }

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogNghiviec> ui;
    QString m_nhanVienId;
    QSqlQuery m_query;
};

#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class DialogTamUng;
}
class QSqlQueryModel;

// Records one salary advance of one employee under the period chosen in its
// combo. OK closes the dialog and then saves; an amount that is not a whole
// number from 1 to 2,147,483,647 stores nothing and shows the failure
// message. Without the right "tamUng" it loads and saves nothing.
class DialogTamUng : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTamUng(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogTamUng() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogTamUng> ui;
    QString m_nhanVienId;
    int m_kyId = 0;
    QSqlQueryModel *m_ky = nullptr;
    bool m_duocLuu = false;
};

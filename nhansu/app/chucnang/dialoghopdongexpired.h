#pragma once
#include <QDialog>
#include <QDate>
#include <QString>
#include <memory>

class QSqlQueryModel;

namespace Ui {
class DialogHopDongExpired;
}

// The employees whose current contract ends within 15 days or has ended,
// the most overdue first. Read once when built.
class DialogHopDongExpired : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHopDongExpired(QWidget *parent = nullptr);
    ~DialogHopDongExpired() override;

    // The last end date listed on the given day, as "yyyy-M-d".
    static QString ngayGioiHan(const QDate &homNay);

private:
    std::unique_ptr<Ui::DialogHopDongExpired> ui;
    QSqlQueryModel *m_model;
};

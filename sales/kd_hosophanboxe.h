#ifndef KD_HOSOPHANBOXE_H
#define KD_HOSOPHANBOXE_H

#include <QDialog>
#include <memory>

class QSqlQueryModel;

namespace Ui {
class KD_HoSoPhanBoXe;
}

// The vehicle and body allocation list: every row of CHI_TIET_GIAO_XE, read
// once. The main window keeps it and shows it again.
class KD_HoSoPhanBoXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_HoSoPhanBoXe(QWidget *parent = nullptr);
    ~KD_HoSoPhanBoXe() override;

    QSqlQueryModel *model() const { return m_model; }

private:
    std::unique_ptr<Ui::KD_HoSoPhanBoXe> ui;
    QSqlQueryModel *m_model;
};

#endif

#ifndef KD_CREATEUPDATEMODELXE_H
#define KD_CREATEUPDATEMODELXE_H

#include <QDialog>
#include <QString>
#include <memory>

class ModelXe;
class QSqlQueryModel;

namespace Ui {
class KD_CreateUpdateModelXe;
}

// The editor of one truck model: an empty code makes a new model, a code
// opens that model (its code then cannot change and the update goes by it).
// Prices are whole dong of up to 10,000 milliard.
class KD_CreateUpdateModelXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_CreateUpdateModelXe(const QString &maModel, QWidget *parent = nullptr);
    ~KD_CreateUpdateModelXe() override;

    bool isUpdateMode() const { return m_capNhat; }

public slots:
    void on_pushButtonCreateUpdate_clicked();

private:
    void napModel();

    std::unique_ptr<Ui::KD_CreateUpdateModelXe> ui;
    QString m_ma;
    bool m_capNhat = false;
    QSqlQueryModel *m_loaiXe = nullptr;
    std::unique_ptr<ModelXe> m_record;
};

#endif

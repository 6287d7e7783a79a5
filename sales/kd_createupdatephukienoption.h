#ifndef KD_CREATEUPDATEPHUKIENOPTION_H
#define KD_CREATEUPDATEPHUKIENOPTION_H

#include <QDialog>
#include <QString>
#include <memory>

class PhuKienOption;
class QSqlTableModel;

namespace Ui {
class KD_CreateUpdatePhuKienOption;
}

// The editor of one accessory: an empty code makes a new accessory (code
// "PK" + counter, made when it is saved), a code opens that accessory and
// the update goes by it.
class KD_CreateUpdatePhuKienOption : public QDialog
{
    Q_OBJECT
public:
    explicit KD_CreateUpdatePhuKienOption(const QString &maPhuKien, QWidget *parent = nullptr);
    ~KD_CreateUpdatePhuKienOption() override;

    bool isUpdateMode() const { return m_capNhat; }

public slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::KD_CreateUpdatePhuKienOption> ui;
    QSqlTableModel *m_dvt = nullptr;
    bool m_capNhat = false;
    QString m_ma;
    std::unique_ptr<PhuKienOption> m_record;
};

#endif

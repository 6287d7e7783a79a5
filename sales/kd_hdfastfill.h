#ifndef KD_HDFASTFILL_H
#define KD_HDFASTFILL_H

#include <QDialog>
#include <memory>

class HDDNGB;

namespace Ui {
class KD_HDFastFill;
}

// Quick entry of the buyer's particulars and the two contract dates into the
// contract form's record (in memory only; the contract form's save stores them).
class KD_HDFastFill : public QDialog
{
    Q_OBJECT
public:
    KD_HDFastFill(HDDNGB *record, QWidget *parent = nullptr);
    ~KD_HDFastFill() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::KD_HDFastFill> ui;
    HDDNGB *m_record;
};

#endif

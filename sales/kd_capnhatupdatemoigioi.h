#ifndef KD_CAPNHATUPDATEMOIGIOI_H
#define KD_CAPNHATUPDATEMOIGIOI_H

#include <QDialog>
#include <memory>

class HoaHongChoMoiGioi;

namespace Ui {
class KD_CapNhatUpdateMoiGioi;
}

// Registers one new broker under the next "MG"+yyMM+#### code. OK stores the
// row and closes; a failed insert is shown and the dialog stays open with the
// input, so a further OK tries again under a fresh code. Cancel drops it.
class KD_CapNhatUpdateMoiGioi : public QDialog
{
    Q_OBJECT
public:
    explicit KD_CapNhatUpdateMoiGioi(QWidget *parent = nullptr);
    ~KD_CapNhatUpdateMoiGioi() override;

    // The broker as last filled by OK.
    const HoaHongChoMoiGioi &moiGioi() const { return *m_moiGioi; }

public slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::KD_CapNhatUpdateMoiGioi> ui;
    std::unique_ptr<HoaHongChoMoiGioi> m_moiGioi;
};

#endif

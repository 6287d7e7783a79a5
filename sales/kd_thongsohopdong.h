#ifndef KD_THONGSOHOPDONG_H
#define KD_THONGSOHOPDONG_H

#include <QDialog>
#include <memory>

namespace Ui {
class KD_ThongSoHopDong;
}

// The contract parameters dialog; its form holds no fields yet and nothing
// opens it.
class KD_ThongSoHopDong : public QDialog
{
    Q_OBJECT
public:
    explicit KD_ThongSoHopDong(QWidget *parent = nullptr);
    ~KD_ThongSoHopDong() override;

private:
    std::unique_ptr<Ui::KD_ThongSoHopDong> ui;
};

#endif

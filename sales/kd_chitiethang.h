#ifndef KD_CHITIETHANG_H
#define KD_CHITIETHANG_H

#include <QDialog>
#include <memory>

namespace Ui {
class KD_ChiTietHang;
}

// A form for one body component's name and quy cách; it has no
// behaviour of its own and no window opens it.
class KD_ChiTietHang : public QDialog
{
    Q_OBJECT
public:
    explicit KD_ChiTietHang(QWidget *parent = nullptr);
    ~KD_ChiTietHang() override;

private:
    std::unique_ptr<Ui::KD_ChiTietHang> ui;
};

#endif

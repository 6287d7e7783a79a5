#ifndef KD_DANHMUCNGUONNGANHANG_H
#define KD_DANHMUCNGUONNGANHANG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_DanhMucNguonNganHang : public QDialog
{
    Q_OBJECT
public:
    explicit KD_DanhMucNguonNganHang(QWidget *parent = nullptr);
};

#endif

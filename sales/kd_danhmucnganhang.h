#ifndef KD_DANHMUCNGANHANG_H
#define KD_DANHMUCNGANHANG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_DanhMucNganHang : public QDialog
{
    Q_OBJECT
public:
    explicit KD_DanhMucNganHang(QWidget *parent = nullptr);
};

#endif

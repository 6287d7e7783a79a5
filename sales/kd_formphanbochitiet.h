#ifndef KD_FORMPHANBOCHITIET_H
#define KD_FORMPHANBOCHITIET_H

#include <QDialog>

// The allocation detail dialog: no widgets of its own yet; nothing opens it.
class KD_FormPhanBoChiTiet : public QDialog
{
    Q_OBJECT
public:
    explicit KD_FormPhanBoChiTiet(QWidget *parent = nullptr);
};

#endif

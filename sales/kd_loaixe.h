#ifndef KD_LOAIXE_H
#define KD_LOAIXE_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_LoaiXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_LoaiXe(QWidget *parent = nullptr);
};

#endif

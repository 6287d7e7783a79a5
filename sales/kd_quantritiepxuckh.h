#ifndef KD_QUANTRITIEPXUCKH_H
#define KD_QUANTRITIEPXUCKH_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_QuanTriTiepXucKH : public QDialog
{
    Q_OBJECT
public:
    explicit KD_QuanTriTiepXucKH(QWidget *parent = nullptr);
};

#endif

#ifndef KD_HOSOHOPDONGMUABAN_H
#define KD_HOSOHOPDONGMUABAN_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoHopDongMuaBan : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoHopDongMuaBan(QWidget *parent = nullptr);
};

#endif

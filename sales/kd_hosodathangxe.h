#ifndef KD_HOSODATHANGXE_H
#define KD_HOSODATHANGXE_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoDatHangXe : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoDatHangXe(QWidget *parent = nullptr);
};

#endif

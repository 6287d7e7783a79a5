#ifndef KD_HOSODATHANGTHUNG_H
#define KD_HOSODATHANGTHUNG_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoDatHangThung : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoDatHangThung(QWidget *parent = nullptr);
};

#endif

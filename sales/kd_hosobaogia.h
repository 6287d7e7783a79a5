#ifndef KD_HOSOBAOGIA_H
#define KD_HOSOBAOGIA_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoBaoGia : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoBaoGia(QWidget *parent = nullptr);
};

#endif

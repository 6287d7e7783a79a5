#ifndef KD_BANGTIENDOHOPDONG_H
#define KD_BANGTIENDOHOPDONG_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_BangTienDoHopDong : public QWidget
{
    Q_OBJECT
public:
    explicit KD_BangTienDoHopDong(QWidget *parent = nullptr);
};

#endif

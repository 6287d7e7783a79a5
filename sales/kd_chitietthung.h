#ifndef KD_CHITIETTHUNG_H
#define KD_CHITIETTHUNG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_ChiTietThung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_ChiTietThung(QWidget *parent = nullptr);
};

#endif

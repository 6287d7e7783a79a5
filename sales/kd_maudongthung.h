#ifndef KD_MAUDONGTHUNG_H
#define KD_MAUDONGTHUNG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_MauDongThung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MauDongThung(QWidget *parent = nullptr);
};

#endif

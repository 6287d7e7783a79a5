#ifndef KD_MAUSON_H
#define KD_MAUSON_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_MauSon : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MauSon(QWidget *parent = nullptr);
};

#endif

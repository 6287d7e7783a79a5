#ifndef KD_KHO_H
#define KD_KHO_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_Kho : public QDialog
{
    Q_OBJECT
public:
    explicit KD_Kho(QWidget *parent = nullptr);
};

#endif

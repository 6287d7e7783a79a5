#ifndef KD_MODELXE_H
#define KD_MODELXE_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_ModelXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_ModelXe(QWidget *parent = nullptr);
};

#endif

#ifndef KD_MUCDICHSUDUNG_H
#define KD_MUCDICHSUDUNG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_MucDichSuDung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MucDichSuDung(QWidget *parent = nullptr);
};

#endif

#ifndef KD_MOIGIOI_H
#define KD_MOIGIOI_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_MoiGioi : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MoiGioi(QWidget *parent = nullptr);
};

#endif

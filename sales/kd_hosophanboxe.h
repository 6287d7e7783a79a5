#ifndef KD_HOSOPHANBOXE_H
#define KD_HOSOPHANBOXE_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoPhanBoXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_HoSoPhanBoXe(QWidget *parent = nullptr);
};

#endif

#ifndef KD_LOAITHUNG_H
#define KD_LOAITHUNG_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_LoaiThung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_LoaiThung(QWidget *parent = nullptr);
};

#endif

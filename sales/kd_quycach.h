#ifndef KD_QUYCACH_H
#define KD_QUYCACH_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_QuyCach : public QDialog
{
    Q_OBJECT
public:
    explicit KD_QuyCach(QWidget *parent = nullptr);
};

#endif

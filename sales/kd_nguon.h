#ifndef KD_NGUON_H
#define KD_NGUON_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_Nguon : public QDialog
{
    Q_OBJECT
public:
    explicit KD_Nguon(QWidget *parent = nullptr);
};

#endif

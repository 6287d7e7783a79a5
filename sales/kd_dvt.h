#ifndef KD_DVT_H
#define KD_DVT_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_Dvt : public QDialog
{
    Q_OBJECT
public:
    explicit KD_Dvt(QWidget *parent = nullptr);
};

#endif

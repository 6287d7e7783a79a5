#ifndef KD_NGANHNGHE_H
#define KD_NGANHNGHE_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_NganhNghe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_NganhNghe(QWidget *parent = nullptr);
};

#endif

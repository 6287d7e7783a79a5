#ifndef KD_NHACUNGCAP_H
#define KD_NHACUNGCAP_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_NhaCungCap : public QDialog
{
    Q_OBJECT
public:
    explicit KD_NhaCungCap(QWidget *parent = nullptr);
};

#endif

#ifndef KD_LINHVUC_H
#define KD_LINHVUC_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_LinhVuc : public QDialog
{
    Q_OBJECT
public:
    explicit KD_LinhVuc(QWidget *parent = nullptr);
};

#endif

#ifndef DIALOGCHUCVU_H
#define DIALOGCHUCVU_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class DialogChucVu : public QDialog
{
    Q_OBJECT
public:
    explicit DialogChucVu(QWidget *parent = nullptr);
};

#endif

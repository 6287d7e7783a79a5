#ifndef KD_HDCHIPHILIENQUAN_H
#define KD_HDCHIPHILIENQUAN_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HDChiPhiLienQuan : public QDialog
{
    Q_OBJECT
public:
    explicit KD_HDChiPhiLienQuan(QWidget *parent = nullptr);
};

#endif

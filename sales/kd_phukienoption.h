#ifndef KD_PHUKIENOPTION_H
#define KD_PHUKIENOPTION_H

#include <QDialog>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_PhuKienOption : public QDialog
{
    Q_OBJECT
public:
    explicit KD_PhuKienOption(QWidget *parent = nullptr);
};

#endif

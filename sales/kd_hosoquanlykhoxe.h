#ifndef KD_HOSOQUANLYKHOXE_H
#define KD_HOSOQUANLYKHOXE_H

#include <QWidget>


// Placeholder until this window is built: it opens as the real one will and
// tells the user that the function is not available yet.
class KD_HoSoQuanLyKhoXe : public QWidget
{
    Q_OBJECT
public:
    explicit KD_HoSoQuanLyKhoXe(QWidget *parent = nullptr);
};

#endif

#ifndef KD_QUYDINHQUYCACH_H
#define KD_QUYDINHQUYCACH_H

#include <QDialog>
#include <QString>

// Placeholder until this window is built: the specifications allowed for one
// body component. It opens as the real one will and tells the user that the
// function is not available yet.
class KD_QuyDinhQuyCach : public QDialog
{
    Q_OBJECT
public:
    explicit KD_QuyDinhQuyCach(const QString &chiTietThungId, QWidget *parent = nullptr);
};

#endif

#ifndef CHUACOSAN_H
#define CHUACOSAN_H

#include <QString>

class QWidget;

// Fills a placeholder window: its title and a line telling the user that the
// function is not available yet.
void hienChuaCoSan(QWidget *w, const QString &tieuDe);

// The text that placeholder windows show.
QString chuaCoSanText(const QString &tieuDe);

#endif
